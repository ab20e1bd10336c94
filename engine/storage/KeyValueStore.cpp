#include "engine/storage/KeyValueStore.h"

#include <utility>

namespace engine
{

namespace
{

// A key stored with another type reads as absent: returning the default rather than converting keeps a
// renamed or re-typed setting from feeding the game a value it never wrote.
template <typename T> std::optional<T> Take(std::optional<KeyValueStore::Value> stored)
{
    if (stored)
    {
        if (T* value = std::get_if<T>(&*stored))
        {
            return std::move(*value);
        }
    }
    return std::nullopt;
}

} // namespace

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const
{
    return Take<int>(Read(key)).value_or(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int value)
{
    Write(key, ValueView{std::in_place_type<int>, value});
    Written();
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const
{
    return Take<float>(Read(key)).value_or(defaultValue);
}

void KeyValueStore::SetFloat(std::string_view key, float value)
{
    Write(key, ValueView{std::in_place_type<float>, value});
    Written();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    if (std::optional<std::string> value = Take<std::string>(Read(key)))
    {
        return std::move(*value);
    }
    return std::string(defaultValue);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value)
{
    Write(key, ValueView{std::in_place_type<std::string_view>, value});
    Written();
}

bool KeyValueStore::HasKey(std::string_view key) const
{
    return Contains(key);
}

void KeyValueStore::DeleteKey(std::string_view key)
{
    Erase(key);
    Written();
}

void KeyValueStore::DeleteAll()
{
    EraseAll();
    Written();
}

} // namespace engine
