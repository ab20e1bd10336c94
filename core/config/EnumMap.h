#pragma once
// A dictionary keyed by an enumeration, such as the per-type collectable data or the coin flight
// settings per kind of coin sender. In JSON it is an object keyed by the value names,
// {"Default": {...}, "LevelComplete_Claim": {...}}; a key that names no value of the enumeration is
// reported as an unknown field, so a misspelt key never passes unnoticed. The enumeration needs its
// names (ENGINE_ENUM_NAMES).

#include "engine/assets/Reflector.h"

#include <cstddef>
#include <map>

namespace TavrinSDKSlim
{

template <class E, class T> struct EnumMap
{
    std::map<E, T> Entries;

    /// The entry of `i_Key`, or nullptr when the map has none. Valid until the map changes.
    const T* Find(E i_Key) const
    {
        auto it = Entries.find(i_Key);
        return it == Entries.end() ? nullptr : &it->second;
    }
    T* Find(E i_Key)
    {
        auto it = Entries.find(i_Key);
        return it == Entries.end() ? nullptr : &it->second;
    }
    bool Contains(E i_Key) const { return Entries.count(i_Key) != 0; }
    /// The entry of `i_Key`, created with its defaults when absent.
    T& operator[](E i_Key) { return Entries[i_Key]; }
    std::size_t Size() const { return Entries.size(); }
    bool IsEmpty() const { return Entries.empty(); }

    /// Reading replaces the whole map; writing lists the entries in the enumeration's order.
    void Reflect(engine::Reflector& r)
    {
        if (r.IsReading()) Entries.clear();
        for (const auto& value : engine::EnumNames<E>::k_Values)
        {
            if (r.IsReading())
            {
                if (!r.EnterField(value.name)) continue;
                r.Value(Entries[value.value]);
                r.Leave();
            }
            else if (auto it = Entries.find(value.value); it != Entries.end())
            {
                r.EnterField(value.name);
                r.Value(it->second);
                r.Leave();
            }
        }
    }
};

} // namespace TavrinSDKSlim
