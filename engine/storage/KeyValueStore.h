#pragma once

// A small persistent settings store: integers, floats and texts by text key, the way a game keeps player
// preferences (volume, last level reached, chosen skin). Game code sees only this interface; the engine picks
// a backend (SQLite on disk, or memory for tests and headless runs).
//
// Rules shared by every backend (implemented once here, so they cannot drift apart):
// - A key holds one value of one type at a time. Setting an int over a stored text replaces the text.
// - Reading a key with another type than it was stored with returns the caller's default, exactly as if
//   the key were absent; no conversion is attempted ("3" is not 3). HasKey still reports the key.
// - Keys and texts are arbitrary bytes (normally UTF-8). Quotes, newlines and NUL bytes are not special and
//   the empty key is a key like any other; "a" and "a\0b" are different keys.
// - Floats round-trip bit for bit, including -0, infinities and subnormals; NaN comes back as a NaN.
// - A store is used from one thread at a time; it does no locking of its own.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine
{

class KeyValueStore
{
  public:
    /// A stored value with its type, owning its text. Backends exchange values in this form.
    using Value = std::variant<int, float, std::string>;
    /// A value to store; the text is only borrowed for the duration of the call.
    using ValueView = std::variant<int, float, std::string_view>;

    virtual ~KeyValueStore() = default;

    /// The int stored under `key`, or `defaultValue` when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// Stores `value` under `key`, replacing whatever the key held (of any type).
    void SetInt(std::string_view key, int value);

    /// The float stored under `key`, or `defaultValue` when the key is absent or holds another type.
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    /// Stores `value` under `key`, replacing whatever the key held (of any type).
    void SetFloat(std::string_view key, float value);

    /// A copy of the text stored under `key`, or `defaultValue` when the key is absent or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// Stores a copy of `value` under `key`, replacing whatever the key held (of any type).
    void SetString(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// Removes `key` and its value; nothing happens when it is absent.
    void DeleteKey(std::string_view key);
    /// Removes every key. The store stays usable.
    void DeleteAll();

    /// Pushes every write so far to durable storage. Backends that already make each write survive the
    /// process being killed use this to make it survive a power cut too; call it when the game is paused or
    /// sent to the background. Costs a disk sync: not for every frame.
    virtual void Flush() = 0;

    /// Calls `listener` after every SetInt/SetFloat/SetString/DeleteKey/DeleteAll, once the backend has
    /// taken the write (an on-disk store has committed it to its file). For a platform whose files are
    /// only a copy of durable storage, such as a browser page whose file system lives in memory, this is
    /// where the copy is pushed. Reads never call it. One listener at a time; an empty one removes it.
    /// Runs on the writer's thread, inside the Set or Delete call.
    void SetWriteListener(std::function<void()> listener) { m_WriteListener = std::move(listener); }

  protected:
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = default;
    KeyValueStore& operator=(const KeyValueStore&) = default;

    /// The value under `key` with its type, or nothing when absent (or unreadable).
    virtual std::optional<Value> Read(std::string_view key) const = 0;
    /// Stores `value` under `key`, replacing any value of any type.
    virtual void Write(std::string_view key, ValueView value) = 0;
    virtual bool Contains(std::string_view key) const = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;

  private:
    void Written() const
    {
        if (m_WriteListener) m_WriteListener();
    }

    std::function<void()> m_WriteListener;
};

} // namespace engine
