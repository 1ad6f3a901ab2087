#pragma once
// The scroll bars a scrolling control has and the border around it.

#include <cstdint>

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

// A control's border: bsNone, or bsSingle for a sunken edge; the first two
// of the form border styles (platform/forms/forms.h), declared here without them
// so that model headers using the names of form styles do not meet them.
enum TFormBorderStyle : uint8_t;
using TBorderStyle = TFormBorderStyle;
