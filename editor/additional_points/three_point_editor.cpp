/*
 * Runs the dialog or embedded panel for a point built on three range points, either by
 * construction from three points or by resection. The constructor lays out the controls and wires
 * each group of edits or buttons to one shared handler, which tells its sender apart by Tag. Open
 * sets the kind, adapts the layout to embedding or to a dialog, and shows the point. Handlers
 * write into the TRangeAddPoint through Range() and then call PointChanged, while ShowFields
 * reloads the edits and selectors from the point. DrawMarks draws the range polyline and the
 * result on the plan.
 */
#include "editor/additional_points/three_point_editor.h"

#include "containers/custom_container.h"
#include "containers/track_state.h"
#include "controls/edits/angle_edit.h"
#include "controls/edits/float_edit.h"
#include "controls/text/text_label.h"
#include "controls/trees/tree_selector.h"
#include "editor/additional_points/add_point_controls.h"
#include "editor/additional_points/point_selectors.h"
#include "foundation/numbers/number_format.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/speed_button.h"
#include "platform/text/text_fit.h"
#include "survey/intersection_add_point.h"

#include <cmath>
#include <memory>

namespace {

// A point counts as defined only when neither coordinate is NaN; an empty edit yields NaN through
// GetValueOrNaN.
bool Defined(const TModelPoint& P) { return !std::isnan(P.X) && !std::isnan(P.Y); }

} // namespace

TFrom3Pnt::TFrom3Pnt(TComponent* AOwner) : TAddPointEditor(AOwner)
{
    SetBorderStyle(bsDialog);
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetShowHint(true);
    SetClientSize(577, 234);

    GroupBox1 = PlaceControl<TGroupBox>(this, this, "GroupBox1", 8, 4, 380, 104);
    GroupBox1->SetCaption("Исходные точки");
    const char* rows[] = {"1)  X:", "2)  X:", "3)  X:"};
    std::array<TFloatEdit*, 6> edits{};
    std::array<TTreeSelector*, 3> selectors{};
    for (int i = 0; i < 3; ++i) {
        // The rows start at 18, 46 and 74 for points 1 to 3.
        const int top = 18 + 28 * i;
        const std::string n = std::to_string(i + 1);
        PlaceLabel(this, GroupBox1, rows[i], 8, top, 40);
        // X edits get Tag 2*i and Y edits get 2*i+1, which EditX1Modify decodes back into a point
        // index and an axis.
        edits[size_t(2 * i)] = PlaceFloat(this, GroupBox1, "EditX" + n, 48, top, 2 * i);
        PlaceLabel(this, GroupBox1, "Y:", 142, top, 16);
        edits[size_t(2 * i + 1)] = PlaceFloat(this, GroupBox1, "EditY" + n, 160, top, 2 * i + 1);
        selectors[size_t(i)] = PlaceControl<TTreeSelector>(this, GroupBox1, "TreeSelector" + n, 254, top, 92, 21);
    }
    EditX1 = edits[0];
    EditY1 = edits[1];
    EditX2 = edits[2];
    EditY2 = edits[3];
    EditX3 = edits[4];
    EditY3 = edits[5];
    TreeSelector1 = selectors[0];
    TreeSelector2 = selectors[1];
    TreeSelector3 = selectors[2];
    SpeedButton1 = PlaceButton(this, GroupBox1, "SpeedButton1", 350, 18, 0, "+",
                               "Указать исходные точки\nмышкой на плане");
    SpeedButton5 = PlaceButton(this, GroupBox1, "SpeedButton5", 350, 45, 0, "⇅", "Поменять местами точки створа");

    GroupBox2 = PlaceControl<TGroupBox>(this, this, "GroupBox2", 8, 112, 380, 56);
    GroupBox2->SetCaption("Углы");
    PlaceLabel(this, GroupBox2, "Угол 1-2:", 8, 22, 64);
    AngleEdit1 = PlaceAngle(this, GroupBox2, "AngleEdit1", 72, 22, 110);
    PlaceLabel(this, GroupBox2, "Угол 2-3:", 192, 22, 64);
    AngleEdit2 = PlaceAngle(this, GroupBox2, "AngleEdit2", 256, 22, 110);
    // This tag makes AngleEdit1Modify set Param2; AngleEdit1 keeps Tag 0 and so sets Param1.
    AngleEdit2->Tag = 1;

    GroupBox3 = PlaceControl<TGroupBox>(this, this, "GroupBox3", 8, 172, 380, 56);
    GroupBox3->SetCaption("Результат");
    XResLabel = PlaceControl<TTextLabel>(this, GroupBox3, "XResLabel", 10, 24, 150, 18);
    YResLabel = PlaceControl<TTextLabel>(this, GroupBox3, "YResLabel", 170, 24, 150, 18);
    // Tag 1 sends this button's clicks to the single-point branch of SpeedButton1Click, which both
    // pick buttons share.
    SpeedButton2 = PlaceButton(this, GroupBox3, "SpeedButton2", 350, 21, 1, "+", "Указать точку на плане");

    Panel1 = PlaceControl<TPanel>(this, this, "Panel1", 396, 4, 173, 136);
    Panel1->SetBevelOuter(bvNone);
    Image = PlaceControl<TImage>(this, Panel1, "Image", 0, 0, 173, 136);
    Image->SetAlign(alClient);
    Image->SetCenter(true);
    Image->SetProportional(true);
    Image->SetStretch(true);

    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 396, 146, 86, 25);
    OKBtn->SetCaption("Продолжить");
    OKBtn->Default = true;
    OKBtn->SetEnabled(false);
    Button1 = PlaceControl<TButton>(this, this, "Button1", 486, 146, 86, 25);
    Button1->SetCaption("Закончить");
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 486, 203, 86, 25);
    CancelBtn->SetCaption("Отмена");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;

    OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    for (TSpeedButton* button : {SpeedButton1, SpeedButton2})
        button->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
    for (TFloatEdit* edit : CoordinateEdits())
        edit->OnModify = [this](TObject* s, TModifyReason r) { EditX1Modify(s, r); };
    for (TAngleEdit* edit : {AngleEdit1, AngleEdit2})
        edit->OnModify = [this](TObject* s, TModifyReason r) { AngleEdit1Modify(s, r); };
    for (int i = 0; i < 3; ++i)
        SetupSelector(selectors[size_t(i)], i);
    GrowToHoldCoordinates({EditX1, EditY1, EditX2, EditY2, EditX3, EditY3});
    GrowAllToFitText(*this);
}

std::vector<TFloatEdit*> TFrom3Pnt::CoordinateEdits() const { return {EditX1, EditY1, EditX2, EditY2, EditX3, EditY3}; }

TRangeAddPoint& TFrom3Pnt::Range() const { return static_cast<TRangeAddPoint&>(*Point); }

void TFrom3Pnt::Open(TFrom3Kind AKind, TGeodesyAdapter* AAdapter, TRangeAddPoint& APoint, TPanel* AParent)
{
    Kind = AKind;
    Adapter = AAdapter;
    Point = &APoint;
    ShowPicture(Kind == f3ThreePoints ? 1 : 10, false);
    for (TFloatEdit* edit : CoordinateEdits())
        edit->SetDigits(DefaultNumberPrecision);
    if (AParent) {
        FitSelectorsToNames({TreeSelector1, TreeSelector2, TreeSelector3}, *AParent);
        Embed(AParent, {GroupBox1, GroupBox2, GroupBox3, Panel1});
    } else {
        // In a dialog the selectors are hidden, so ShowLinkedPoint selects nothing there. The
        // boxes stretch with the form, and the buttons and picture follow its right edge.
        for (TTreeSelector* selector : {TreeSelector1, TreeSelector2, TreeSelector3})
            selector->Hide();
        for (TControl* box : std::initializer_list<TControl*>{GroupBox1, GroupBox2, GroupBox3})
            box->SetAnchors(akLeft | akTop | akRight);
        for (TControl* control : std::initializer_list<TControl*>{Panel1, OKBtn, Button1, CancelBtn, SpeedButton1,
                                                                  SpeedButton5, SpeedButton2})
            control->SetAnchors(akTop | akRight);
        // Only the construction narrows the dialog by the width of the hidden selectors.
        if (Kind == f3ThreePoints)
            SetWidth(Width() - TreeSelector1->Width());
    }
    ShowPoint();
    if (Kind == f3Resection) {
        SetCaption("Обратная угловая засечка");
    } else {
        SetCaption("Построение по трем точкам");
        GroupBox3->SetTop(GroupBox2->Top());
        GroupBox2->Hide();
        SetClientSize(ClientWidth(), ClientHeight() - GroupBox2->Height());
        SpeedButton2->Hide();
        Panel1->SetHeight(GroupBox3->Top() + GroupBox3->Height() - Panel1->Top());
    }
    InstallPlanHook();
    EnablePickButtons({SpeedButton1});
    FinishOpening(AParent != nullptr);
}

void TFrom3Pnt::ShowFields()
{
    TRangeAddPoint& range = Range();
    const std::vector<TFloatEdit*> edits = CoordinateEdits();
    const std::array<TTreeSelector*, 3> selectors{TreeSelector1, TreeSelector2, TreeSelector3};
    // all stays true only if every one of the three range points has both coordinates.
    bool all = true;
    for (int i = 0; i < 3; ++i) {
        const TModelPoint p = range.GetRangePoint(i);
        edits[size_t(2 * i)]->InitValue(p.X);
        edits[size_t(2 * i + 1)]->InitValue(p.Y);
        ShowLinkedPoint(*selectors[size_t(i)], range.GetRangeLinkToPoint(i));
        all = all && Defined(p);
    }
    // The cast relies on the point being a resection whenever Kind is f3Resection.
    if (Kind == f3Resection) {
        const auto& resection = static_cast<TIntersectionAddPoint&>(range);
        AngleEdit1->InitRadians(resection.Param1);
        AngleEdit2->InitRadians(resection.Param2);
    }
    // Picking the result needs a work view and all three range points defined.
    SpeedButton2->SetEnabled(GetWorkView() && all);
}

void TFrom3Pnt::EditX1Modify(TObject* Sender, TModifyReason)
{
    auto* edit = static_cast<TFloatEdit*>(Sender);
    // For example, Tag 3 is EditY2: range point 3 / 2 = 1, and since 3 is odd the edit is a Y. An
    // empty edit passes NaN.
    SetRangeCoordinate(Range(), int(edit->Tag) / 2, edit->Tag % 2 == 0, edit->GetValueOrNaN());
}

void TFrom3Pnt::AngleEdit1Modify(TObject* Sender, TModifyReason)
{
    auto* edit = static_cast<TAngleEdit*>(Sender);
    auto& resection = static_cast<TIntersectionAddPoint&>(Range());
    // Tag 0 is AngleEdit1; any other tag sets Param2.
    if (edit->Tag == 0)
        resection.SetParam1(edit->GetRadiansOrUndefined());
    else
        resection.SetParam2(edit->GetRadiansOrUndefined());
    PointChanged();
}

void TFrom3Pnt::SpeedButton5Click(TObject*)
{
    // Points 1 and 3 trade both their coordinates and their links, which reverses the order of the
    // range; point 2 stays in place.
    TRangeAddPoint& range = Range();
    const TModelPoint p1 = range.GetRangePoint(0);
    const TModelPoint p3 = range.GetRangePoint(2);
    TCustomGeoPoint* link1 = range.GetRangeLinkToPoint(0);
    TCustomGeoPoint* link3 = range.GetRangeLinkToPoint(2);
    range.SetRangePoint(0, p3);
    range.SetRangePoint(2, p1);
    range.SetRangeLinkToPoint(0, link3);
    range.SetRangeLinkToPoint(2, link1);
    PointChanged();
}

void TFrom3Pnt::TrackedThreePoints(TObject* Sender, TFlatPoint& Pos, bool& Continue)
{
    // The saved handler runs first, so the view's own tracking still happens during the pick.
    if (SavedTracked)
        SavedTracked(Sender, Pos, Continue);
    auto* view = dynamic_cast<TCustomContainer*>(Sender);
    // A count above one means two points are already tracked. This click supplies the third point,
    // and Continue false ends the track.
    if (view && view->GetTrackPointCount() > 1) {
        view->CurrentTrackState().AddPoint() = Pos;
        Continue = false;
    }
}

void TFrom3Pnt::SpeedButton1Click(TObject* Sender)
{
    auto* button = static_cast<TSpeedButton*>(Sender);
    TRangeAddPoint& range = Range();
    if (button->Tag == 0) {
        TCustomContainer* view = GetWorkView();
        // SavedTracked holds the view's handler only while PickOnMap runs and is reset right after
        // it.
        SavedTracked = view ? view->OnTracked : nullptr;
        const std::vector<TModelPoint> points =
            PickOnMap(button, TPickTrack::ThreePoints, PickThreePointsPrompt,
                      [this](TObject* s, TFlatPoint& p, bool& go) { TrackedThreePoints(s, p, go); });
        SavedTracked = nullptr;
        // Only the first three picked points are used; a shorter pick fills only the leading range
        // points.
        for (int i = 0; i < 3 && i < int(points.size()); ++i)
            SetPickedRangePoint(range, i, points[size_t(i)]);
    } else {
        range.SetPosition(PickOnMap(button, TPickTrack::Point, PickPlanPointPrompt)[0]);
    }
    PointChanged();
}

void TFrom3Pnt::OKBtnClick(TObject* Sender)
{
    TAddPointEditor::OKBtnClick(Sender);
    TRangeAddPoint& range = Range();
    const TModelPoint result = range.GetPosition();
    // Each range point moves on with its link, so that a linked point keeps
    // following its book point.
    for (int i = 0; i < 2; ++i) {
        const TModelPoint next = range.GetRangePoint(i + 1);
        TCustomGeoPoint* link = range.GetRangeLinkToPoint(i + 1);
        range.SetRangeLinkToPoint(i, nullptr);
        range.SetRangePoint(i, next);
        range.SetRangeLinkToPoint(i, link);
    }
    // For example, range points A, B, C with result R become B, C, R, with point 3 unlinked.
    range.SetRangeLinkToPoint(2, nullptr);
    range.SetRangePoint(2, result);
    PointChanged();
}

void TFrom3Pnt::DrawMarks(TCanvas& Canvas, TCustomContainer& View)
{
    TRangeAddPoint& range = Range();
    std::vector<TPoint> points;
    std::vector<std::string> labels;
    const char* names[] = {"1", "2", ""};
    for (int i = 0; i < 3; ++i) {
        TPoint d;
        // Only points that are defined and map onto the device are collected, so the indices
        // shift. For example, if point 1 cannot be placed, points[0] is point 2 and its label is
        // "2".
        if (DevicePoint(View, range.GetRangePoint(i), d)) {
            points.push_back(d);
            labels.push_back(names[i]);
        }
    }
    // The polyline is drawn only when point 2 is defined and at least one point was placed. The
    // pen goes back to width 1 before the labels are drawn.
    if (Defined(range.GetRangePoint(1)) && !points.empty()) {
        Canvas.Pen.Width = 3;
        Canvas.MoveTo(points[0].X, points[0].Y);
        for (size_t i = 1; i < points.size(); ++i)
            Canvas.LineTo(points[i].X, points[i].Y);
        Canvas.Pen.Width = 1;
        // "3" is drawn at the end of the last segment only when all three points were placed.
        if (points.size() == 3)
            DrawSegmentLabels(Canvas, points[1], points[2], "", "3");
        if (points.size() >= 2)
            DrawSegmentLabels(Canvas, points[0], points[1], labels[0], labels[1]);
        else
            DrawSegmentLabels(Canvas, points[0], points[0], labels[0], "");
    }
    TPoint result;
    // The result marker is drawn only when the position maps onto the device.
    if (DevicePoint(View, range.GetPosition(), result))
        DrawResultMarker(Canvas, result);
}

void EditPointFrom3Points(uint8_t Kind, TGeodesyAdapter* Adapter, TRangeAddPoint& Point, TPanel* Panel)
{
    // Kind 0 means construction; any other value means resection.
    const TFrom3Kind kind = Kind == 0 ? f3ThreePoints : f3Resection;
    if (Panel) {
        (new TFrom3Pnt(Panel))->Open(kind, Adapter, Point, Panel);
        return;
    }
    // Without a panel the form is destroyed when this function returns, after Open.
    const auto form = std::make_unique<TFrom3Pnt>(nullptr);
    form->Open(kind, Adapter, Point, nullptr);
}
