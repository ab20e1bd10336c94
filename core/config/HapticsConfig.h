#pragma once
// The haptics record of the configuration (`GameConfig::Haptics`) lives with the haptic player,
// because its gated play operations are part of it.

#include "core/HapticsVariableEditor.h"
