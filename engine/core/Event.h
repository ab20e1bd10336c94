#pragma once
// Multicast events for the game's static notifications.
//
// Handlers are registered with an owner (any pointer identifying the subscriber) and removed by
// owner. Raising calls the handlers registered when the raise began, in registration order;
// handlers added or removed during a raise take effect from the next raise, as with a
// multicast delegate whose invocation list is fixed when it is invoked. Raising an event with no
// handlers is fine, so callers never test for emptiness.

#include <algorithm>
#include <functional>
#include <vector>

namespace engine
{

template <class... Args> class Event
{
  public:
    using Handler = std::function<void(Args...)>;

    /// Registers a handler for `i_Owner`. The same owner may register several handlers.
    void Add(const void* i_Owner, Handler i_Handler)
    {
        if (m_Raising)
            m_Pending.push_back({i_Owner, std::move(i_Handler), false});
        else
            m_Handlers.push_back({i_Owner, std::move(i_Handler), false});
    }

    /// Removes every handler of `i_Owner`.
    void Remove(const void* i_Owner)
    {
        std::erase_if(m_Pending, [&](const Entry& e) { return e.owner == i_Owner; });
        if (m_Raising)
        {
            for (auto& e : m_Handlers)
                if (e.owner == i_Owner) e.removed = true;
            m_Compact = true;
        }
        else
            std::erase_if(m_Handlers, [&](const Entry& e) { return e.owner == i_Owner; });
    }

    /// Calls every handler registered when the raise began.
    void Raise(Args... i_Args)
    {
        ++m_Raising;
        const std::size_t count = m_Handlers.size();
        for (std::size_t i = 0; i < count; ++i)
            if (m_Handlers[i].handler) m_Handlers[i].handler(i_Args...);
        if (--m_Raising == 0) Settle();
    }
    void operator()(Args... i_Args) { Raise(i_Args...); }

    /// Handlers currently registered (removals pending in a raise no longer count).
    std::size_t Count() const
    {
        return m_Pending.size() +
               static_cast<std::size_t>(std::count_if(m_Handlers.begin(), m_Handlers.end(),
                                                      [](const Entry& e) { return !e.removed; }));
    }
    bool Contains(const void* i_Owner) const
    {
        auto has = [&](const Entry& e) { return e.owner == i_Owner && !e.removed; };
        return std::any_of(m_Handlers.begin(), m_Handlers.end(), has) ||
               std::any_of(m_Pending.begin(), m_Pending.end(), has);
    }
    /// Removes every handler (used when a test or the game restarts from scratch).
    void Clear()
    {
        if (m_Raising)
        {
            for (auto& e : m_Handlers) e.removed = true;
            m_Compact = true;
            m_Pending.clear();
        }
        else
        {
            m_Handlers.clear();
            m_Pending.clear();
        }
    }

  private:
    struct Entry
    {
        const void* owner;
        Handler handler;
        bool removed;
    };
    void Settle()
    {
        if (m_Compact) std::erase_if(m_Handlers, [](const Entry& e) { return e.removed; });
        m_Compact = false;
        for (auto& e : m_Pending) m_Handlers.push_back(std::move(e));
        m_Pending.clear();
    }

    std::vector<Entry> m_Handlers;
    std::vector<Entry> m_Pending;
    int m_Raising = 0;
    bool m_Compact = false;
};

} // namespace engine
