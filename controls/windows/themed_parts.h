#pragma once
// The themed look of the controls (visual styles on), drawn with the
// running QStyle: the parts the captions, group boxes, status bars and
// auto buttons take when ThemesEnabled() is on.

#include "platform/drawing/colors.h"
#include "platform/drawing/point_rect.h"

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

// The glyph of a check box (State 0 unchecked, 1 checked, 2 mixed) or a
// radio button in R, in its normal, hot, pressed or disabled look.
enum class TThemedGlyph : uint8_t { CheckBox, RadioButton };
void DrawThemedGlyph(const TControl* Control, TCanvas& Canvas, const TRect& R, TThemedGlyph Kind, int State,
                     bool Enabled, bool Hot, bool Pressed);

// The themed expand glyph of a tree node in R, opened or closed.
void DrawThemedTreeGlyph(const TControl* Control, TCanvas& Canvas, const TRect& R, bool Expanded);

// The frame of an edit field in R (the field's inside left as it is).
void DrawThemedEditFrame(const TControl* Control, TCanvas& Canvas, const TRect& R, bool Enabled);

// A push button filling R, in its normal, hot, pressed or disabled look.
void DrawThemedPushButton(const TControl* Control, TCanvas& Canvas, const TRect& R, bool Enabled, bool Hot,
                          bool Pressed);

// The drop-down button of a combo box filling R, in its normal, hot,
// pressed or disabled look.
void DrawThemedComboButton(const TControl* Control, TCanvas& Canvas, const TRect& R, bool Enabled, bool Hot,
                           bool Pressed);

// Washes R over with Color at Alpha (0..255).
void WashRect(TCanvas& Canvas, const TRect& R, TColor Color, int Alpha);
