#pragma once
// The scroll bars a scrolling control has and the border around it.

#include "platform/forms.h"

#include <cstdint>

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

// A control's border: bsNone, or bsSingle for a sunken edge.
using TBorderStyle = TFormBorderStyle;
