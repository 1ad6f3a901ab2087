// Filling and transforming a grid column: the rules on the model, and the
// dialog "Преобразование столбца" driven through its controls.

#include "book_window_fixture.h"
#include "keys_on_focus.h"
#include "test_folders.h"

#include "controls/edits/angle_edit.h"
#include "controls/edits/combo_edit.h"
#include "controls/edits/float_edit.h"
#include "controls/grids/rich_grid.h"
#include "editor/pages/column_transform.h"
#include "editor/dialogs/column_transform_dialog.h"
#include "foundation/geometry/angles.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/notebook.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/radio_group.h"
#include "platform/system/timers.h"
#include "platform/widgets/tool_button.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"
#include "survey/traverse_point.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace {

TEST(ColumnTransform, TheExpressionTemplates)
{
    // The list is pinned by its size and a few entries; each # marks where SubstituteOldValue puts
    // a row's old value, and the dialog's expression combo offers the same 41 items.
    const std::vector<std::string> templates = ExpressionTemplates();
    ASSERT_EQ(templates.size(), 41u);
    EXPECT_EQ(templates[0], "Pi");
    EXPECT_EQ(templates[1], "Abs(#)");
    EXPECT_EQ(templates[23], "Pos(#, '', 1)");
    EXPECT_EQ(templates[24], "Right('#', 1)");
    EXPECT_EQ(templates[35], "TrimLeft('#')");
    EXPECT_EQ(templates[36], "TrimRight(#)");
    EXPECT_EQ(templates[40], "WordCase(#)");
}

TEST(ColumnTransform, TheParameterPageFollowsTheModeAndTheKind)
{
    struct Case {
        int Mode, Kind, Current, Page;
    };
    // The cases show the page choice: progression gives 4 and expression 5 whatever the kind; for
    // fill and increase, ckNumber gives 1, the angle kinds 3, ckType 6, ckLength and ckX 2, while
    // ckDl and ckBackDl keep the Current page passed in (5 and 3).
    const Case cases[] = {
        {tmFill, ckNumber, 2, 1},      {tmIncrease, ckAngle, 2, 3},   {tmFill, ckVertAngle, 1, 3},
        {tmFill, ckBackVertAngle, 1, 3}, {tmFill, ckCorrectedAngle, 1, 3}, {tmFill, ckDirAngle, 1, 3},
        {tmFill, ckCorrectedDirAngle, 1, 3}, {tmFill, ckType, 1, 6}, {tmFill, ckDl, 5, 5},
        {tmIncrease, ckBackDl, 3, 3},   {tmFill, ckLength, 1, 2},      {tmIncrease, ckX, 6, 2},
        {tmProgression, ckNumber, 1, 4}, {tmExpression, ckAngle, 1, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TransformPageForKind(c.Mode, c.Kind, c.Current), c.Page) << c.Mode << " " << c.Kind;
}

TEST(ColumnTransform, TheProgressionsEndAndStep)
{
    // The end is start plus step times count minus one: 1 + 0.5 * 4 = 3.
    EXPECT_DOUBLE_EQ(ProgressionEnd(1, 0.5, 5), 3);
    // The step divides the span by count minus one: (3 - 1) / 4 = 0.5.
    EXPECT_DOUBLE_EQ(ProgressionStep(1, 3, 5), 0.5);
    // With one row the end is the start itself, whatever the step.
    EXPECT_DOUBLE_EQ(ProgressionEnd(2, 7, 1), 2);
    // With one row, and with none, the step is the whole span 3 - 1 = 2 rather than a division by
    // zero.
    EXPECT_DOUBLE_EQ(ProgressionStep(1, 3, 1), 2);
    EXPECT_DOUBLE_EQ(ProgressionStep(1, 3, 0), 2);
}

TEST(ColumnTransform, TheOldValueGoesIntoTheExpression)
{
    // For a numeric kind every # is replaced and the decimal separator "," becomes ".": "12,5"
    // goes in as 12.5 twice.
    EXPECT_EQ(SubstituteOldValue("#*2+#", ckX, std::string("12,5"), ","), "12.5*2+12.5");
    // A blank numeric value goes in as the empty quoted string ''.
    EXPECT_EQ(SubstituteOldValue("#*2", ckX, std::string("  "), "."), "''*2");
    // For ckNumber the text goes in quoted and unchanged, its comma kept.
    EXPECT_EQ(SubstituteOldValue("#*2", ckNumber, std::string("12,5"), ","), "'12,5'*2");
    EXPECT_EQ(SubstituteOldValue("UpCase(#)", ckType, std::string("столб"), "."), "UpCase('столб')");
    // A number value, here for an angle, is written with "." whatever separator is passed.
    EXPECT_EQ(SubstituteOldValue("#/2", ckAngle, 0.5, ","), "0.5/2");
    // A value holding an apostrophe is refused with Exception instead of being quoted.
    EXPECT_THROW(SubstituteOldValue("#", ckNumber, std::string("O'Neil"), "."), Exception);
}

// A survey of the book window's second traverse, shown on the surveys page,
// and that traverse's four elements: stations "1", "2", "3" and the leg
// into the end point.
class ColumnTransformWindow : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        T = Book().AddFieldTraverse();
        for (int i = 0; i < 3; ++i)
            T->AddStation();
        for (int i = 0; i < 3; ++i)
            T->GetStation(i)->SetNumber(std::to_string(i + 1));
        S = T->AddSurvey();
        for (int i = 0; i < 4; ++i)
            S->AddSurveyPoint()->SetNumber("П" + std::to_string(i + 1));
        // The window is refreshed before T is made active, then page 2 is opened and its list
        // filled; processEvents lets queued updates run before a test starts.
        Window().RefreshBook();
        Window().SetActiveFieldTraverse(T);
        Window().PageControl->SetActivePageIndex(2);
        Window().FillSurveysList();
        QCoreApplication::processEvents();
    }

    // The dialog as TransformColumn sets it up, shown.
    std::unique_ptr<TColumnTransformForm> OpenDialog()
    {
        auto form = std::make_unique<TColumnTransformForm>(nullptr);
        form->Setup(Window());
        form->FinishLoading();
        // OnShow is called directly and show() is not, so the form stays hidden unless a test
        // shows it; the caller owns it through the unique_ptr.
        form->OnShow(form.get());
        return form;
    }
    // The dialog shown and in front, filling the column Caption, the book
    // unmarked.
    std::unique_ptr<TColumnTransformForm> ShowFillDialog(const std::string& Caption)
    {
        auto form = OpenDialog();
        ChooseColumn(*form, Caption);
        ChooseMode(*form, tmFill);
        // The fill value for the columns used with this helper is entered on page 2.
        EXPECT_EQ(form->ShownPage(), 2);
        // Showing and activating the form lets ClickAt move the focus as a user's click would; the
        // book is unmarked last so only the fill can mark it.
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        Window().SetModified(false);
        return form;
    }
    // "Заполнить" typed over with Value and clicked; the click takes the
    // focus from the edit, which keeps the text.
    static void FillWith(TColumnTransformForm& Form, const std::string& Value)
    {
        // The click goes to the button's native widget when it has one, otherwise to the button
        // itself, at its centre.
        QWidget* fill = Form.OKBtn->NativeWidget() ? Form.OKBtn->NativeWidget() : Form.OKBtn;
        TypeOver(*Form.FloatEdit1, Value);
        ClickAt(fill, fill->rect().center());
    }
    static void ChooseColumn(TColumnTransformForm& Form, const std::string& Caption)
    {
        const int item = Form.ComboEdit1->IndexOf(Caption);
        // A caption missing from the column list fails here and leaves the form as it was.
        ASSERT_GE(item, 0) << Caption;
        Form.ComboEdit1->SetItemIndex(item);
        // The change handler is then run so the dialog updates its page for the new column.
        Form.ComboEdit1Change(Form.ComboEdit1);
    }
    static void ChooseMode(TColumnTransformForm& Form, int Mode)
    {
        Form.RadioGroup->SetItemIndex(Mode);
        Form.RadioGroupClick(Form.RadioGroup);
    }
    static void ChooseRows(TColumnTransformForm& Form, int Rows)
    {
        // Item 1 of RadioGroup1 limits the run to selected rows, which outside the selection mode
        // is the current row alone.
        Form.RadioGroup1->SetItemIndex(Rows);
        Form.RadioGroup1Click(Form.RadioGroup1);
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        // Display names in survey order, used to see which points a run renamed.
        for (const auto& point : S->SurveyPoints)
            names.push_back(point->GetDisplayName());
        return names;
    }

    TFieldTraverse* T = nullptr;
    TSurvey* S = nullptr;
};

TEST_F(ColumnTransformWindow, AProgressionNumbersTheRows)
{
    auto form = OpenDialog();
    ChooseColumn(*form, "Номер");
    ChooseMode(*form, tmProgression);
    EXPECT_EQ(form->ShownPage(), 4);
    // RowCount is the number of rows the run will touch: all four points here.
    EXPECT_EQ(form->RowCount, 4);
    form->FloatEdit2->SetValue(1);
    form->FloatEdit3->SetValue(0.5);
    // Leaving the step edit with 0.5 recomputes the end over four rows: 1 + 0.5 * 3 = 2.5.
    form->FloatEdit3Modify(form->FloatEdit3, mrExit);
    EXPECT_DOUBLE_EQ(double(form->FloatEdit4->Value()), 2.5);
    form->FloatEdit4->SetValue(4);
    // Leaving the end edit with 4 recomputes the step: (4 - 1) / 3 = 1, so the run numbers the
    // rows 1 to 4.
    form->FloatEdit4Modify(form->FloatEdit4, mrExit);
    EXPECT_DOUBLE_EQ(double(form->FloatEdit3->Value()), 1);
    Window().SetModified(false);
    form->OKBtnClick(form->OKBtn);
    EXPECT_EQ(Names(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_TRUE(Window().GetModified());
}

TEST_F(ColumnTransformWindow, IncreasingAnAngleNormalisesIt)
{
    TSurveyPoint& point = *S->GetSurveyPoint(0);
    point.SetHorzAngleText("0°00'05\"");
    TColumnTransform transform;
    transform.Kind = ckAngle;
    transform.Mode = tmIncrease;
    // The increase is minus ten seconds, so 5" - 10" = -5", which is brought back into the circle
    // as 360° - 5".
    transform.Value = -double(StrToAngle("0°00'10\""));
    ApplyColumnTransform({{&point, 0}}, transform);
    EXPECT_EQ(point.GetHorzAngleText(), "359°59'55\"");
}

TEST_F(ColumnTransformWindow, AnExpressionDoublesEveryX)
{
    const double xs[] = {10.5, -3, 0.25, 1000};
    for (int i = 0; i < 4; ++i)
        S->GetSurveyPoint(i)->SetPosition({xs[i], 7});
    // X is made editable so the dialog offers it; this changes the shared SurveyPointColumnLayouts
    // table.
    SurveyPointColumnLayouts[ckX].Editable = 1;
    auto form = OpenDialog();
    ChooseColumn(*form, "X");
    ChooseMode(*form, tmExpression);
    EXPECT_EQ(form->ShownPage(), 5);
    EXPECT_EQ(form->ColExspression->Items().size(), 41u);
    form->ColExspression->SetText("#*2");
    form->OKBtnClick(form->OKBtn);
    for (int i = 0; i < 4; ++i) {
        // Each X doubles while Y keeps 7, so only the chosen column changes.
        EXPECT_DOUBLE_EQ(S->GetSurveyPoint(i)->GetPosition().X, 2 * xs[i]);
        EXPECT_DOUBLE_EQ(S->GetSurveyPoint(i)->GetPosition().Y, 7);
    }
}

TEST_F(ColumnTransformWindow, SelectedOutsideTheSelectionModeIsTheCurrentRow)
{
    // Row 2 of the survey-point grid is the third point, "П3", the only one renamed below.
    Window().SurveyPointRichGrid->SetRow(2);
    auto form = OpenDialog();
    ChooseColumn(*form, "Номер");
    ChooseRows(*form, 1);
    EXPECT_EQ(form->RowCount, 1);
    EXPECT_EQ(form->ShownPage(), 1);
    form->Edit->SetText("Угол дома");
    form->OKBtnClick(form->OKBtn);
    EXPECT_EQ(Names(), (std::vector<std::string>{"П1", "П2", "Угол дома", "П4"}));

    // On the stations grid the current row pair 2 shows station 2 and, in
    // the name column, the point it is measured from.
    Window().PageControl->SetActivePage(Window().TraversePointsTabSheet);
    // Row 5 is taken as pair 2, whose number column is station index 1, numbered "2"; index 2
    // keeps "3".
    Window().PointsRichGrid->SetRow(5);
    auto stations = OpenDialog();
    ChooseColumn(*stations, "Номер");
    ChooseRows(*stations, 1);
    stations->Edit->SetText("Опора");
    stations->OKBtnClick(stations->OKBtn);
    EXPECT_EQ(T->GetStation(1)->GetDisplayName(), "Опора");
    EXPECT_EQ(T->GetStation(2)->GetDisplayName(), "3");
}

TEST_F(ColumnTransformWindow, SelectedRowPairsStandForTheStationsTheyShow)
{
    struct Case {
        int Kind;
        std::vector<int> Pairs;
        std::vector<int> Stations;
    };
    // Pair 0 shows the begin point, pair 4 the end side.
    const Case cases[] = {
        {ckNumber, {2}, {1}},       {ckLength, {2}, {2}},        {ckNumber, {0, 1}, {0}},
        {ckLength, {4, 3, 1}, {1, 3}}, {ckNumber, {4}, {3}},     {ckInstrumentHeight, {3, 9, -1}, {2}},
        {ckX, {1, 2, 2}, {0, 1}},   {ckType, {4}, {3}},          {ckAngle, {0}, {0}},
    };
    // The cases show: ckNumber, ckX, ckType and ckInstrumentHeight take the station before the
    // pair (pair 2 gives 1, pair 4 gives 3), ckLength the station of the same index, and ckAngle
    // station 0 for pair 0; pair 0 gives nothing to ckNumber and pair 4 nothing to ckLength, 9 and
    // -1 are dropped, a repeated pair counts once, and rows come in station order.
    for (const Case& c : cases) {
        TRowChoice choice;
        choice.SelectedOnly = true;
        choice.SelectionMode = true;
        choice.Selected = c.Pairs;
        std::vector<int> stations;
        for (const TTransformRow& row : StationTransformRows(*T, c.Kind, choice))
            for (int j = 0; j < T->GetStationCount(); ++j)
                if (row.Point == T->GetStation(j))
                    stations.push_back(j);
        EXPECT_EQ(stations, c.Stations) << "kind " << c.Kind;
    }
    TRowChoice all;
    // A default TRowChoice takes every row: four for ckLength, one per element of T.
    EXPECT_EQ(StationTransformRows(*T, ckLength, all).size(), 4u);
}

TEST_F(ColumnTransformWindow, AConversionErrorKeepsTheRowsBeforeIt)
{
    for (int i = 0; i < 4; ++i)
        S->GetSurveyPoint(i)->SetNumber(i == 2 ? "А" : std::to_string(i + 1));
    auto form = OpenDialog();
    ChooseColumn(*form, "Номер");
    ChooseMode(*form, tmIncrease);
    EXPECT_EQ(form->ShownPage(), 1);
    form->Edit->SetText("10");
    Window().SetModified(false);
    // The timer is switched off first, so finding it on afterwards shows the failed run still
    // turned it back on.
    Window().Timer->SetEnabled(false);
    EXPECT_THROW(form->OKBtnClick(form->OKBtn), EConvertError);
    // The rows before the failure keep their new values, 1 + 10 and 2 + 10; the failing row and
    // the one after are untouched.
    EXPECT_EQ(Names(), (std::vector<std::string>{"11", "12", "А", "4"}));
    // The window was refreshed and the book counts as edited.
    EXPECT_TRUE(Window().GetModified());
    EXPECT_TRUE(Window().Timer->Enabled());
}

// "1.51.5" typed as the value to fill "Высота прибора" with is no number:
// the run ends with the error before its first row and the book stays as
// it was, unmarked. "1.5" then fills every station.
TEST_F(ColumnTransformWindow, AFillValueThatIsNoNumberChangesNothing)
{
    Window().PageControl->SetActivePage(Window().TraversePointsTabSheet);
    QCoreApplication::processEvents();
    auto form = ShowFillDialog("Высота прибора");
    // Saved() captures the book as saved, so equality afterwards means no field changed.
    const std::string before = Saved();
    FillWith(*form, "1.51.5");
    EXPECT_EQ(form->FloatEdit1->Text(), "1.51.5");
    // Responder records each modal message; exactly one request is the single refusal.
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "\"1.51.5\" не является допустимым числом");
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(Window().GetModified());

    // The same shown form is reused, its edit typed over again.
    FillWith(*form, "1.5");
    for (int i = 0; i < T->GetStationCount(); ++i)
        EXPECT_EQ(T->GetStation(i)->InstrumentHeight, 1.5) << i;
    EXPECT_TRUE(Window().GetModified());
}

// A distance is never negative. "-7" typed as the value to fill
// "Расстояние" with is refused before the first row, the book as it was;
// an increase of -8 on pickets 10, 20, 5 and 30 m long makes 2 and 12 m of
// the first two and stops at the third, which would be -3 m.
TEST_F(ColumnTransformWindow, ANegativeDistanceIsRefused)
{
    const double lengths[] = {10, 20, 5, 30};
    for (int i = 0; i < 4; ++i)
        S->GetSurveyPoint(i)->Length = lengths[i];
    auto form = ShowFillDialog("Расстояние");
    const std::string before = Saved();
    FillWith(*form, "-7");
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "\"-7\" не является допустимым числом");
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(Window().GetModified());

    ChooseMode(*form, tmIncrease);
    // Switching to increase keeps page 2 for the length column.
    ASSERT_EQ(form->ShownPage(), 2);
    FillWith(*form, "-8");
    ASSERT_EQ(Responder.Requests.size(), 2u);
    // The second message names the result of the third row, 5 - 8 = -3, not the value typed.
    EXPECT_EQ(Responder.Requests[1].Text, "\"-3\" не является допустимым числом");
    const double after[] = {2, 12, 5, 30};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(S->GetSurveyPoint(i)->Length, after[i]) << i;
}

// The last kind of transformation, "Произвольное выражение", stands clear
// of its group's bottom line, its button at its full height.
TEST_F(ColumnTransformWindow, TheLastKindStandsClearOfItsGroupsFrame)
{
    auto form = OpenDialog();
    const TRadioButton* last = form->RadioGroup->Button(form->RadioGroup->Count() - 1);
    EXPECT_EQ(last->Caption(), "Произвольное выражение");
    // The last button's bottom must sit at least 3 pixels above the group's bottom, and the group
    // must end at or above GroupBox1's top.
    EXPECT_LE(last->Top() + last->Height(), form->RadioGroup->Height() - 3);
    EXPECT_LE(form->RadioGroup->Top() + form->RadioGroup->Height(), form->GroupBox1->Top());
}

TEST_F(ColumnTransformWindow, CalculatorErrorsAndApostrophesNameTheRow)
{
    S->GetSurveyPoint(1)->SetNumber("O'Neil");
    auto form = OpenDialog();
    ChooseColumn(*form, "Номер");
    ChooseMode(*form, tmExpression);
    form->ColExspression->SetText("UpCase(#)");
    // The apostrophe error names the row counted from 1: "O'Neil" is row 2.
    try {
        form->OKBtnClick(form->OKBtn);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Значение содержит апостроф (строка 2)");
    }
    // "O'Neil" is left as it was.
    EXPECT_EQ(Names(), (std::vector<std::string>{"П1", "O'Neil", "П3", "П4"}));
    // A syntax error in the expression is reported with the first row, which is left unchanged.
    form->ColExspression->SetText("# +");
    try {
        form->OKBtnClick(form->OKBtn);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message.find("(строка 1)"), std::string::npos) << e.Message;
    }
    EXPECT_EQ(Names()[0], "П1");
}

TEST_F(ColumnTransformWindow, ThePointCodeColumnOnlyFills)
{
    SurveyPointColumnLayouts[ckType].Visible = 1;
    SurveyPointColumnLayouts[ckType].Editable = 1;
    auto form = OpenDialog();
    ChooseMode(*form, tmExpression);
    ChooseColumn(*form, "Тип");
    // Choosing ckType forces fill mode even from expression mode, and the second mode button is
    // disabled.
    EXPECT_EQ(form->RadioGroup->ItemIndex(), tmFill);
    EXPECT_FALSE(form->RadioGroup->Button(1)->Enabled());
    EXPECT_EQ(form->ShownPage(), 6);
    form->SelectedCode = 65540;
    // Typing into Edit1 drops SelectedCode to -1, so the code is set again after the text.
    form->Edit1->SetText("Столб");
    EXPECT_EQ(form->SelectedCode, -1);
    form->SelectedCode = 65540;
    form->OKBtnClick(form->OKBtn);
    // The last point is checked for both the code and the text.
    EXPECT_EQ(S->GetSurveyPoint(3)->KindCode, 65540);
    EXPECT_EQ(S->GetSurveyPoint(3)->KindDescription, "Столб");
}

TEST_F(ColumnTransformWindow, AnEmptyColumnListWritesNothing)
{
    for (auto& record : SurveyPointColumnLayouts)
        record.Editable = 0;
    auto form = OpenDialog();
    // No editable column leaves the combo empty; OK then writes nothing and the book stays
    // unmarked.
    EXPECT_EQ(form->ComboEdit1->Count(), 0);
    Window().SetModified(false);
    form->OKBtnClick(form->OKBtn);
    EXPECT_EQ(Names(), (std::vector<std::string>{"П1", "П2", "П3", "П4"}));
    EXPECT_FALSE(Window().GetModified());
}

TEST_F(ColumnTransformWindow, TheChoicesSurviveClosingAndReopening)
{
    // Three selected rows: the end follows start + 2 steps on opening.
    Window().EditModeButton->SetDown(true);
    // With three rows, 1.5 + 2 * 2.25 = 6, so the end set below is the one opening computes
    // anyway.
    Window().SelectedSurveyPointRows = {0, 1, 3};
    // BeforeAnswer runs while the modal dialog is up, before its answer; this run sets every
    // control so the next opening shows what was kept.
    Responder.BeforeAnswer = [](const TModalRequest&) {
        auto* form = ShownForm<TColumnTransformForm>();
        form->ComboEdit1->SetItemIndex(2);
        form->RadioGroup->SetItemIndex(1);
        form->RadioGroup1->SetItemIndex(1);
        form->FloatEdit2->SetValue(1.5);
        form->FloatEdit3->SetValue(2.25);
        form->FloatEdit4->SetValue(6);
        form->AngleEdit1->SetDegrees(12);
        form->AngleEdit1->SetMinutes(34);
        form->AngleEdit1->SetSeconds(56);
        form->FloatEdit1->SetValue(3.75);
        form->Edit->SetText("Текст");
    };
    TransformColumn(Window());
    std::vector<std::string> seen;
    // The second opening reads every control back, then draws the form at a fixed size into a
    // picture file.
    Responder.BeforeAnswer = [&](const TModalRequest&) {
        auto* form = ShownForm<TColumnTransformForm>();
        seen = {std::to_string(form->ComboEdit1->ItemIndex()), std::to_string(form->RadioGroup->ItemIndex()),
                std::to_string(form->RadioGroup1->ItemIndex()), std::to_string(double(form->FloatEdit2->Value())),
                std::to_string(double(form->FloatEdit3->Value())), std::to_string(double(form->FloatEdit4->Value())),
                std::to_string(double(form->AngleEdit1->Degrees())),
                std::to_string(double(form->AngleEdit1->Minutes())),
                std::to_string(double(form->AngleEdit1->Seconds())),
                std::to_string(double(form->FloatEdit1->Value())), form->Edit->Text()};
        form->resize(313, 283);
        form->show();
        QCoreApplication::processEvents();
        form->grab().save(PicturePath("column_transform_dialog.png"));
    };
    TransformColumn(Window());
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "1", "1", "1.500000", "2.250000", "6.000000", "12.000000",
                                              "34.000000", "56.000000", "3.750000", "Текст"}));
}

TEST_F(ColumnTransformWindow, AnIndexBeyondTheListSelectsTheFirstColumn)
{
    Responder.BeforeAnswer = [](const TModalRequest&) {
        ShownForm<TColumnTransformForm>()->ComboEdit1->SetItemIndex(5);
    };
    // The first run leaves item index 5 as the stored choice.
    TransformColumn(Window());
    for (auto& record : SurveyPointColumnLayouts)
        record.Editable = record.Visible = 0;
    // Only ckNumber and ckX stay editable and visible, so the list has two items and the stored 5
    // lies beyond it.
    SurveyPointColumnLayouts[ckNumber] = {1, 1, -1, 0};
    SurveyPointColumnLayouts[ckX] = {1, 1, -1, 1};
    int index = -1;
    Responder.BeforeAnswer = [&](const TModalRequest&) {
        index = ShownForm<TColumnTransformForm>()->ComboEdit1->ItemIndex();
    };
    TransformColumn(Window());
    // The index beyond the list falls back to the first column.
    EXPECT_EQ(index, 0);
}

TEST_F(ColumnTransformWindow, TheFillColumnCommandOpensTheDialog)
{
    bool shown = false;
    Responder.BeforeAnswer = [&](const TModalRequest&) { shown = ShownForm<TColumnTransformForm>() != nullptr; };
    // The action shows the dialog modally; BeforeAnswer sees it while it is up.
    Window().FillValueAction->Execute();
    EXPECT_TRUE(shown);
}

} // namespace
