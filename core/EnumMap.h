#pragma once
// A small map keyed by an enumeration that keeps its entries in insertion (authored) order, stored as
// two parallel lists: the keys and the values. Lookups are linear, which beats hashing for the handful
// of keys the SDK's per-type tables hold.
//
// Authored as a JSON object keyed by the enumerators' names (ENGINE_ENUM_NAMES), in the author's order:
//   "PoolItemsDefinition": { "Energy": {...}, "BotPointer": {...} }
// A key may also be the enumerator's number as text ("5").

#include "engine/assets/AssetError.h"
#include "engine/assets/Reflector.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace TavrinSDKSlim
{

template <class K, class V> class EnumMap
{
  public:
    /// The keys, in insertion order; Values[i] belongs to Keys[i].
    std::vector<K> Keys;
    std::vector<V> Values;

    std::size_t Size() const { return Keys.size(); }
    bool Empty() const { return Keys.empty(); }
    void Clear()
    {
        Keys.clear();
        Values.clear();
    }
    bool Contains(K i_Key) const { return IndexOf(i_Key) < Keys.size(); }
    /// The value of the key, or nullptr. Valid until the map is next changed.
    V* Find(K i_Key)
    {
        const std::size_t i = IndexOf(i_Key);
        return i < Keys.size() ? &Values[i] : nullptr;
    }
    const V* Find(K i_Key) const
    {
        const std::size_t i = IndexOf(i_Key);
        return i < Keys.size() ? &Values[i] : nullptr;
    }
    /// The value of the key, appended default-constructed when absent.
    V& operator[](K i_Key)
    {
        if (V* v = Find(i_Key)) return *v;
        Keys.push_back(i_Key);
        Values.emplace_back();
        return Values.back();
    }
    /// Sets the key's value, appending the key when absent.
    void Set(K i_Key, V i_Value) { (*this)[i_Key] = std::move(i_Value); }

    /// Called inside the record frame the reflector opens for it (an object node).
    void Reflect(engine::Reflector& r)
    {
        if (r.IsWriting())
        {
            r.BeginDictionary();
            for (std::size_t i = 0; i < Keys.size(); ++i)
            {
                r.EnterKey(std::string(NameOf(Keys[i])));
                r.Value(Values[i]);
                r.Leave();
            }
            return;
        }
        const std::vector<std::string> names = r.BeginDictionary();
        Clear();
        for (const std::string& name : names)
        {
            r.Claim(name); // the keys are the map's, not unknown fields of a record
            r.EnterKey(name);
            K key{};
            if (!Parse(name, key))
                throw engine::AssetError(r.Source(), std::string(r.Path()), "unknown key \"" + name + "\"");
            if (Contains(key))
                throw engine::AssetError(r.Source(), std::string(r.Path()), "the key \"" + name + "\" is given twice");
            r.Value((*this)[key]);
            r.Leave();
        }
    }

  private:
    std::size_t IndexOf(K i_Key) const
    {
        std::size_t i = 0;
        while (i < Keys.size() && Keys[i] != i_Key) ++i;
        return i;
    }
    static std::string NameOf(K i_Key)
    {
        for (const auto& v : engine::EnumNames<K>::k_Values)
            if (v.value == i_Key) return v.name;
        return std::to_string(static_cast<long long>(i_Key));
    }
    static bool Parse(std::string_view i_Name, K& o_Key)
    {
        for (const auto& v : engine::EnumNames<K>::k_Values)
            if (i_Name == v.name)
            {
                o_Key = v.value;
                return true;
            }
        long long number = 0;
        const auto [end, error] = std::from_chars(i_Name.data(), i_Name.data() + i_Name.size(), number);
        if (error != std::errc() || end != i_Name.data() + i_Name.size()) return false;
        for (const auto& v : engine::EnumNames<K>::k_Values)
            if (static_cast<long long>(v.value) == number)
            {
                o_Key = v.value;
                return true;
            }
        return false;
    }
};

} // namespace TavrinSDKSlim
