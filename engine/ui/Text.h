#pragma once
// The plain text label: the string is drawn as it is.

#include "engine/ui/TextBase.h"

namespace engine
{

class Text : public TextBase
{
};

} // namespace engine
