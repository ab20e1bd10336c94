#pragma once

// The in-memory twin of the on-disk settings store, for tests and headless runs. Same rules as every
// KeyValueStore (see KeyValueStore.h); values live as long as the object and are never written anywhere.

#include "engine/storage/KeyValueStore.h"

#include <functional>
#include <map>
#include <string>

namespace engine
{

class MemoryKeyValueStore final : public KeyValueStore
{
  public:
    /// An empty store.
    MemoryKeyValueStore() = default;

    /// Nothing to push anywhere: memory is as durable as it gets here.
    void Flush() override {}

    /// Number of keys held; lets tests check that nothing else was written.
    std::size_t Size() const { return m_Values.size(); }

  protected:
    std::optional<Value> Read(std::string_view key) const override;
    void Write(std::string_view key, ValueView value) override;
    bool Contains(std::string_view key) const override;
    void Erase(std::string_view key) override;
    void EraseAll() override;

  private:
    // std::less<> lets lookups take a string_view without building a std::string per call.
    std::map<std::string, Value, std::less<>> m_Values;
};

} // namespace engine
