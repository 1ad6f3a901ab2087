#pragma once
// The themed look of the controls (visual styles on), drawn with the
// running QStyle: the parts the captions, group boxes, status bars and
// auto buttons take when ThemesEnabled() is on.

#include "platform/colors.h"
#include "platform/point_rect.h"

#include <cstdint>

class TCanvas;
class TControl;

// A themed element whose text look a caption takes.
enum class TThemedText : uint8_t { GroupBoxCaption, GroupBoxCaptionDisabled };

// The colour the style gives the text of Element.
TColor ThemedTextColor(TThemedText Element);

// Paints what lies behind Control (its parent's background) into R of
// Canvas, R in Control's client coordinates.
void DrawParentBackground(const TControl* Control, TCanvas& Canvas, const TRect& R);

// The frame of a group box in R, normal or disabled.
void DrawThemedGroupBox(const TControl* Control, TCanvas& Canvas, const TRect& R, bool Enabled);

// The background of a status bar, one pane's frame and the size gripper.
void DrawThemedStatusBackground(const TControl* Control, TCanvas& Canvas, const TRect& R);
void DrawThemedStatusPane(const TControl* Control, TCanvas& Canvas, const TRect& R);
void DrawThemedSizeGrip(const TControl* Control, TCanvas& Canvas, const TRect& R);
