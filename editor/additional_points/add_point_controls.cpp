/*
 * Creates the edits, labels and flat buttons of the additional-point editors in code, each at a
 * fixed height with the settings the editors share. Two helpers widen coordinate and angle edits
 * to the width the current font needs to show their values whole.
 */
#include "editor/additional_points/add_point_controls.h"

#include "controls/edits/angle_edit.h"
#include "controls/edits/float_edit.h"
#include "editor/pages/value_room.h"
#include "platform/text/text_fit.h"
#include "platform/widgets/label.h"
#include "platform/widgets/speed_button.h"

TFloatEdit* PlaceFloat(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top, int Tag,
                       int Width)
{
    // Edits are always 21 pixels high; only their width varies.
    auto* edit = PlaceControl<TFloatEdit>(Owner, Parent, Name, Left, Top, Width, 21);
    edit->SetAllowNone(true);
    edit->SetRangeCheck(false);
    edit->ModifyByReturn = mbrEnableDialogEnter;
    edit->SetModifyByUpDown(true);
    edit->Tag = Tag;
    return edit;
}

void GrowToHoldCoordinates(std::initializer_list<TFloatEdit*> Edits)
{
    const std::vector<std::string> coordinates = RoomyCoordinateTexts();
    for (TFloatEdit* edit : Edits) {
        // The room needed is the widest fit among the sample coordinate texts. The difference from
        // the current width goes to GrowWidthBy.
        const int room = WidestOf(coordinates, [&](const std::string& text) { return edit->TextFitWidth(text); });
        GrowWidthBy(*edit, room - edit->Width());
    }
}

void GrowToHoldAngles(std::initializer_list<TAngleEdit*> Edits)
{
    // WidthForWholeParts gives the width the edit needs to show every part of an angle.
    for (TAngleEdit* edit : Edits)
        GrowWidthBy(*edit, edit->WidthForWholeParts() - edit->Width());
}

TAngleEdit* PlaceAngle(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top, int Width)
{
    auto* edit = PlaceControl<TAngleEdit>(Owner, Parent, Name, Left, Top, Width, 21);
    edit->SetAllowNone(true);
    edit->SetRange(ar0_360);
    edit->ModifyByReturn = mbrEnableDialogEnter;
    edit->SetModifyByUpDown(true);
    return edit;
}

TLabel* PlaceLabel(TComponent* Owner, TWinControl* Parent, const std::string& Caption, int Left, int Top, int Width)
{
    auto* label = new TLabel(Owner);
    label->SetParent(Parent);
    // The label is placed 3 pixels lower than Top and is 16 high, beside a 21-pixel edit placed at
    // the same Top.
    label->SetBounds(Left, Top + 3, Width, 16);
    label->SetCaption(Caption);
    return label;
}

TSpeedButton* PlaceButton(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top,
                          int Tag, const std::string& Caption, const std::string& Hint)
{
    // Buttons have a fixed 23×22 size; the Tag lets shared handlers tell them apart.
    auto* button = PlaceControl<TSpeedButton>(Owner, Parent, Name, Left, Top, 23, 22);
    button->Flat = true;
    button->Tag = Tag;
    button->SetCaption(Caption);
    button->SetHint(Hint);
    return button;
}
