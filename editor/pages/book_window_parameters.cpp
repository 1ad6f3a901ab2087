// The page "Параметры хода": filled from the current traverse, and its
// edits written back into the traverse; the window's common change handler
// of parameter edits.

#include "editor/window/geodesy_book_form.h"

#include "controls/edits/angle_edit.h"
#include "controls/colours/color_selector.h"
#include "controls/edits/date_time_edit.h"
#include "controls/edits/float_edit.h"
#include "controls/edits/integer_edit.h"
#include "controls/images/kelvo_image_indices.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/grids/rich_grid.h"
#include "foundation/menu_verbs.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/scroll_box.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "platform/text/text_fit.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Raises a flag for the life of the scope; lowered also on an exception.
class TFlagScope {
public:
    // The constructor sets the flag, and the destructor always clears it, even when the flag was
    // already set before the scope began.
    explicit TFlagScope(bool& Flag) : flag_(Flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};

bool EndSideShown(FieldTraverseConstants Type)
{
    // The end points grid is shown only for opened traverses and traverses without adjoining
    // angles.
    return Type == FieldTraverseOpened || Type == FieldTraverseWithoutAdjoining;
}

bool AimingChoiceEnabled(FieldTraverseConstants Type)
{
    // The aiming choice is enabled for opened, closed and hanging traverses only.
    return Type == FieldTraverseOpened || Type == FieldTraverseClosed || Type == FieldTraverseHanging;
}

} // namespace

void TGeodesyBookForm::ShowFieldTraverse(int Index)
{
    // The grids are reset on every call, including for an invalid index, which empties the
    // stations grid.
    StartPointsGrid->SetRowCount(2);
    EndPointsGrid->SetRowCount(2);
    SetupGridColumns(StationColumnLayouts, *PointsRichGrid, StationColumns, StationNumberTexts());
    const bool valid = GeodesyBook && Index >= 0 && Index < GeodesyBook->GetFieldTraverseCount();
    if (!valid)
        PointsRichGrid->SetRowCount(0);
    else
        UpdateStationGrids(GeodesyBook->GetFieldTraverse(Index), true);

    // The page's controls and tabs follow the active traverse, which may be a different one from
    // Index.
    const bool current = GetActiveFieldTraverse() != nullptr;
    EnableChildren(ScrollBox, current, false);
    // Qt repaints once after the event anyway, so the tabs need no lock.
    for (int i = 0; i < PageControl->PageCount(); ++i)
        PageControl->Pages(i)->SetTabVisible(current);
    if (!valid)
        return;

    TFieldTraverse& traverse = *GeodesyBook->GetFieldTraverse(Index);
    // While the controls are filled, FillingPage is set, so ParameterChange does not mark the
    // book. It is cleared on return or on an exception.
    TFlagScope filling(FillingPage);
    NameEdit->SetText(traverse.Name);
    TimeEdit->SetDateTime(traverse.Date);
    // Item 1 means left angles, from-zenith vertical angles, and directional-angle aiming. Item 0
    // means the opposite choice in each group.
    LeftRightAnglesRadioGroup->SetItemIndex(traverse.AnglesAreLeft ? 1 : 0);
    VertAnglesRadioGroup->SetItemIndex(traverse.GetVertAnglesAreFromZenith() ? 1 : 0);
    AimingRadioGroup->SetItemIndex(traverse.IsAimingDirAngle ? 1 : 0);
    const FieldTraverseConstants type = traverse.GetFieldTraverseType();
    AimingRadioGroup->SetEnabled(AimingChoiceEnabled(type));
    CorrectLenEdit->InitValue(traverse.LengthCorrection);
    CorrHorAngleEdit->InitRadians(traverse.HorzAngleCorrection);
    CorrVertAngleEdit->InitRadians(traverse.VertAngleCorrection);
    AngleLimitEdit->InitValue(traverse.AngleDiscrepancyLimit);
    LenLimitEdit->InitValue(traverse.LengthDiscrepancyLimit);
    ZLimitEdit->InitValue(traverse.HeightDiscrepancyLimit);
    // The traverse type, from 0 to 4, indexes these buttons. Their order matches the Tag each
    // button gets in CreateParametersPage, so the button that is pressed is the type that is
    // written back.
    const std::array<TToolButton*, 5> typeButtons{ToolButton49, ToolButton50, ToolButton51, ToolButton52,
                                                  ToolButton53};
    typeButtons[size_t(type)]->SetDown(true);
    ColorSelector->SetColor(traverse.Color);
    LineWidthEdit->SetValue(traverse.LineWidth);
    FixedXYZCheckBox->SetChecked(traverse.FixedXYZ);
    EndPointsGrid->SetVisible(EndSideShown(type));
    StartPointsGridColumnResized(StartPointsGrid, 0);
}

// The book is marked, the active traverse is recalculated from its begin point, and the page is
// refilled from the list's selected index, which also resets the controls to the recalculated
// values.
void TGeodesyBookForm::RecalculateActiveTraverse()
{
    SetModified(true);
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (traverse != nullptr)
        traverse->Recalculate(traverse->BeginPoint.get());
    ShowFieldTraverse(FieldTraverseList->ItemIndex());
    DataChanged();
}

namespace {

// A parameter edit of the page: writes the control's value into the current
// traverse, then recalculates; nothing without a current traverse.
template <class F>
void ChangeParameter(TGeodesyBookForm& Form, F&& Write)
{
    TFieldTraverse* traverse = Form.GetActiveFieldTraverse();
    if (traverse == nullptr)
        return;
    Write(*traverse);
    Form.RecalculateActiveTraverse();
    Form.SetModified(true);
}

} // namespace

void TGeodesyBookForm::LeftRightAnglesRadioGroupClick(TObject*)
{
    // Item 1 means left angles.
    ChangeParameter(*this, [&](TFieldTraverse& t) { t.AnglesAreLeft = LeftRightAnglesRadioGroup->ItemIndex() == 1; });
}

// The Tag is used as a re-entry counter. The refill inside ChangeParameter sets the group's item
// index again, and a click raised by that would otherwise recurse. The try/catch lowers the
// counter on an exception as well.
void TGeodesyBookForm::VertAnglesRadioGroupClick(TObject*)
{
    // Refilling the page after the change sets the group again.
    if (VertAnglesRadioGroup->Tag > 0)
        return;
    ++VertAnglesRadioGroup->Tag;
    try {
        ChangeParameter(*this, [&](TFieldTraverse& t) {
            t.SetVertAnglesAreFromZenith(VertAnglesRadioGroup->ItemIndex() == 1);
        });
    } catch (...) {
        --VertAnglesRadioGroup->Tag;
        throw;
    }
    --VertAnglesRadioGroup->Tag;
}

void TGeodesyBookForm::AimingRadioGroupClick(TObject*)
{
    ChangeParameter(*this, [&](TFieldTraverse& t) { t.IsAimingDirAngle = AimingRadioGroup->ItemIndex() == 1; });
}

void TGeodesyBookForm::CorrectLenEditModify(TObject*, TModifyReason)
{
    // Each of the edits below writes a single traverse field.
    ChangeParameter(*this, [&](TFieldTraverse& t) { t.LengthCorrection = double(CorrectLenEdit->Value()); });
}

void TGeodesyBookForm::CorrHorAngleEditModify(TObject*, TModifyReason)
{
    // Angle corrections are stored in radians.
    ChangeParameter(*this, [&](TFieldTraverse& t) { t.HorzAngleCorrection = double(CorrHorAngleEdit->GetRadians()); });
}

void TGeodesyBookForm::CorrVertAngleEditModify(TObject*, TModifyReason)
{
    ChangeParameter(*this, [&](TFieldTraverse& t) { t.VertAngleCorrection = double(CorrVertAngleEdit->GetRadians()); });
}

void TGeodesyBookForm::AngleLimitEditModify(TObject*, TModifyReason)
{
    ChangeParameter(*this, [&](TFieldTraverse& t) { t.AngleDiscrepancyLimit = double(AngleLimitEdit->Value()); });
}

void TGeodesyBookForm::LenLimitEditModify(TObject*, TModifyReason)
{
    ChangeParameter(*this, [&](TFieldTraverse& t) { t.LengthDiscrepancyLimit = double(LenLimitEdit->Value()); });
}

void TGeodesyBookForm::ZLimitEditModify(TObject*, TModifyReason)
{
    ChangeParameter(*this, [&](TFieldTraverse& t) { t.HeightDiscrepancyLimit = double(ZLimitEdit->Value()); });
}

void TGeodesyBookForm::ToolButton50Click(TObject* Sender)
{
    // All five type buttons share this handler, and each button's Tag holds the type, from 0 to 4.
    const int type = int(static_cast<TToolButton*>(Sender)->Tag);
    ChangeParameter(*this, [&](TFieldTraverse& t) { t.SetFieldTraverseType(type); });
}

// The colour, line width and coordinates-only controls also report the
// values the page filling gives them when another traverse or book is shown:
// like the name and the date, they change the traverse, and mark the book,
// only when the value differs from the traverse's own.

void TGeodesyBookForm::ColorSelectorChange(TObject*)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (traverse && ColorSelector->Color() != traverse->Color) {
        traverse->Color = ColorSelector->Color();
        SetModified(true);
        DataChanged();
    }
}

void TGeodesyBookForm::LineWidthEditChange(TObject*)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (traverse && LineWidthEdit->Value() != traverse->LineWidth) {
        traverse->LineWidth = LineWidthEdit->Value();
        SetModified(true);
        DataChanged();
    }
}

void TGeodesyBookForm::NameEditChange(TObject*)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse)
        return;
    if (NameEdit->Text() != traverse->Name) {
        traverse->Name = NameEdit->Text();
        SetModified(true);
    }
    // The traverse list shows the edit's text even when the name is unchanged.
    FieldTraverseList->SetItem(FieldTraverseList->ItemIndex(), NameEdit->Text());
}

void TGeodesyBookForm::TimeEditChange(TObject*)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (traverse && TimeEdit->GetDateTime() != traverse->Date) {
        traverse->Date = TimeEdit->GetDateTime();
        SetModified(true);
    }
}

void TGeodesyBookForm::FixedXYZCheckBoxClick(TObject*)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (traverse && FixedXYZCheckBox->Checked() != traverse->FixedXYZ) {
        traverse->FixedXYZ = FixedXYZCheckBox->Checked();
        SetModified(true);
    }
}

void TGeodesyBookForm::ParameterChange(TObject*)
{
    // This is the OnChange of the six correction and limit edits. It only marks the book, and not
    // while the page is being filled. The writing happens in their Modify handlers.
    if (!FillingPage)
        SetModified(true);
}

namespace {

TLabel* PlaceLabel(TComponent* Owner, TWinControl* Parent, const std::string& Name, const std::string& Caption,
                   int Left, int Top)
{
    // Every label is 164×16, unless the caller sets another width later.
    auto* label = PlaceControl<TLabel>(Owner, Parent, Name, Left, Top, 164, 16);
    label->SetCaption(Caption);
    return label;
}

TFloatEdit* PlaceLimitEdit(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top,
                           long double Max)
{
    // The maximum is set, but range checking is off. Return and the up/down keys commit the value.
    auto* edit = PlaceControl<TFloatEdit>(Owner, Parent, Name, Left, Top, 90, 21);
    edit->SetMaxValue(Max);
    edit->SetRangeCheck(false);
    edit->ModifyByReturn = mbrDisableDialogEnter;
    edit->SetModifyByUpDown(true);
    return edit;
}

TRadioGroup* PlaceChoice(TComponent* Owner, TWinControl* Parent, const std::string& Name, const std::string& Caption,
                         const std::vector<std::string>& Items, int Left, int Top)
{
    // Every choice group is 184×64.
    auto* group = PlaceControl<TRadioGroup>(Owner, Parent, Name, Left, Top, 184, 64);
    group->SetCaption(Caption);
    group->SetItems(Items);
    return group;
}

} // namespace

void TGeodesyBookForm::CreateParametersPage()
{
    ScrollBox = new TScrollBox(this);
    ScrollBox->SetName("ScrollBox");
    // Every control of the page lives in this scroll box, which ShowFieldTraverse enables or
    // disables as a whole.
    ScrollBox->SetParent(FieldTraverseTabSheet);
    ScrollBox->SetAlign(alClient);
    TWinControl* box = ScrollBox;

    PlaceLabel(this, box, "LabelName", "Наименование хода:", 8, 8);
    NameEdit = PlaceControl<TEdit>(this, box, "NameEdit", 8, 26, 300, 21);
    PlaceLabel(this, box, "LabelDate", "Дата выполнения:", 316, 8);
    TimeEdit = PlaceControl<TTimeEdit>(this, box, "TimeEdit", 316, 26, 140, 21);
    TimeEdit->SetStyle(dtDate);
    TimeEdit->SetButtonShow(true);

    LeftRightAnglesRadioGroup =
        PlaceChoice(this, box, "LeftRightAnglesRadioGroup", "Горизонтальные углы", {"Правые", "Левые"}, 8, 58);
    VertAnglesRadioGroup =
        PlaceChoice(this, box, "VertAnglesRadioGroup", "Вертикальные углы", {"От горизонта", "От зенита"}, 200, 58);
    AimingRadioGroup = PlaceChoice(this, box, "AimingRadioGroup", "Примычные углы",
                                   {"Координаты", "Дирекционные углы"}, 392, 58);
    LeftRightAnglesRadioGroup->OnClick = [this](TObject* s) { LeftRightAnglesRadioGroupClick(s); };
    VertAnglesRadioGroup->OnClick = [this](TObject* s) { VertAnglesRadioGroupClick(s); };
    AimingRadioGroup->OnClick = [this](TObject* s) { AimingRadioGroupClick(s); };

    GroupBoxCorrections = PlaceControl<TGroupBox>(this, box, "GroupBoxCorrections", 8, 130, 300, 100);
    GroupBoxCorrections->SetCaption("Поправки инструмента");
    PlaceLabel(this, GroupBoxCorrections, "LabelCorrectLen", "В расстояния:", 10, 22);
    CorrectLenEdit = PlaceControl<TFloatEdit>(this, GroupBoxCorrections, "CorrectLenEdit", 176, 20, 112, 21);
    PlaceLabel(this, GroupBoxCorrections, "LabelCorrHorAngle", "В горизонтальные углы:", 10, 47);
    CorrHorAngleEdit = PlaceControl<TAngleEdit>(this, GroupBoxCorrections, "CorrHorAngleEdit", 176, 45, 112, 21);
    PlaceLabel(this, GroupBoxCorrections, "LabelCorrVertAngle", "В вертикальные углы:", 10, 72);
    CorrVertAngleEdit = PlaceControl<TAngleEdit>(this, GroupBoxCorrections, "CorrVertAngleEdit", 176, 70, 112, 21);
    // Both correction angles are kept in the range from -180° to 180°.
    for (TAngleEdit* edit : {CorrHorAngleEdit, CorrVertAngleEdit})
        edit->SetRange(ar180_180);
    CorrectLenEdit->OnModify = [this](TObject* s, TModifyReason r) { CorrectLenEditModify(s, r); };
    CorrHorAngleEdit->OnModify = [this](TObject* s, TModifyReason r) { CorrHorAngleEditModify(s, r); };
    CorrVertAngleEdit->OnModify = [this](TObject* s, TModifyReason r) { CorrVertAngleEditModify(s, r); };

    GroupBoxLimits = PlaceControl<TGroupBox>(this, box, "GroupBoxLimits", 316, 130, 260, 100);
    GroupBoxLimits->SetCaption("Допустимые невязки");
    PlaceLabel(this, GroupBoxLimits, "LabelAngleLimit", "Угловая:", 10, 22);
    // The angle and height limits allow up to 10000, and the length limit, shown as "1 / value",
    // allows up to 100000.
    AngleLimitEdit = PlaceLimitEdit(this, GroupBoxLimits, "AngleLimitEdit", 150, 20, 10000);
    PlaceLabel(this, GroupBoxLimits, "LabelLenLimit", "Приращений:          1 / ", 10, 47);
    LenLimitEdit = PlaceLimitEdit(this, GroupBoxLimits, "LenLimitEdit", 150, 45, 100000);
    PlaceLabel(this, GroupBoxLimits, "LabelZLimit", "Превышений:", 10, 72);
    ZLimitEdit = PlaceLimitEdit(this, GroupBoxLimits, "ZLimitEdit", 150, 70, 10000);
    AngleLimitEdit->OnModify = [this](TObject* s, TModifyReason r) { AngleLimitEditModify(s, r); };
    LenLimitEdit->OnModify = [this](TObject* s, TModifyReason r) { LenLimitEditModify(s, r); };
    ZLimitEdit->OnModify = [this](TObject* s, TModifyReason r) { ZLimitEditModify(s, r); };
    // On top of their Modify handlers, all six edits mark the book on any text change.
    for (TCustomEdit* edit : std::initializer_list<TCustomEdit*>{AngleLimitEdit, LenLimitEdit, ZLimitEdit, CorrectLenEdit,
                                                                 CorrHorAngleEdit, CorrVertAngleEdit})
        edit->OnChange = [this](TObject* s) { ParameterChange(s); };

    GroupBoxType = PlaceControl<TGroupBox>(this, box, "GroupBoxType", 8, 238, 300, 56);
    GroupBoxType->SetCaption("Тип хода");
    ToolBarType = PlaceControl<TToolBar>(this, GroupBoxType, "ToolBarType", 10, 20, 256, 26);
    ToolBarType->SetFlat(true);
    ToolBarType->SetImages(ImageResources()->ImageList.get());
    const char* typeHints[5] = {"Разомкнутый", "Замкнутый", "Сомкнутый", "Без примычных углов", "Висячий"};
    std::array<TToolButton*, 5> typeButtons{};
    // Each type's button is named ToolButton49 + type, gets the image kiTraverseOpened + type, and
    // stores the type in its Tag. Check style with grouping keeps one type pressed at a time.
    for (int type = 0; type < 5; ++type) {
        auto* button = new TToolButton(this);
        button->SetName("ToolButton" + std::to_string(49 + type));
        button->SetParent(ToolBarType);
        button->SetStyle(tbsCheck);
        button->Grouped = true;
        button->Tag = type;
        button->SetCaption(typeHints[type]);
        button->SetHint(typeHints[type]);
        button->SetImageIndex(kiTraverseOpened + type);
        button->OnClick = [this](TObject* s) { ToolButton50Click(s); };
        typeButtons[size_t(type)] = button;
    }
    ToolButton49 = typeButtons[0];
    ToolButton50 = typeButtons[1];
    ToolButton51 = typeButtons[2];
    ToolButton52 = typeButtons[3];
    ToolButton53 = typeButtons[4];

    GroupBoxDrawing = PlaceControl<TGroupBox>(this, box, "GroupBoxDrawing", 316, 238, 272, 56);
    GroupBoxDrawing->SetCaption("Изображение на плане");
    PlaceLabel(this, GroupBoxDrawing, "LabelColor", "Цвет хода:", 10, 24)->SetWidth(62);
    ColorSelector = PlaceControl<TColorSelector>(this, GroupBoxDrawing, "ColorSelector", 74, 21, 50, 22);
    // The colour and the line width are given their start values before their OnChange handlers
    // are attached below, so these assignments change no traverse.
    ColorSelector->SetColor(clBlue);
    PlaceLabel(this, GroupBoxDrawing, "LabelLineWidth", "Толщина линии:", 130, 24)->SetWidth(96);
    LineWidthEdit = PlaceControl<TIntegerEdit>(this, GroupBoxDrawing, "LineWidthEdit", 228, 21, 36, 21);
    LineWidthEdit->SetMinValue(1);
    LineWidthEdit->SetMaxValue(10);
    // Where a caption needs more than its label's width, the row moves right.
    GrowAllToFitText(*GroupBoxDrawing);
    // The value is set after the fit.
    LineWidthEdit->SetValue(1);

    FixedXYZCheckBox = PlaceControl<TCheckBox>(this, box, "FixedXYZCheckBox", 8, 302, 400, 19);
    FixedXYZCheckBox->SetCaption("Вычислять ход только по координатам");

    // The change handlers are attached last, once every control has its start value.
    ColorSelector->OnChange = [this](TObject* s) { ColorSelectorChange(s); };
    LineWidthEdit->OnChange = [this](TObject* s) { LineWidthEditChange(s); };
    NameEdit->OnChange = [this](TObject* s) { NameEditChange(s); };
    TimeEdit->OnChange = [this](TObject* s) { TimeEditChange(s); };
    FixedXYZCheckBox->OnClick = [this](TObject* s) { FixedXYZCheckBoxClick(s); };
}
