#pragma once
// Small helpers used throughout the SDK.

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <functional>
#include <limits>
#include <string_view>
#include <vector>

namespace TavrinSDKSlim
{

class ExtensionMethods
{
  public:
    /// Invokes the action only when it has a target.
    template <class... A> static void InvokeSafe(const std::function<void(A...)>& i_Action, A... i_Args)
    {
        if (i_Action) i_Action(i_Args...);
    }

    /// The direct child named `i_Name` if there is one, else the first match of a depth-first
    /// search through the children (inactive ones included); nullptr when none.
    static engine::GameObject* FindDeepChild(const engine::GameObject& i_Parent, std::string_view i_Name)
    {
        if (engine::GameObject* direct = i_Parent.FindChild(i_Name)) return direct;
        for (std::size_t i = 0; i < i_Parent.ChildCount(); ++i)
            if (engine::GameObject* found = FindDeepChild(i_Parent.Child(i), i_Name)) return found;
        return nullptr;
    }
    /// The component of type T on the child FindDeepChild finds, or nullptr.
    template <class T> static T* FindDeepChild(const engine::GameObject& i_Parent, std::string_view i_Name)
    {
        engine::GameObject* child = FindDeepChild(i_Parent, i_Name);
        return child ? child->GetComponent<T>() : nullptr;
    }

    /// A uniformly random element of a non-empty list (game-wide random source).
    template <class T> static T& GetRandomItem(std::vector<T>& i_List)
    {
        return engine::Random::Global().GetRandomItem(i_List);
    }
    /// `i_A + i_B`, held at the int range instead of overflowing: stored counters come from files
    /// anyone can edit, and one more win on a counter at its limit must not wrap it negative.
    static constexpr int SaturatingAdd(int i_A, int i_B)
    {
        int sum = 0;
        if (!__builtin_add_overflow(i_A, i_B, &sum)) return sum;
        return i_B > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    /// `i_A - i_B`, held at the int range like SaturatingAdd.
    static constexpr int SaturatingSubtract(int i_A, int i_B)
    {
        int difference = 0;
        if (!__builtin_sub_overflow(i_A, i_B, &difference)) return difference;
        return i_B < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    /// Shuffles in place: for i from 0 up, swap with a random j, i <= j < count.
    template <class T> static void Shuffle(std::vector<T>& io_List) { engine::Random::Global().Shuffle(io_List); }
};

} // namespace TavrinSDKSlim
