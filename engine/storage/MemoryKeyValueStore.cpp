/*
 * Keeps settings in an ordered map: writes turn the borrowed value into an owned one before
 * storing it, and reads hand back copies, so callers never hold references into the map.
 */
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine
{

namespace
{

// The alternative is named explicitly in each branch, so an int 3 stays an int and never becomes a
// float.
KeyValueStore::Value Own(KeyValueStore::ValueView value)
{
    using Value = KeyValueStore::Value;
    if (const auto* text = std::get_if<std::string_view>(&value))
    {
        return Value{std::in_place_type<std::string>, *text};
    }
    if (const int* number = std::get_if<int>(&value))
    {
        return Value{std::in_place_type<int>, *number};
    }
    return Value{std::in_place_type<float>, std::get<float>(value)};
}

} // namespace

std::optional<KeyValueStore::Value> MemoryKeyValueStore::Read(std::string_view key) const
{
    const auto it = m_Values.find(key);
    if (it == m_Values.end())
    {
        return std::nullopt;
    }
    // Copies the value, so the base class can move the text out of its result without emptying the
    // stored entry.
    return it->second;
}

void MemoryKeyValueStore::Write(std::string_view key, ValueView value)
{
    // Copied before the map is touched: if allocating the text throws, the old value remains.
    Value owned = Own(value);
    const auto it = m_Values.find(key);
    if (it == m_Values.end())
    {
        m_Values.emplace(std::string(key), std::move(owned));
    }
    else
    {
        // Assigning the variant replaces the type too: int 3 over text "a" leaves only the int.
        it->second = std::move(owned);
    }
}

bool MemoryKeyValueStore::Contains(std::string_view key) const
{
    return m_Values.find(key) != m_Values.end();
}

void MemoryKeyValueStore::Erase(std::string_view key)
{
    const auto it = m_Values.find(key);
    if (it != m_Values.end())
    {
        m_Values.erase(it);
    }
}

void MemoryKeyValueStore::EraseAll()
{
    m_Values.clear();
}

} // namespace engine
