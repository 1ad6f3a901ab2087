#pragma once
// The controls of the additional-point editors, placed in code at their
// designed spots.

#include <initializer_list>
#include <string>

class TAngleEdit;
class TComponent;
class TFloatEdit;
class TLabel;
class TSpeedButton;
class TWinControl;

// A value edit: empty allowed, no range check, Enter confirms, the arrow
// keys step.
TFloatEdit* PlaceFloat(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top,
                       int Tag = 0, int Width = 88);
// Widens each coordinate edit, where the desktop's font needs it, to show
// a seven-digit zone coordinate with the book's decimals whole; the
// controls on its right move along and its boxes grow (GrowWidthBy).
void GrowToHoldCoordinates(std::initializer_list<TFloatEdit*> Edits);
// Widens each angle edit, where the desktop's font needs it, to show every
// part of an angle whole (three-digit degrees, the minutes and seconds);
// the controls on its right move along and its boxes grow (GrowWidthBy).
void GrowToHoldAngles(std::initializer_list<TAngleEdit*> Edits);
// An angle edit: empty allowed, from 0 to 360°, Enter confirms, the arrow
// keys step.
TAngleEdit* PlaceAngle(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top,
                       int Width);
// The caption of the edit that stands at Top.
TLabel* PlaceLabel(TComponent* Owner, TWinControl* Parent, const std::string& Caption, int Left, int Top, int Width);
// A flat button beside the edits: a pick on the plan, a swap or a measure.
TSpeedButton* PlaceButton(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top,
                          int Tag, const std::string& Caption, const std::string& Hint);
