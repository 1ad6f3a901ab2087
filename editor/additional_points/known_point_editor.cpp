/*
 * Builds and runs the editor of an additional point with given coordinates: three coordinate edits
 * for X, Y and the height, and one button that picks X and Y on the plan. ShowFields loads all
 * three values from the point, while each edit handler writes back only its own value and then
 * calls PointChanged. EditKnownPoint creates the form either owned by a panel, with the coordinate
 * group moved onto that panel, or stand-alone. It then shows the point and installs the plan hook,
 * and a scope guard restores that hook whenever the function leaves.
 */
#include "editor/additional_points/known_point_editor.h"

#include "containers/custom_container.h"
#include "controls/edits/float_edit.h"
#include "controls/text/text_label.h"
#include "editor/additional_points/add_point_controls.h"
#include "foundation/numbers/number_format.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/speed_button.h"
#include "platform/text/text_fit.h"
#include "survey/known_add_point.h"

#include <memory>

namespace {

// Places a 16-pixel caption at Left and its edit 16 pixels further right, 76 wide, on row 20, so
// the coordinates step by 98 pixels (6, 104, 202).
TFloatEdit* PlaceCoordinate(TComponent* Owner, TWinControl* Parent, const std::string& Name,
                            const std::string& Caption, int Left)
{
    PlaceLabel(Owner, Parent, Caption, Left, 20, 16);
    TFloatEdit* edit = PlaceFloat(Owner, Parent, Name, Left + 16, 20, 0, 76);
    edit->SetDigits(DefaultNumberPrecision);
    return edit;
}

} // namespace

TKnownPointForm::TKnownPointForm(TComponent* AOwner) : TAddPointEditor(AOwner)
{
    SetCaption("Точка");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetShowHint(true);
    SetClientSize(334, 87);

    GroupBox1 = PlaceControl<TGroupBox>(this, this, "GroupBox1", 4, 2, 326, 50);
    GroupBox1->SetCaption("Координаты точки");
    EditX1 = PlaceCoordinate(this, GroupBox1, "EditX1", "X:", 6);
    EditY1 = PlaceCoordinate(this, GroupBox1, "EditY1", "Y:", 104);
    EditZ1 = PlaceCoordinate(this, GroupBox1, "EditZ1", "Z:", 202);
    // The pick button goes just right of the Z edit, which ends at 202 + 16 + 76 = 294.
    SpeedButton1 = PlaceControl<TSpeedButton>(this, GroupBox1, "SpeedButton1", 298, 19, 23, 22);
    SpeedButton1->Flat = true;
    SpeedButton1->SetCaption("+");
    SpeedButton1->SetHint("Указать точку створа\nмышкой на плане");
    // The result labels are kept for the common frame, never shown.
    XResLabel = new TTextLabel(this);
    YResLabel = new TTextLabel(this);

    // Only CancelBtn carries a ModalResult; "Продолжить" and "Закончить" run the inherited
    // OKBtnClick and Button1Click handlers.
    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 92, 58, 78, 25);
    OKBtn->SetCaption("Продолжить");
    OKBtn->Default = true;
    Button1 = PlaceControl<TButton>(this, this, "Button1", 172, 58, 78, 25);
    Button1->SetCaption("Закончить");
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 252, 58, 78, 25);
    CancelBtn->SetCaption("Отмена");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;

    OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    EditX1->OnModify = [this](TObject* s, TModifyReason r) { EditX1Modify(s, r); };
    EditY1->OnModify = [this](TObject* s, TModifyReason r) { EditY1Modify(s, r); };
    EditZ1->OnModify = [this](TObject* s, TModifyReason r) { EditZ1Modify(s, r); };
    GrowToHoldCoordinates({EditX1, EditY1, EditZ1});
    GrowAllToFitText(*this);
}

void TKnownPointForm::ShowFields()
{
    const TModelPoint position = Point->GetPosition();
    EditX1->InitValue(position.X);
    EditY1->InitValue(position.Y);
    EditZ1->InitValue(Point->Height);
}

void TKnownPointForm::EditX1Modify(TObject*, TModifyReason)
{
    // Each coordinate handler replaces only its own axis and keeps the other from the point, so
    // typing X leaves Y as it was; an empty edit passes NaN.
    Point->SetPosition({EditX1->GetValueOrNaN(), Point->GetPosition().Y});
    PointChanged();
}

void TKnownPointForm::EditY1Modify(TObject*, TModifyReason)
{
    Point->SetPosition({Point->GetPosition().X, EditY1->GetValueOrNaN()});
    PointChanged();
}

void TKnownPointForm::EditZ1Modify(TObject*, TModifyReason)
{
    Point->SetHeight(EditZ1->GetValueOrNaN());
    PointChanged();
}

void TKnownPointForm::SpeedButton1Click(TObject* Sender)
{
    // Only the first point returned for a single-point pick is used.
    Point->SetPosition(PickOnMap(static_cast<TSpeedButton*>(Sender), TPickTrack::Point, PickPointPrompt)[0]);
    PointChanged();
}

void TKnownPointForm::DrawMarks(TCanvas& Canvas, TCustomContainer& View)
{
    TPoint p;
    // Nothing is drawn when the position cannot be mapped onto the view.
    if (DevicePoint(View, Point->GetPosition(), p))
        DrawResultMarker(Canvas, p);
}

void EditKnownPoint(TGeodesyAdapter* Adapter, TKnownAddPoint& Point, TPanel* Panel)
{
    // With a Panel, the panel is passed as the form's owner and nothing here deletes it;
    // stand-alone, the unique_ptr destroys the form when the function returns.
    std::unique_ptr<TKnownPointForm> owned;
    TKnownPointForm* form = nullptr;
    if (Panel) {
        form = new TKnownPointForm(Panel);
    } else {
        owned = std::make_unique<TKnownPointForm>(nullptr);
        form = owned.get();
    }
    form->Adapter = Adapter;
    form->Point = &Point;
    if (Panel) {
        form->GroupBox1->SetParent(Panel);
        form->GroupBox1->SetAnchors(akLeft | akTop);
    }
    form->ShowPoint();
    form->InstallPlanHook();
    // The guard's destructor restores the hook whether FinishOpening returns or throws. It is
    // declared after owned, so it is destroyed first, while the form still exists.
    struct TGiveBack {
        TKnownPointForm& Form;
        ~TGiveBack() { Form.RestorePlanHook(); }
    } giveBack{*form};
    // Picking needs a work view, so the button stays disabled without one.
    form->SpeedButton1->SetEnabled(form->GetWorkView() != nullptr);
    form->FinishOpening(Panel != nullptr);
}
