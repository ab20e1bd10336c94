#pragma once
// Collider tags of the arena. A collider's tag is its object's tag text, and that text is the name
// of the value below ("BodyPart", "Energy", "KickObject"): templates store the text, code compares
// against TagName(), so the two can never disagree.

#include "engine/assets/Reflector.h"

#include <array>
#include <string_view>

enum class eTags : int
{
    BodyPart = 0,   ///< a solid part of a character's soft body
    Energy = 1,     ///< an energy item's trigger
    KickObject = 2, ///< a character's receiver of kick waves
};

ENGINE_ENUM_NAMES(eTags, {eTags::BodyPart, "BodyPart"}, {eTags::Energy, "Energy"},
                  {eTags::KickObject, "KickObject"});

// Templates and configuration store these numbers.
static_assert(static_cast<int>(eTags::BodyPart) == 0);
static_assert(static_cast<int>(eTags::Energy) == 1);
static_assert(static_cast<int>(eTags::KickObject) == 2);

/// The tag text of a value (its name); "" for a value outside the enumeration.
constexpr std::string_view TagName(eTags i_Tag)
{
    constexpr std::array<std::string_view, 3> k_Names{"BodyPart", "Energy", "KickObject"};
    const int index = static_cast<int>(i_Tag);
    return index >= 0 && index < static_cast<int>(k_Names.size()) ? k_Names[static_cast<std::size_t>(index)]
                                                                    : std::string_view{};
}

static_assert(TagName(eTags::KickObject) == "KickObject");
