/*
 * Turns key events queued between frames into three sets: held, went down and went up. Post only
 * appends to a fixed queue, and Drain replays that queue in order against the held set, so the
 * queries answer as of the last Drain. All functions share one static state without a lock.
 */
#include "engine/input/Keyboard.h"

#include <algorithm>
#include <array>

namespace engine
{
namespace
{

struct KeySet
{
    std::array<int, Keyboard::k_MaxKeys> keys{};
    std::size_t count = 0;
    bool Has(int i_Key) const { return std::find(keys.begin(), keys.begin() + count, i_Key) != keys.begin() + count; }
    void Add(int i_Key)
    {
        if (!Has(i_Key) && count < keys.size()) keys[count++] = i_Key;
    }
    // The last key fills the freed slot, so the set keeps no order.
    void Remove(int i_Key)
    {
        auto end = keys.begin() + count;
        auto it = std::find(keys.begin(), end, i_Key);
        if (it == end) return;
        *it = keys[--count];
    }
};

struct Event
{
    int key;
    bool down;
};

struct State
{
    KeySet held, wentDown, wentUp;
    std::array<Event, Keyboard::k_MaxKeys> posted{};
    std::size_t postedCount = 0;
};

State& TheState()
{
    static State s_State;
    return s_State;
}

} // namespace

void Keyboard::Post(int i_Key, bool i_Down)
{
    State& s = TheState();
    if (s.postedCount < s.posted.size()) s.posted[s.postedCount++] = {i_Key, i_Down};
}

void Keyboard::Drain()
{
    State& s = TheState();
    s.wentDown.count = s.wentUp.count = 0;
    for (std::size_t i = 0; i < s.postedCount; ++i)
    {
        const Event e = s.posted[i];
        // A repeated down for a held key changes nothing. A press and release within one drain
        // enters both change sets, though the key ends up not held.
        if (e.down && !s.held.Has(e.key))
        {
            s.held.Add(e.key);
            s.wentDown.Add(e.key);
        }
        else if (!e.down && s.held.Has(e.key))
        {
            s.held.Remove(e.key);
            s.wentUp.Add(e.key);
        }
    }
    s.postedCount = 0;
}

bool Keyboard::IsDown(int i_Key) { return TheState().held.Has(i_Key); }
bool Keyboard::WentDown(int i_Key) { return TheState().wentDown.Has(i_Key); }
bool Keyboard::WentUp(int i_Key) { return TheState().wentUp.Has(i_Key); }
void Keyboard::Reset() { TheState() = State{}; }

} // namespace engine
