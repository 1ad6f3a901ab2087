/*
 * Edits an intersection additional point in one form whose notebook holds a page of controls for
 * each intersection kind. Open binds the adapter and the point, shows the kind's page, picture and
 * caption, and then either moves the group boxes into a host panel or sizes the form as a
 * stand-alone dialog. Shared handlers write each edit straight into the point, telling controls
 * apart by Tag (range-point index, side value or measure button), and PointChanged then shows the
 * point again through ShowFields. Pick buttons trace positions and lengths on the work view.
 * DrawMarks paints the segments and the result there, and AddConstructionLines gives the host the
 * lines IntersectionConstructionLines works out for the kind.
 */
#include "editor/additional_points/intersection_editor.h"

#include "containers/custom_container.h"
#include "controls/edits/angle_edit.h"
#include "controls/edits/float_edit.h"
#include "controls/grids/rich_grid.h"
#include "controls/text/text_label.h"
#include "controls/trees/tree_selector.h"
#include "editor/additional_points/add_point_controls.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/window/geodesy_book_form.h"
#include "editor/additional_points/point_selectors.h"
#include "foundation/geometry/line_geometry.h"
#include "foundation/numbers/number_format.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/notebook.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/speed_button.h"
#include "platform/text/text_fit.h"
#include "survey/intersection_add_point.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Intersection kinds as GetIntersectionType returns them; each value is also the kind's Notebook1
// page index and, plus 2, its picture index (polar 0 shows picture 2).
constexpr int KindPolar = 0;
constexpr int KindLinear = 1;
constexpr int KindAngular = 2;
constexpr int KindRange = 3;
constexpr int KindParallel = 4;
constexpr int KindPerpendicularTo = 5;
constexpr int KindPerpendicularFrom = 6;
constexpr int KindCross = 7;

// A model point counts as defined only when neither coordinate is NaN.
bool Defined(const TModelPoint& P) { return !std::isnan(P.X) && !std::isnan(P.Y); }

// The pick and measure buttons: "↔" for the second of two lengths.
TSpeedButton* PlacePickButton(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top,
                              int Tag, const std::string& Hint)
{
    // The caption marks measure buttons of a second length (Tag at or above ptFirstLengthParam2);
    // the Tag is also what SpeedButton1Click dispatches on.
    TSpeedButton* button =
        PlaceButton(Owner, Parent, Name, Left, Top, Tag, Tag >= ptFirstLengthParam2 ? "↔" : "+", Hint);
    button->SetShowHint(true);
    return button;
}

TRadioButton* PlaceChoice(TComponent* Owner, TWinControl* Parent, const std::string& Name,
                          const std::string& Caption, int Left, int Top, int Tag)
{
    // Side choices: Tag holds the side value RadioButtonClick writes into the point's additional
    // parameter (0, 1 or 3).
    auto* button = PlaceControl<TRadioButton>(Owner, Parent, Name, Left, Top, 100, 17);
    button->SetCaption(Caption);
    button->Tag = Tag;
    return button;
}

constexpr const char* MeasureHint = "Измерить расстояние по карте";

} // namespace

// Maps a measure button's Tag to the parameter its measured length goes into: 2 for Param2, 1 for
// Param1, 0 when the tag measures nothing. For example SpeedButton6 (Tag 10, the polar length)
// feeds Param2 and SpeedButton9 (Tag 13, the first range length) feeds Param1.
int MeasuredParam(int Tag)
{
    switch (Tag) {
    case 10:
    case 12:
    case 14:
    case 17: return 2;
    case 11:
    case 13:
    case 15:
    case 16: return 1;
    default: return 0;
    }
}

// Window caption of a kind, indexed like the Kind constants; a kind outside 0 to 7 gets an empty
// caption.
std::string IntersectionCaption(int Kind)
{
    static const char* captions[] = {"Полярная засечка",      "Линейная засечка",         "Прямая угловая засечка",
                                     "Створная засечка",      "Параллельно створу",       "Перпендикуляр в створ",
                                     "Перпендикуляр от створа", "Пересечение двух отрезков"};
    return Kind >= 0 && Kind < 8 ? captions[Kind] : "";
}

// Construction lines for a kind from the range points P and the result R; each line is a start, an
// end and the flag DrawConstructionLine takes. P must hold index 2 for the parallel and both
// perpendicular kinds. The angular, crossing and unknown kinds give no lines.
std::vector<TConstructionLine> IntersectionConstructionLines(int Kind, const std::vector<TModelPoint>& P,
                                                             const TModelPoint& R, int AdditionalParam,
                                                             bool Param1Missing, bool Param2Missing)
{
    switch (Kind) {
    // Polar: one line to the result from the station the side names (0: point 1, anything else:
    // point 2).
    case KindPolar: return {{AdditionalParam == 0 ? P[0] : P[1], R, true}};
    // Linear: the two measured distances, the only lines here whose flag is false.
    case KindLinear: return {{P[0], R, false}, {P[1], R, false}};
    // Range: a missing length drops its half, leaving only the line from the other end; with both
    // lengths the line runs point 1, result, point 2.
    case KindRange:
        if (Param1Missing)
            return {{R, P[0], true}};
        if (Param2Missing)
            return {{P[1], R, true}};
        return {{P[0], R, true}, {R, P[1], true}};
    // Parallel: from the third point along the parallel to the result, plus the perpendicular from
    // the foot of P[2] on the line P[0]P[1] up to P[2].
    case KindParallel: {
        TModelPoint foot;
        ProjectPointToLine(P[0], P[1], P[2], foot);
        return {{P[2], R, true}, {foot, P[2], true}};
    }
    // Perpendicular onto the range: from the third point to the result, and along the range from
    // point 1 to the result.
    case KindPerpendicularTo: return {{P[2], R, true}, {P[0], R, true}};
    // Perpendicular from the range: along it from point 1 to the foot of the result, then along
    // the perpendicular out to the result.
    case KindPerpendicularFrom: {
        TModelPoint foot;
        ProjectPointToLine(P[0], P[1], R, foot);
        return {{P[0], foot, true}, {foot, R, true}};
    }
    default: return {};
    }
}

// Builds the controls of every kind at fixed positions, all pages at once, and wires them to
// shared handlers; which page shows and how the form is laid out is left to Open.
TIntersectionForm::TIntersectionForm(TComponent* AOwner) : TAddPointEditor(AOwner)
{
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetShowHint(true);
    SetClientSize(579, 282);

    GroupBox1 = PlaceControl<TGroupBox>(this, this, "GroupBox1", 8, 4, 380, 80);
    GroupBox1->SetCaption("Точки створа");
    PlaceLabel(this, GroupBox1, "1)  X:", 8, 20, 40);
    // The last PlaceFloat argument is the range-point index EditX1Modify and EditY1Modify read
    // back from the edit's Tag (0 and 1 here, 2 for a third point, 3 for the crossing's fourth);
    // the length edits pass 0, which nothing reads.
    EditX1 = PlaceFloat(this, GroupBox1, "EditX1", 48, 20, 0);
    PlaceLabel(this, GroupBox1, "Y:", 142, 20, 16);
    EditY1 = PlaceFloat(this, GroupBox1, "EditY1", 160, 20, 0);
    TreeSelector1 = PlaceControl<TTreeSelector>(this, GroupBox1, "TreeSelector1", 254, 20, 92, 21);
    PlaceLabel(this, GroupBox1, "2)  X:", 8, 48, 40);
    EditX2 = PlaceFloat(this, GroupBox1, "EditX2", 48, 48, 1);
    PlaceLabel(this, GroupBox1, "Y:", 142, 48, 16);
    EditY2 = PlaceFloat(this, GroupBox1, "EditY2", 160, 48, 1);
    TreeSelector2 = PlaceControl<TTreeSelector>(this, GroupBox1, "TreeSelector2", 254, 48, 92, 21);
    // SpeedButton1 traces both range points. SpeedButton5 looks like a pick button but swaps the
    // points, has its own handler and is not among PickButtons.
    SpeedButton1 = PlacePickButton(this, GroupBox1, "SpeedButton1", 350, 20, ptRangePoints,
                               "Оттрассировать точки створа по карте");
    SpeedButton5 = PlacePickButton(this, GroupBox1, "SpeedButton5", 350, 47, 0, "Поменять местами точки створа");
    SpeedButton5->SetCaption("⇅");

    GroupBox3 = PlaceControl<TGroupBox>(this, this, "GroupBox3", 8, 88, 380, 130);
    GroupBox3->SetCaption("Параметры");
    // One page per kind, added in Kind order, so Notebook1->Page(kind) is always the kind's page.
    Notebook1 = PlaceControl<TNotebook>(this, GroupBox3, "Notebook1", 4, 16, 372, 110);
    for (const char* name : {"Полярная", "Линейная", "Прямая угловая", "Створная", "Параллельно", "Перп-р в створ",
                             "Перп-р от створа", "Точки второго отрезка"})
        Notebook1->AddPage(name);
    const auto page = [this](int Kind) { return Notebook1->Page(Kind); };
    // The parameter rows: a caption, the edit, and its measure button at
    // the right.
    constexpr int captionWidth = 180;
    constexpr int editLeft = 184;
    constexpr int buttonLeft = 346;

    PlaceLabel(this, page(KindPolar), "Угол:", 4, 4, captionWidth);
    PolarAngleEdit = PlaceAngle(this, page(KindPolar), "PolarAngleEdit", editLeft, 4, 120);
    PlaceLabel(this, page(KindPolar), "Расстояние:", 4, 30, captionWidth);
    PolarLengthEdit = PlaceFloat(this, page(KindPolar), "PolarLengthEdit", editLeft, 30, 0);
    SpeedButton6 = PlacePickButton(this, page(KindPolar), "SpeedButton6", buttonLeft, 29, 10, MeasureHint);
    // Polar side: Tag 0 measures from point 1, Tag 1 from point 2.
    RadioButton1 = PlaceChoice(this, page(KindPolar), "RadioButton1", "От точки 1", 4, 60, 0);
    RadioButton2 = PlaceChoice(this, page(KindPolar), "RadioButton2", "От точки 2", 120, 60, 1);

    PlaceLabel(this, page(KindLinear), "Расстояние от точки 1:", 4, 4, captionWidth);
    LinearLength1Edit = PlaceFloat(this, page(KindLinear), "LinearLength1Edit", editLeft, 4, 0);
    SpeedButton7 = PlacePickButton(this, page(KindLinear), "SpeedButton7", buttonLeft, 3, 11, MeasureHint);
    PlaceLabel(this, page(KindLinear), "Расстояние от точки 2:", 4, 30, captionWidth);
    LinearLength2Edit = PlaceFloat(this, page(KindLinear), "LinearLength2Edit", editLeft, 30, 0);
    SpeedButton8 = PlacePickButton(this, page(KindLinear), "SpeedButton8", buttonLeft, 29, 12, MeasureHint);
    // RadioButton8 and RadioButton5 (Tag 3) are hidden when the editor is embedded.
    RadioButton6 = PlaceChoice(this, page(KindLinear), "RadioButton6", "Вправо", 4, 60, 0);
    RadioButton7 = PlaceChoice(this, page(KindLinear), "RadioButton7", "Влево", 120, 60, 1);
    RadioButton8 = PlaceChoice(this, page(KindLinear), "RadioButton8", "Обе", 236, 60, 3);

    PlaceLabel(this, page(KindAngular), "Угол у точки 1:", 4, 4, captionWidth);
    AngleAngle1Edit = PlaceAngle(this, page(KindAngular), "AngleAngle1Edit", editLeft, 4, 120);
    PlaceLabel(this, page(KindAngular), "Угол у точки 2:", 4, 30, captionWidth);
    AngleAngle2Edit = PlaceAngle(this, page(KindAngular), "AngleAngle2Edit", editLeft, 30, 120);

    PlaceLabel(this, page(KindRange), "Расстояние от точки 1:", 4, 4, captionWidth);
    FoldingLehgth1Edit = PlaceFloat(this, page(KindRange), "FoldingLehgth1Edit", editLeft, 4, 0);
    SpeedButton9 = PlacePickButton(this, page(KindRange), "SpeedButton9", buttonLeft, 3, 13, MeasureHint);
    PlaceLabel(this, page(KindRange), "Расстояние от точки 2:", 4, 30, captionWidth);
    FoldingLehgth2Edit = PlaceFloat(this, page(KindRange), "FoldingLehgth2Edit", editLeft, 30, 0);
    SpeedButton10 = PlacePickButton(this, page(KindRange), "SpeedButton10", buttonLeft, 29, 14, MeasureHint);

    PlaceLabel(this, page(KindParallel), "Из точки:", 4, 4, 70);
    PlaceLabel(this, page(KindParallel), "X:", 4, 28, 16);
    ParallelXEdit = PlaceFloat(this, page(KindParallel), "ParallelXEdit", 22, 28, 2);
    PlaceLabel(this, page(KindParallel), "Y:", 114, 28, 16);
    ParallelYEdit = PlaceFloat(this, page(KindParallel), "ParallelYEdit", 132, 28, 2);
    TreeSelector5 = PlaceControl<TTreeSelector>(this, page(KindParallel), "TreeSelector5", 226, 28, 116, 21);
    SpeedButton2 = PlacePickButton(this, page(KindParallel), "SpeedButton2", buttonLeft, 27, ptThirdPoint,
                               "Указать точку по карте");
    PlaceLabel(this, page(KindParallel), "Длина:", 4, 60, captionWidth);
    ParallelLengthEdit = PlaceFloat(this, page(KindParallel), "ParallelLengthEdit", editLeft, 60, 0);
    SpeedButton11 = PlacePickButton(this, page(KindParallel), "SpeedButton11", buttonLeft, 59, 15, MeasureHint);

    PlaceLabel(this, page(KindPerpendicularTo), "Из точки:     X:", 4, 4, 100);
    PerpendicularToXEdit = PlaceFloat(this, page(KindPerpendicularTo), "PerpendicularToXEdit", 104, 4, 2);
    PlaceLabel(this, page(KindPerpendicularTo), "Y:", 196, 4, 16);
    PerpendicularToYEdit = PlaceFloat(this, page(KindPerpendicularTo), "PerpendicularToYEdit", 214, 4, 2);
    TreeSelector3 = PlaceControl<TTreeSelector>(this, page(KindPerpendicularTo), "TreeSelector3", 104, 30, 198, 21);
    SpeedButton3 = PlacePickButton(this, page(KindPerpendicularTo), "SpeedButton3", buttonLeft, 3, ptThirdPoint,
                               "Указать точку по карте");

    PlaceLabel(this, page(KindPerpendicularFrom), "Расстояние от точки 1:", 4, 4, captionWidth);
    PerpendicularFromLength1Edit =
        PlaceFloat(this, page(KindPerpendicularFrom), "PerpendicularFromLength1Edit", editLeft, 4, 0);
    SpeedButton12 = PlacePickButton(this, page(KindPerpendicularFrom), "SpeedButton12", buttonLeft, 3, 16, MeasureHint);
    PlaceLabel(this, page(KindPerpendicularFrom), "Расстояние от створа:", 4, 30, captionWidth);
    PerpendicularFromLength2Edit =
        PlaceFloat(this, page(KindPerpendicularFrom), "PerpendicularFromLength2Edit", editLeft, 30, 0);
    SpeedButton13 = PlacePickButton(this, page(KindPerpendicularFrom), "SpeedButton13", buttonLeft, 29, 17, MeasureHint);
    RadioButton3 = PlaceChoice(this, page(KindPerpendicularFrom), "RadioButton3", "Вправо", 4, 60, 0);
    RadioButton4 = PlaceChoice(this, page(KindPerpendicularFrom), "RadioButton4", "Влево", 120, 60, 1);
    RadioButton5 = PlaceChoice(this, page(KindPerpendicularFrom), "RadioButton5", "Оба", 236, 60, 3);

    // Crossing: the second segment's points are range points 2 and 3, so their edits carry Tags 2
    // and 3.
    PlaceLabel(this, page(KindCross), "3)  X:", 4, 4, 40);
    CrossX3Edit = PlaceFloat(this, page(KindCross), "CrossX3Edit", 44, 4, 2);
    PlaceLabel(this, page(KindCross), "Y:", 138, 4, 16);
    CrossY3Edit = PlaceFloat(this, page(KindCross), "CrossY3Edit", 156, 4, 2);
    TreeSelector4 = PlaceControl<TTreeSelector>(this, page(KindCross), "TreeSelector4", 250, 4, 92, 21);
    PlaceLabel(this, page(KindCross), "4)  X:", 4, 32, 40);
    CrossX4Edit = PlaceFloat(this, page(KindCross), "CrossX4Edit", 44, 32, 3);
    PlaceLabel(this, page(KindCross), "Y:", 138, 32, 16);
    CrossY4Edit = PlaceFloat(this, page(KindCross), "CrossY4Edit", 156, 32, 3);
    TreeSelector6 = PlaceControl<TTreeSelector>(this, page(KindCross), "TreeSelector6", 250, 32, 92, 21);
    SpeedButton4 = PlacePickButton(this, page(KindCross), "SpeedButton4", buttonLeft, 3, ptSecondSegment,
                               "Оттрассировать точки второго отрезка по карте");

    GroupBox4 = PlaceControl<TGroupBox>(this, this, "GroupBox4", 8, 222, 380, 52);
    GroupBox4->SetCaption("Результат");
    XResLabel = PlaceControl<TTextLabel>(this, GroupBox4, "XResLabel", 10, 22, 150, 18);
    YResLabel = PlaceControl<TTextLabel>(this, GroupBox4, "YResLabel", 170, 22, 150, 18);
    // SpeedButton14 (ptResult) picks the result position itself instead of deriving it.
    SpeedButton14 = PlacePickButton(this, GroupBox4, "SpeedButton14", 350, 19, ptResult, "Указать точку на плане");

    // Panel1 holds the kind picture; Panel receives the adapter's dialog controls in the
    // stand-alone dialog.
    Panel1 = PlaceControl<TPanel>(this, this, "Panel1", 396, 4, 175, 136);
    Panel1->SetBevelOuter(bvNone);
    Image = PlaceControl<TImage>(this, Panel1, "Image", 0, 0, 175, 136);
    Image->SetAlign(alClient);
    Image->SetCenter(true);
    Image->SetProportional(true);
    Image->SetStretch(true);
    Panel = PlaceControl<TPanel>(this, this, "Panel", 396, 144, 175, 40);
    Panel->SetBevelOuter(bvNone);

    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 396, 188, 86, 25);
    OKBtn->SetCaption("Продолжить");
    OKBtn->Default = true;
    Button1 = PlaceControl<TButton>(this, this, "Button1", 486, 188, 86, 25);
    Button1->SetCaption("Закончить");
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 486, 249, 86, 25);
    CancelBtn->SetCaption("Отмена");
    // CancelBtn closes the modal dialog with mrCancel and, being Cancel, answers the Esc key.
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;

    OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    // All thirteen pick and measure buttons share SpeedButton1Click, which tells them apart by
    // Tag.
    for (TSpeedButton* button : PickButtons())
        button->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
    // The X and Y edits of every point share one handler each; the edit's Tag says which range
    // point they write.
    for (TFloatEdit* edit : {EditX1, EditX2, ParallelXEdit, PerpendicularToXEdit, CrossX3Edit, CrossX4Edit})
        edit->OnModify = [this](TObject* s, TModifyReason r) { EditX1Modify(s, r); };
    for (TFloatEdit* edit : {EditY1, EditY2, ParallelYEdit, PerpendicularToYEdit, CrossY3Edit, CrossY4Edit})
        edit->OnModify = [this](TObject* s, TModifyReason r) { EditY1Modify(s, r); };
    // The list an edit is in decides Param1 or Param2, whatever its page: the polar angle is
    // Param1 and the polar length Param2.
    for (TCustomComplexEdit* edit : std::initializer_list<TCustomComplexEdit*>{
             PolarAngleEdit, LinearLength1Edit, AngleAngle1Edit, FoldingLehgth1Edit, ParallelLengthEdit,
             PerpendicularFromLength1Edit})
        edit->OnModify = [this](TObject* s, TModifyReason r) { Param1Modify(s, r); };
    for (TCustomComplexEdit* edit : std::initializer_list<TCustomComplexEdit*>{
             PolarLengthEdit, LinearLength2Edit, AngleAngle2Edit, FoldingLehgth2Edit, PerpendicularFromLength2Edit})
        edit->OnModify = [this](TObject* s, TModifyReason r) { Param2Modify(s, r); };
    for (TRadioButton* button : {RadioButton1, RadioButton2, RadioButton6, RadioButton7, RadioButton8, RadioButton3,
                                 RadioButton4, RadioButton5})
        button->OnClick = [this](TObject* s) { RadioButtonClick(s); };
    // Tags follow Selectors() order: TreeSelector1 and 2 link range points 0 and 1, TreeSelector5,
    // 3 and 4 link point 2, and TreeSelector6 links point 3.
    const std::array<int, 6> tags{0, 1, 2, 2, 2, 3};
    for (size_t i = 0; i < Selectors().size(); ++i)
        SetupSelector(Selectors()[i], tags[i]);
    // Coordinate edits first grow to hold a whole coordinate, then the form grows its controls to
    // fit their texts.
    GrowToHoldCoordinates({EditX1, EditY1, EditX2, EditY2, ParallelXEdit, ParallelYEdit, PerpendicularToXEdit,
                           PerpendicularToYEdit, CrossX3Edit, CrossY3Edit, CrossX4Edit, CrossY4Edit});
    GrowAllToFitText(*this);
}

// Same order as the tags the constructor gives; Open sorts them by Parent when embedding.
std::array<TTreeSelector*, 6> TIntersectionForm::Selectors() const
{
    return {TreeSelector1, TreeSelector2, TreeSelector5, TreeSelector3, TreeSelector4, TreeSelector6};
}

// Excludes SpeedButton5, the swap button.
std::vector<TSpeedButton*> TIntersectionForm::PickButtons() const
{
    return {SpeedButton1,  SpeedButton2,  SpeedButton3,  SpeedButton4,  SpeedButton6,  SpeedButton7,
            SpeedButton8,  SpeedButton9,  SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton13,
            SpeedButton14};
}

// Open sets Point from a TIntersectionAddPoint, so this cast holds only after Open.
TIntersectionAddPoint& TIntersectionForm::Intersection() const { return static_cast<TIntersectionAddPoint&>(*Point); }

// The kind chooses the notebook page, the picture, the caption and the fields ShowFields fills.
int TIntersectionForm::Kind() const { return Intersection().GetIntersectionType(); }

// Binds the editor to a point and lays it out for its kind: embedded when AParent is given, else a
// stand-alone dialog. It ends in FinishOpening, which in the dialog case runs the form modally.
void TIntersectionForm::Open(TGeodesyAdapter* AAdapter, TIntersectionAddPoint& APoint, TPanel* AParent)
{
    Adapter = AAdapter;
    Point = &APoint;
    const int kind = Kind();
    // Picture index is kind plus 2, e.g. KindRange 3 shows picture 5; for polar and linear kinds
    // RadioButtonClick below switches to the picture of the side.
    ShowPicture(uint8_t(kind + 2), false);
    // Every float edit on every page shows DefaultNumberPrecision decimals.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* edit = dynamic_cast<TFloatEdit*>(Components(i)))
            edit->SetDigits(DefaultNumberPrecision);
    Notebook1->SetPageIndex(kind);
    if (AParent) {
        // Only the selectors the kind shows (those of the other pages would
        // widen the boxes for nothing), its page's first: a page does not
        // follow the width of a box widened before it, while the range
        // points' selectors find the room their page's selectors made.
        std::vector<TTreeSelector*> shown;
        for (const TWinControl* parent : std::initializer_list<const TWinControl*>{Notebook1->Page(kind), GroupBox1})
            for (TTreeSelector* selector : Selectors())
                if (selector->Parent() == parent)
                    shown.push_back(selector);
        FitSelectorsToNames(shown, *AParent);
        // Only the boxes and the picture panel move; the buttons and Panel stay on the hidden
        // form.
        Embed(AParent, {GroupBox1, GroupBox3, GroupBox4, Panel1});
        // The Tag 3 choices are hidden, and the remaining side buttons move 8 pixels down.
        RadioButton8->Hide();
        RadioButton5->Hide();
        for (TRadioButton* button : {RadioButton6, RadioButton7, RadioButton3, RadioButton4})
            button->SetTop(button->Top() + 8);
    } else {
        // Stand-alone only: the adapter adds its controls to Panel, its flag false for the angular
        // and crossing kinds.
        if (Adapter)
            Adapter->AddDialogControls(Panel, kind != KindAngular && kind != KindCross);
        // The dialog has no base-point selectors; base points are typed or picked.
        for (TTreeSelector* selector : Selectors())
            selector->Hide();
        // The boxes stretch with the form and the right-hand column follows its right edge, so the
        // width change below carries them along.
        for (TControl* box : {static_cast<TControl*>(GroupBox1), static_cast<TControl*>(GroupBox3),
                              static_cast<TControl*>(GroupBox4)})
            box->SetAnchors(akLeft | akTop | akRight);
        Panel1->SetAnchors(akTop | akRight);
        for (TControl* control : std::initializer_list<TControl*>{Panel, OKBtn, Button1, CancelBtn, SpeedButton1,
                                                                  SpeedButton5, SpeedButton14})
            control->SetAnchors(akTop | akRight);
        Notebook1->SetAnchors(akLeft | akTop | akRight);
        // The width follows the widest control of the kind's page.
        int right = 0;
        // Pick buttons and selectors are left out because FormShow places the buttons and the
        // selectors are hidden.
        TWinControl* shown = Notebook1->Page(kind);
        for (int i = 0; i < shown->ControlCount(); ++i) {
            TControl* control = shown->Controls(i);
            if (!dynamic_cast<TSpeedButton*>(control) && !dynamic_cast<TTreeSelector*>(control))
                right = std::max(right, control->Left() + control->Width());
        }
        // The form changes by the widest right edge plus one button width plus 12, less the
        // notebook's width, so the notebook ends that much wide: a field ending at 304 with a
        // 23-pixel button gives a 339-pixel notebook.
        SetWidth(Width() + right + SpeedButton6->Width() - Notebook1->Width() + 12);
        OnShow = [this](TObject* s) { FormShow(s); };
    }
    // Hidden for the parallel, perpendicular-to and crossing kinds.
    SpeedButton14->SetVisible(kind != KindParallel && kind != KindPerpendicularTo && kind != KindCross);
    ShowPoint();
    SetCaption(IntersectionCaption(kind));
    if (kind == KindCross) {
        GroupBox1->SetCaption("Точки первого отрезка:");
        GroupBox3->SetCaption("Точки второго отрезка:");
        SpeedButton5->Hide();
    }
    // From here the work view paints DrawMarks; pick buttons stay enabled only while a work view
    // exists.
    InstallPlanHook();
    EnablePickButtons(PickButtons());
    // With no sender the point keeps its side; the call only shows that side's picture for the
    // polar and linear kinds.
    RadioButtonClick(nullptr);
    // Stand-alone from the book window's start-points grid, the dialog keeps one button: Button1,
    // captioned OK, which still runs OKBtnClick before closing.
    if (TGeodesyBookForm* window = BookWindow();
        !AParent && window && window->ActiveControl() == window->StartPointsGrid) {
        OKBtn->Hide();
        Button1->SetCaption("OK");
    }
    FinishOpening(AParent != nullptr);
}

// Page pick buttons are not anchored, so Open's width change leaves them where they were while the
// right-anchored SpeedButton1 moves; setting them to SpeedButton1's left less the notebook's left
// lines them up with it again.
void TIntersectionForm::FormShow(TObject*)
{
    // Stand-alone, the pick buttons of every page stand in one column.
    const int left = SpeedButton1->Left() - Notebook1->Left();
    for (TSpeedButton* button : PickButtons())
        if (button->Parent() != GroupBox1 && button->Parent() != GroupBox4)
            button->SetLeft(left);
}

// Fills range points 0 and 1 and their links for every kind, then only the current kind's fields;
// Init* makes the shown values the committed ones, so showing them reports no edit.
void TIntersectionForm::ShowFields()
{
    TIntersectionAddPoint& point = Intersection();
    const auto showRange = [&](int Index, TFloatEdit* X, TFloatEdit* Y) {
        const TModelPoint p = point.GetRangePoint(Index);
        X->InitValue(p.X);
        Y->InitValue(p.Y);
    };
    showRange(0, EditX1, EditY1);
    showRange(1, EditX2, EditY2);
    ShowLinkedPoint(*TreeSelector1, point.GetRangeLinkToPoint(0));
    ShowLinkedPoint(*TreeSelector2, point.GetRangeLinkToPoint(1));
    const int kind = Kind();
    const uint8_t side = point.GetAdditionalParam();
    // Two-sided kinds: side 0 checks the right-hand choice, 1 the left-hand one; any other side
    // leaves both unchecked.
    const auto showSides = [&](TRadioButton* Right, TRadioButton* Left) {
        Right->SetChecked(side == 0);
        Left->SetChecked(side == 1);
    };
    switch (kind) {
    case KindPolar:
        PolarAngleEdit->InitRadians(point.Param1);
        PolarLengthEdit->InitValue(point.Param2);
        (side != 0 ? RadioButton2 : RadioButton1)->SetChecked(true);
        break;
    case KindLinear:
        LinearLength1Edit->InitValue(point.Param1);
        LinearLength2Edit->InitValue(point.Param2);
        showSides(RadioButton6, RadioButton7);
        break;
    case KindAngular:
        AngleAngle1Edit->InitRadians(point.Param1);
        AngleAngle2Edit->InitRadians(point.Param2);
        break;
    case KindRange:
        FoldingLehgth1Edit->InitValue(point.Param1);
        FoldingLehgth2Edit->InitValue(point.Param2);
        break;
    case KindParallel:
        showRange(2, ParallelXEdit, ParallelYEdit);
        ShowLinkedPoint(*TreeSelector5, point.GetRangeLinkToPoint(2));
        ParallelLengthEdit->InitValue(point.Param1);
        break;
    case KindPerpendicularTo:
        showRange(2, PerpendicularToXEdit, PerpendicularToYEdit);
        ShowLinkedPoint(*TreeSelector3, point.GetRangeLinkToPoint(2));
        break;
    case KindPerpendicularFrom:
        PerpendicularFromLength1Edit->InitValue(point.Param1);
        PerpendicularFromLength2Edit->InitValue(point.Param2);
        showSides(RadioButton3, RadioButton4);
        break;
    case KindCross:
        showRange(2, CrossX3Edit, CrossY3Edit);
        showRange(3, CrossX4Edit, CrossY4Edit);
        ShowLinkedPoint(*TreeSelector4, point.GetRangeLinkToPoint(2));
        ShowLinkedPoint(*TreeSelector6, point.GetRangeLinkToPoint(3));
        break;
    default: break;
    }
    // The result can be picked only with a work view and both range points defined.
    SpeedButton14->SetEnabled(GetWorkView() && Defined(point.GetRangePoint(0)) && Defined(point.GetRangePoint(1)));
}

// Angle edits give radians or their undefined value; every other parameter edit is a TFloatEdit,
// which gives NaN when it holds no number.
double TIntersectionForm::ParamValue(TObject* Edit)
{
    if (auto* angle = dynamic_cast<TAngleEdit*>(Edit))
        return angle->GetRadiansOrUndefined();
    return static_cast<TFloatEdit*>(Edit)->GetValueOrNaN();
}

// Writes the edit's value as Param1; PointChanged then marks the book modified and shows the point
// again.
void TIntersectionForm::Param1Modify(TObject* Sender, TModifyReason)
{
    Intersection().SetParam1(ParamValue(Sender));
    PointChanged();
}

void TIntersectionForm::Param2Modify(TObject* Sender, TModifyReason)
{
    Intersection().SetParam2(ParamValue(Sender));
    PointChanged();
}

void TIntersectionForm::EditX1Modify(TObject* Sender, TModifyReason)
{
    // Tag is the range-point index; SetRangeCoordinate keeps that point's Y and drops its link.
    auto* edit = static_cast<TFloatEdit*>(Sender);
    SetRangeCoordinate(Intersection(), int(edit->Tag), true, edit->GetValueOrNaN());
}

void TIntersectionForm::EditY1Modify(TObject* Sender, TModifyReason)
{
    auto* edit = static_cast<TFloatEdit*>(Sender);
    SetRangeCoordinate(Intersection(), int(edit->Tag), false, edit->GetValueOrNaN());
}

void TIntersectionForm::RadioButtonClick(TObject* Sender)
{
    TIntersectionAddPoint& point = Intersection();
    // Showing the point checks the button of its side, which clicks it:
    // only a click that changes the side is an edit.
    const int side = Sender ? int(static_cast<TComponent*>(Sender)->Tag) : point.GetAdditionalParam();
    if (side != point.GetAdditionalParam()) {
        point.SetAdditionalParam(side);
        PointChanged();
    }
    // The polar and linear kinds show the alternative picture when the side is 0.
    if (Kind() == KindPolar)
        ShowPicture(2, point.GetAdditionalParam() == 0);
    else if (Kind() == KindLinear)
        ShowPicture(3, point.GetAdditionalParam() == 0);
}

// Swaps range points 1 and 2 together with their links; copies are taken first because each setter
// overwrites its slot.
void TIntersectionForm::SpeedButton5Click(TObject*)
{
    TIntersectionAddPoint& point = Intersection();
    const TModelPoint p1 = point.GetRangePoint(0);
    const TModelPoint p2 = point.GetRangePoint(1);
    TCustomGeoPoint* link1 = point.GetRangeLinkToPoint(0);
    TCustomGeoPoint* link2 = point.GetRangeLinkToPoint(1);
    point.SetRangePoint(0, p2);
    point.SetRangePoint(1, p1);
    point.SetRangeLinkToPoint(0, link2);
    point.SetRangeLinkToPoint(1, link1);
    PointChanged();
}

// One handler for every pick and measure button, dispatched on Tag. Each branch writes the pick
// into the point, and PointChanged then shows it and repaints the view.
void TIntersectionForm::SpeedButton1Click(TObject* Sender)
{
    auto* button = static_cast<TSpeedButton*>(Sender);
    TIntersectionAddPoint& point = Intersection();
    const int tag = int(button->Tag);
    if (tag == ptRangePoints || tag == ptSecondSegment) {
        const std::vector<TModelPoint> points = PickOnMap(button, TPickTrack::Segment, PickRangePrompt);
        // A segment pick gives its two ends; ptSecondSegment writes range points 2 and 3 instead
        // of 0 and 1.
        const int first = tag == ptRangePoints ? 0 : 2;
        SetPickedRangePoint(point, first, points[0]);
        SetPickedRangePoint(point, first + 1, points[1]);
        // A traced range is split in halves.
        if (tag == ptRangePoints && Kind() == KindRange) {
            const TModelPoint a = point.GetRangePoint(0);
            const TModelPoint b = point.GetRangePoint(1);
            // E.g. ends (0,0) and (30,40): length 50, so Param1 becomes 25; Param2 is left as it
            // was.
            point.SetParam1(std::hypot(b.X - a.X, b.Y - a.Y) / 2);
        }
    } else if (tag == ptResult) {
        // The result position is set directly, not through the parameters.
        point.SetPosition(PickOnMap(button, TPickTrack::Point, PickPointPrompt)[0]);
    } else if (tag == ptThirdPoint) {
        SetPickedRangePoint(point, 2, PickOnMap(button, TPickTrack::Point, PickPointPrompt)[0]);
    } else if (const int param = MeasuredParam(tag); param > 0) {
        const std::vector<TModelPoint> points = PickOnMap(button, TPickTrack::Segment, PickLengthPrompt);
        const double length = std::hypot(points[1].X - points[0].X, points[1].Y - points[0].Y);
        if (param == 1)
            point.SetParam1(length);
        else
            point.SetParam2(length);
    }
    PointChanged();
}

// Marks in device pixels: segment 1–2 with labels, for the crossing also segment 3–4, a small
// circle at the third point for the parallel and perpendicular-to kinds, and a cross with a circle
// at the result. A mark whose points are not defined is skipped.
void TIntersectionForm::DrawMarks(TCanvas& Canvas, TCustomContainer& View)
{
    TIntersectionAddPoint& point = Intersection();
    const int kind = Kind();
    TPoint a, b;
    if (DevicePoint(View, point.GetRangePoint(0), a) && DevicePoint(View, point.GetRangePoint(1), b)) {
        DrawConstruction(Canvas, a, b);
        DrawSegmentLabels(Canvas, a, b, "1", "2");
    }
    if (kind == KindCross && DevicePoint(View, point.GetRangePoint(2), a) &&
        DevicePoint(View, point.GetRangePoint(3), b)) {
        DrawConstruction(Canvas, a, b);
        DrawSegmentLabels(Canvas, a, b, "3", "4");
    }
    if ((kind == KindParallel || kind == KindPerpendicularTo) && DevicePoint(View, point.GetRangePoint(2), a))
        Canvas.Ellipse(a.X - 2, a.Y - 2, a.X + 3, a.Y + 3);
    // The view still paints when the result cannot be worked out.
    try {
        // GetPosition works out the result and may throw; the cross is two diagonals about the
        // point with a circle at its centre.
        if (DevicePoint(View, point.GetPosition(), a)) {
            Canvas.MoveTo(a.X - 3, a.Y - 3);
            Canvas.LineTo(a.X + 4, a.Y + 4);
            Canvas.MoveTo(a.X + 3, a.Y - 3);
            Canvas.LineTo(a.X - 4, a.Y + 4);
            Canvas.Ellipse(a.X - 2, a.Y - 2, a.X + 3, a.Y + 3);
        }
    } catch (const Exception&) {
    }
}

// Collects every range point and lets IntersectionConstructionLines choose the lines. A range
// length counts as missing when its edit is empty or negative; both edits are read for every kind,
// but only the range kind uses them.
void TIntersectionForm::AddConstructionLines()
{
    TIntersectionAddPoint& point = Intersection();
    std::vector<TModelPoint> range;
    for (int i = 0; i < point.RangePointCount(); ++i)
        range.push_back(point.GetRangePoint(i));
    const auto missing = [](TFloatEdit* edit) {
        const double value = edit->GetValueOrNaN();
        return std::isnan(value) || value < 0;
    };
    for (const TConstructionLine& line :
         IntersectionConstructionLines(Kind(), range, point.GetPosition(), point.GetAdditionalParam(),
                                       missing(FoldingLehgth1Edit), missing(FoldingLehgth2Edit)))
        Adapter->DrawConstructionLine(line.A, line.B, line.Flag);
}

// Embedded, the form is owned by Panel and lives on with it; stand-alone, it is owned here and
// destroyed once Open, and with it the modal dialog, has returned.
void EditIntersectionPoint(TGeodesyAdapter* Adapter, TIntersectionAddPoint& Point, TPanel* Panel)
{
    if (Panel) {
        auto* form = new TIntersectionForm(Panel);
        form->Open(Adapter, Point, Panel);
        return;
    }
    const auto form = std::make_unique<TIntersectionForm>(nullptr);
    form->Open(Adapter, Point, nullptr);
}
