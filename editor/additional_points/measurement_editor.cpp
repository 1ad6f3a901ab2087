/*
 * Builds and runs the editor of a measured point, which is worked out from a station, an aiming
 * point or a typed direction, a length and two angles, with the result and a picture alongside.
 * Each edit handler writes its value into the TMeasureAddPoint reached through Measure(),
 * coordinates going through SetRangeCoordinate, and ShowFields loads every edit and both selector
 * links back from the point. Open has to set Adapter and Point before ShowPoint and the plan hook.
 * DrawMarks draws an arrow from the typed station along the typed direction, plus the result.
 * "Продолжить" shifts the chain, so the old station becomes the aiming point and the result
 * becomes the new station.
 */
#include "editor/additional_points/measurement_editor.h"

#include "containers/custom_container.h"
#include "controls/edits/angle_edit.h"
#include "controls/edits/float_edit.h"
#include "controls/text/text_label.h"
#include "controls/trees/tree_selector.h"
#include "editor/additional_points/add_point_controls.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/additional_points/point_selectors.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "graphics/ext_lines.h"
#include "platform/widgets/buttons.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/speed_button.h"
#include "platform/text/text_fit.h"
#include "survey/measure_add_point.h"

#include <cmath>
#include <memory>

namespace {

// The length of the aiming arrow on screen.
constexpr double ArrowPixels = 50;

} // namespace

TMeasurementForm::TMeasurementForm(TComponent* AOwner) : TAddPointEditor(AOwner)
{
    SetCaption("Точка промера");
    SetBorderStyle(bsDialog);
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetShowHint(true);
    SetClientSize(578, 273);

    GroupBox1 = PlaceControl<TGroupBox>(this, this, "GroupBox1", 8, 4, 380, 50);
    GroupBox1->SetCaption("Точка стояния");
    PlaceLabel(this, GroupBox1, "X:", 8, 20, 16);
    XEdit = PlaceFloat(this, GroupBox1, "XEdit", 26, 20);
    PlaceLabel(this, GroupBox1, "Y:", 120, 20, 16);
    YEdit = PlaceFloat(this, GroupBox1, "YEdit", 138, 20);
    FromPointTreeSelector = PlaceControl<TTreeSelector>(this, GroupBox1, "FromPointTreeSelector", 232, 20, 114, 21);
    SpeedButton1 = PlaceButton(this, GroupBox1, "SpeedButton1", 350, 19, 1, "+", "Указать точку стояния на плане");

    GroupBox3 = PlaceControl<TGroupBox>(this, this, "GroupBox3", 8, 58, 380, 76);
    GroupBox3->SetCaption("Точка наведения");
    PlaceLabel(this, GroupBox3, "X:", 8, 20, 16);
    AimingXEdit = PlaceFloat(this, GroupBox3, "AimingXEdit", 26, 20);
    PlaceLabel(this, GroupBox3, "Y:", 120, 20, 16);
    AimingYEdit = PlaceFloat(this, GroupBox3, "AimingYEdit", 138, 20);
    AimingPointTreeSelector =
        PlaceControl<TTreeSelector>(this, GroupBox3, "AimingPointTreeSelector", 232, 20, 114, 21);
    SpeedButton3 = PlaceButton(this, GroupBox3, "SpeedButton3", 350, 19, 2, "+", "Указать точку наведения на плане");
    PlaceLabel(this, GroupBox3, "Дир. угол:", 8, 47, 80);
    FromAngleEdit = PlaceAngle(this, GroupBox3, "FromAngleEdit", 96, 47, 110);

    GroupBox2 = PlaceControl<TGroupBox>(this, this, "GroupBox2", 8, 138, 380, 76);
    GroupBox2->SetCaption("Промер");
    PlaceLabel(this, GroupBox2, "Длина:", 8, 20, 80);
    LengthEdit = PlaceFloat(this, GroupBox2, "LengthEdit", 96, 20);
    PlaceLabel(this, GroupBox2, "Прав. угол:", 8, 47, 80);
    RightAngleEdit = PlaceAngle(this, GroupBox2, "RightAngleEdit", 96, 47, 110);
    PlaceLabel(this, GroupBox2, "Дир. угол:", 208, 47, 66);
    DirAngleEdit = PlaceAngle(this, GroupBox2, "DirAngleEdit", 274, 47, 110);
    // At its placed width of 110 the edit would end at 274 + 110 = 384, past the box's 380; at 100
    // it ends at 374.
    DirAngleEdit->SetWidth(100);

    GroupBox4 = PlaceControl<TGroupBox>(this, this, "GroupBox4", 8, 218, 380, 50);
    GroupBox4->SetCaption("Результат");
    XResLabel = PlaceControl<TTextLabel>(this, GroupBox4, "XResLabel", 10, 22, 150, 18);
    YResLabel = PlaceControl<TTextLabel>(this, GroupBox4, "YResLabel", 170, 22, 150, 18);
    SpeedButton2 = PlaceButton(this, GroupBox4, "SpeedButton2", 350, 19, 3, "+", "Указать точку на плане");

    Panel1 = PlaceControl<TPanel>(this, this, "Panel1", 396, 4, 174, 136);
    Panel1->SetBevelOuter(bvNone);
    Image = PlaceControl<TImage>(this, Panel1, "Image", 0, 0, 174, 136);
    Image->SetAlign(alClient);
    Image->SetCenter(true);
    Image->SetProportional(true);
    Image->SetStretch(true);

    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 396, 188, 86, 25);
    OKBtn->SetCaption("Продолжить");
    OKBtn->Default = true;
    Button1 = PlaceControl<TButton>(this, this, "Button1", 486, 188, 86, 25);
    Button1->SetCaption("Закончить");
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 486, 243, 86, 25);
    CancelBtn->SetCaption("Отмена");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;

    OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    // All three pick buttons share one handler, which tells them apart by Tag.
    for (TSpeedButton* button : {SpeedButton1, SpeedButton2, SpeedButton3})
        button->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    XEdit->OnModify = [this](TObject* s, TModifyReason r) { XEditModify(s, r); };
    YEdit->OnModify = [this](TObject* s, TModifyReason r) { YEditModify(s, r); };
    AimingXEdit->OnModify = [this](TObject* s, TModifyReason r) { AimingXEditModify(s, r); };
    AimingYEdit->OnModify = [this](TObject* s, TModifyReason r) { AimingYEditModify(s, r); };
    FromAngleEdit->OnModify = [this](TObject* s, TModifyReason r) { FromAngleEditModify(s, r); };
    LengthEdit->OnModify = [this](TObject* s, TModifyReason r) { LengthEditModify(s, r); };
    RightAngleEdit->OnModify = [this](TObject* s, TModifyReason r) { RightAngleEditModify(s, r); };
    DirAngleEdit->OnModify = [this](TObject* s, TModifyReason r) { DirAngleEditModify(s, r); };
    SetupSelector(FromPointTreeSelector, MeasureStation);
    SetupSelector(AimingPointTreeSelector, MeasureAimingPoint);
    GrowToHoldCoordinates({XEdit, YEdit, AimingXEdit, AimingYEdit});
    GrowToHoldAngles({FromAngleEdit, RightAngleEdit, DirAngleEdit});
    GrowAllToFitText(*this);
}

// Valid only after Open has set Point to a TMeasureAddPoint; the cast does not check this.
TMeasureAddPoint& TMeasurementForm::Measure() const { return static_cast<TMeasureAddPoint&>(*Point); }

void TMeasurementForm::Open(TGeodesyAdapter* AAdapter, TMeasureAddPoint& APoint, TPanel* AParent)
{
    ShowPicture(0, false);
    Adapter = AAdapter;
    Point = &APoint;
    // Embedded, the selectors are sized to the point names and the groups and picture panel move
    // onto the host panel.
    if (AParent) {
        FitSelectorsToNames({FromPointTreeSelector, AimingPointTreeSelector}, *AParent);
        Embed(AParent, {GroupBox1, GroupBox3, GroupBox2, GroupBox4, Panel1});
    } else {
        // Stand-alone, the selectors are hidden, the groups stretch with the form, and the picture
        // panel, the buttons and the pick buttons keep to its right edge.
        for (TTreeSelector* selector : {FromPointTreeSelector, AimingPointTreeSelector})
            selector->Hide();
        for (TControl* box : std::initializer_list<TControl*>{GroupBox1, GroupBox3, GroupBox2, GroupBox4})
            box->SetAnchors(akLeft | akTop | akRight);
        for (TControl* control : std::initializer_list<TControl*>{Panel1, OKBtn, Button1, CancelBtn, SpeedButton1,
                                                                  SpeedButton2, SpeedButton3})
            control->SetAnchors(akTop | akRight);
        // The added width is negative: the form narrows by the gap between the right edges of the
        // direction edit and SpeedButton3. The right-anchored controls then move left into the
        // room the hidden selectors took.
        SetWidth(Width() + FromAngleEdit->Left() + FromAngleEdit->Width() - SpeedButton3->Left() -
                 SpeedButton3->Width());
    }
    ShowPoint();
    for (TFloatEdit* edit : {XEdit, YEdit, AimingXEdit, AimingYEdit, LengthEdit})
        edit->SetDigits(DefaultNumberPrecision);
    InstallPlanHook();
    EnablePickButtons({SpeedButton1, SpeedButton2, SpeedButton3});
    FinishOpening(AParent != nullptr);
}

void TMeasurementForm::ShowFields()
{
    TMeasureAddPoint& point = Measure();
    const TModelPoint station = point.GetRangePoint(MeasureStation);
    const TModelPoint aiming = point.GetRangePoint(MeasureAimingPoint);
    XEdit->InitValue(station.X);
    YEdit->InitValue(station.Y);
    AimingXEdit->InitValue(aiming.X);
    AimingYEdit->InitValue(aiming.Y);
    // The direction worked out from the two points is exact; it shows at
    // the angle precision in force, as the measured angles beside it are
    // kept.
    FromAngleEdit->InitRadians(RoundAngle(AngleModeDefault, point.AimingDirAngle));
    LengthEdit->InitValue(point.Length);
    RightAngleEdit->InitRadians(point.HorzAngle);
    DirAngleEdit->InitRadians(point.DirAngle);
    ShowLinkedPoint(*FromPointTreeSelector, point.GetRangeLinkToPoint(MeasureStation));
    ShowLinkedPoint(*AimingPointTreeSelector, point.GetRangeLinkToPoint(MeasureAimingPoint));
}

void TMeasurementForm::XEditModify(TObject*, TModifyReason)
{
    // Only the station's X changes; Y and the station's link are left to SetRangeCoordinate.
    SetRangeCoordinate(Measure(), MeasureStation, true, XEdit->GetValueOrNaN());
}

void TMeasurementForm::YEditModify(TObject*, TModifyReason)
{
    SetRangeCoordinate(Measure(), MeasureStation, false, YEdit->GetValueOrNaN());
}

void TMeasurementForm::AimingXEditModify(TObject*, TModifyReason)
{
    SetRangeCoordinate(Measure(), MeasureAimingPoint, true, AimingXEdit->GetValueOrNaN());
}

void TMeasurementForm::AimingYEditModify(TObject*, TModifyReason)
{
    SetRangeCoordinate(Measure(), MeasureAimingPoint, false, AimingYEdit->GetValueOrNaN());
}

void TMeasurementForm::FromAngleEditModify(TObject*, TModifyReason)
{
    TMeasureAddPoint& point = Measure();
    // The typed direction replaces the aiming point, which goes first so
    // that the direction is not taken from it again.
    point.SetRangeLinkToPoint(MeasureAimingPoint, nullptr);
    point.SetRangePoint(MeasureAimingPoint, {NaN, NaN});
    // An empty edit passes the undefined angle, so the direction is cleared and not set to zero.
    point.SetAimingDirAngle(FromAngleEdit->GetRadiansOrUndefined());
    PointChanged();
}

void TMeasurementForm::LengthEditModify(TObject*, TModifyReason)
{
    TMeasureAddPoint& point = Measure();
    // Length is a plain field rather than a setter like the angles, so Invalidate is called by
    // hand before PointChanged.
    point.Length = LengthEdit->GetValueOrNaN();
    point.Invalidate();
    PointChanged();
}

void TMeasurementForm::RightAngleEditModify(TObject*, TModifyReason)
{
    Measure().SetHorzAngle(RightAngleEdit->GetRadiansOrUndefined());
    PointChanged();
}

void TMeasurementForm::DirAngleEditModify(TObject*, TModifyReason)
{
    Measure().SetDirAngle(DirAngleEdit->GetRadiansOrUndefined());
    PointChanged();
}

void TMeasurementForm::SpeedButton1Click(TObject* Sender)
{
    auto* button = static_cast<TSpeedButton*>(Sender);
    const TModelPoint picked = PickOnMap(button, TPickTrack::Point, PickPointPrompt)[0];
    TMeasureAddPoint& point = Measure();
    switch (button->Tag) {
    // Tag 1 sets the station and Tag 2 the aiming point; any other Tag, here the result button's
    // 3, moves the point itself.
    case 1: SetPickedRangePoint(point, MeasureStation, picked); break;
    case 2: SetPickedRangePoint(point, MeasureAimingPoint, picked); break;
    default: point.SetPosition(picked); break;
    }
    PointChanged();
}

void TMeasurementForm::OKBtnClick(TObject* Sender)
{
    // The inherited handler runs first, before the range points are shifted for the next measure.
    TAddPointEditor::OKBtnClick(Sender);
    TMeasureAddPoint& point = Measure();
    const TModelPoint result = point.GetPosition();
    const TModelPoint station = point.GetRangePoint(MeasureStation);
    TCustomGeoPoint* link = point.GetRangeLinkToPoint(MeasureStation);
    // The links move with the positions, so that a linked station goes on
    // following its book point as the aiming point.
    point.SetRangeLinkToPoint(MeasureAimingPoint, nullptr);
    point.SetRangePoint(MeasureAimingPoint, station);
    point.SetRangeLinkToPoint(MeasureAimingPoint, link);
    // The station drops its link and takes the result's position, so the next point is measured
    // from the one just made. For example, a station S linked to book point L with result R ends
    // with the aiming point at S linked to L, and the station at R with no link.
    point.SetRangeLinkToPoint(MeasureStation, nullptr);
    point.SetRangePoint(MeasureStation, result);
    PointChanged();
}

// Takes a one-unit step along the typed direction, maps both ends through the adapter and the
// view's first transformator, and rescales the flat vector to ArrowPixels. For example, if the
// step maps to 0.5 flat units and 50 pixels span 10 flat units, the scale is 20. The typed edits
// are read rather than the point, so the arrow shows even before a result exists.
bool TMeasurementForm::AimingArrow(TCustomContainer& View, TPoint& From, TPoint& To)
{
    const double x = XEdit->GetValueOrNaN();
    const double y = YEdit->GetValueOrNaN();
    const double angle = FromAngleEdit->GetRadiansOrUndefined();
    if (std::isnan(x) || std::isnan(y) || IsUndefined(angle))
        return false;
    TModelPoint s{x, y};
    TModelPoint a{x + std::cos(angle), y + std::sin(angle)};
    if (Adapter) {
        Adapter->PlanToHost(s);
        Adapter->PlanToHost(a);
    }
    TCoordinateTransformator& transformator = View.GetTransformator(0);
    const TFlatPoint fs = transformator.ModelPointToFlat(s);
    const TFlatPoint fa = transformator.ModelPointToFlat(a);
    const double length = std::hypot(fa.X - fs.X, fa.Y - fs.Y);
    // Written negated so that a NaN length also returns false.
    if (!(length > 0))
        return false;
    const double scale = View.DeviceToFlatLength(ArrowPixels) / length;
    From = View.FlatToDevice(fs);
    To = View.FlatToDevice({fs.X + (fa.X - fs.X) * scale, fs.Y + (fa.Y - fs.Y) * scale});
    return true;
}

void TMeasurementForm::DrawMarks(TCanvas& Canvas, TCustomContainer& View)
{
    // The view still paints when a mark cannot be worked out.
    try {
        TPoint from, to;
        if (AimingArrow(View, from, to)) {
            Canvas.Pen.Width = 3;
            DrawArrow(Canvas, from, to, false, 2, false);
            Canvas.Pen.Width = 1;
        }
    } catch (const Exception&) {
    }
    try {
        TPoint result;
        if (DevicePoint(View, Measure().GetPosition(), result))
            DrawResultMarker(Canvas, result);
    } catch (const Exception&) {
    }
}

void EditMeasuredPoint(TGeodesyAdapter* Adapter, TMeasureAddPoint& Point, TPanel* Panel)
{
    // Embedded, the form is owned by Panel and left alive after Open returns.
    if (Panel) {
        (new TMeasurementForm(Panel))->Open(Adapter, Point, Panel);
        return;
    }
    // Stand-alone, the form is destroyed when Open returns.
    const auto form = std::make_unique<TMeasurementForm>(nullptr);
    form->Open(Adapter, Point, nullptr);
}
