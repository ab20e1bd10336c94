#pragma once

#include "engine/assets/Reflector.h"

#include <string>

namespace TavrinSDKSlim::Collectable
{

/// The kinds of collectable the player owns. The stored key of a type is its name ("Coin").
enum class eCollectableType : int
{
    Coin = 0,
};

inline const char* ToString(eCollectableType i_Type)
{
    switch (i_Type)
    {
    case eCollectableType::Coin:
        return "Coin";
    }
    return "Unknown";
}

} // namespace TavrinSDKSlim::Collectable

/// Configuration data is keyed by the type's name ("Coin").
ENGINE_ENUM_NAMES(TavrinSDKSlim::Collectable::eCollectableType,
                  {TavrinSDKSlim::Collectable::eCollectableType::Coin, "Coin"});
