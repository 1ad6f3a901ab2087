// The editor options dialog driven through the modal responder: what it
// shows of the globals, what OK writes into them and what Отмена leaves;
// and shown for real, modal, its plan colours picked by the mouse and the
// keys, down to the plan of a book window.

#include "book_window_fixture.h"
#include "gui_application_environment.h"
#include "scripted_responder.h"
#include "shown_dialogs.h"
#include "test_folders.h"

#include "containers/container.h"
#include "containers/custom_container.h"
#include "controls/colours/color_selector.h"
#include "controls/edits/integer_edit.h"
#include "editor/dialogs/editor_options_dialog.h"
#include "editor/window/book_window_settings.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/widgets/page_control.h"
#include "platform/system/timers.h"
#include "survey/hexagon_book.h"
#include "survey/settled_book.h"

#include <QTest>
#include <QWindow>

#include <functional>
#include <tuple>

namespace {

// Every global the dialog edits, to compare and to put back.
using TSettings = std::tuple<int, int, bool, TColor, TColor, TColor, TColor, int, bool>;

TSettings Current()
{
    return {DefaultNumberPrecision, DefaultAngleMode,     ConstructionMenuOnRightClick,
            TraverseColor,          CorrectTraverseColor, SurveyPointColor,
            SurveyLinesColor,       LabelParams,          GotoNextCellByVKReturn};
}

void Apply(const TSettings& s)
{
    DefaultNumberPrecision = uint8_t(std::get<0>(s));
    DefaultAngleMode = int8_t(std::get<1>(s));
    ConstructionMenuOnRightClick = std::get<2>(s);
    TraverseColor = std::get<3>(s);
    CorrectTraverseColor = std::get<4>(s);
    SurveyPointColor = std::get<5>(s);
    SurveyLinesColor = std::get<6>(s);
    LabelParams = uint8_t(std::get<7>(s));
    GotoNextCellByVKReturn = std::get<8>(s);
}

// The program's start-up values.
const TSettings Defaults{2, 6, false, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 1, true};

class EditorOptions : public testing::Test {
protected:
    void SetUp() override
    {
        Saved = Current();
        Apply(Defaults);
    }
    void TearDown() override { Apply(Saved); }

    // Runs the dialog; Act plays the user on the shown form, which is then
    // answered with Result.
    bool Run(bool Hide, const std::function<void(TGeoOptionForm&)>& Act, TModalResult Result)
    {
        TScriptedResponder responder;
        responder.Answers.push_back({Result, {}});
        responder.BeforeAnswer = [&](const TModalRequest& request) {
            EXPECT_EQ(request.Text, "TGeoOptionForm");
            EXPECT_EQ(request.Caption, "Настройка редактора");
            auto* form = ShownForm<TGeoOptionForm>();
            ASSERT_NE(form, nullptr);
            if (Act)
                Act(*form);
        };
        const bool ok = EditEditorOptions(Hide);
        EXPECT_EQ(responder.Requests.size(), 1u);
        return ok;
    }

    TSettings Saved;
};

TEST_F(EditorOptions, ShowsTheGlobals)
{
    Apply({7, 6, true, 0x123456, 0x00FF00, 0x0000FF, 0x808080, 5, false});
    Run(false,
        [](TGeoOptionForm& f) {
            EXPECT_EQ(f.EditPrecision->Value(), 7);
            EXPECT_EQ(f.ComboBoxAngleDigits->ItemIndex(), 2);
            EXPECT_EQ(f.ComboBoxAngleDigits->Text(), "0°00'01\" (до 1 секунды)");
            EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
            EXPECT_EQ(f.ColorSelector1->Color(), 0x123456u);
            EXPECT_TRUE(f.CheckBox1->Checked());
            EXPECT_FALSE(f.CheckBox2->Checked());
            EXPECT_TRUE(f.CheckBox3->Checked());
            EXPECT_FALSE(f.GotoNextCellByVKReturnCheckBox->Checked());
        },
        mrCancel);
}

TEST_F(EditorOptions, TheAngleItemsReadAsTheModes)
{
    TGeoOptionForm form(nullptr);
    EXPECT_EQ(form.ComboBoxAngleDigits->Items(), (std::vector<std::string>{
                                "0°01'00\" (до 1 минуты)", "0°00'10\" (до 10 секунд)", "0°00'01\" (до 1 секунды)",
                                "0°00'00,1\" (до 100 миллисекунд)", "0°00'00,01\" (до 10 миллисекунд)",
                                "0°00'00,001\" (до 1 миллисекунды)"}));
}

TEST_F(EditorOptions, OkWritesEveryControlIntoItsGlobal)
{
    EXPECT_TRUE(Run(false,
                    [](TGeoOptionForm& f) {
                        f.EditPrecision->SetText("4");
                        f.ComboBoxAngleDigits->SetItemIndex(5);
                        f.RadioGroup1->Button(0)->SetChecked(true);
                        f.ColorSelector1->SetColor(0x010203);
                        f.ColorSelector2->SetColor(0x040506);
                        f.ColorSelector3->SetColor(0x070809);
                        f.ColorSelector4->SetColor(0x0A0B0C);
                        f.CheckBox1->SetChecked(false);
                        f.CheckBox2->SetChecked(true);
                        f.CheckBox3->SetChecked(true);
                        f.GotoNextCellByVKReturnCheckBox->SetChecked(false);
                        f.OKBtn->Click();
                    },
                    mrOk));
    EXPECT_EQ(Current(), (TSettings{4, 9, true, 0x010203, 0x040506, 0x070809, 0x0A0B0C, 6, false}));
}

TEST_F(EditorOptions, EdgeCasesOfOk)
{
    struct Case {
        const char* Name;
        TSettings Before;
        std::function<void(TGeoOptionForm&)> Act;
        TSettings After;
    };
    const Case cases[] = {
        {"clearing the label boxes gives 0", {2, 6, false, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 7, true},
         [](TGeoOptionForm& f) {
             for (TCheckBox* box : {f.CheckBox1, f.CheckBox2, f.CheckBox3})
                 box->SetChecked(false);
         },
         {2, 6, false, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0, true}},
        {"16 decimals are cut to 15", Defaults, [](TGeoOptionForm& f) { f.EditPrecision->SetText("16"); },
         {15, 6, false, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 1, true}},
        {"a mode the list lacks stays", {2, 2, false, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 1, true},
         [](TGeoOptionForm& f) { EXPECT_EQ(f.ComboBoxAngleDigits->ItemIndex(), -1); },
         {2, 2, false, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 1, true}},
        {"the second menu choice turns the right click off", {2, 6, true, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 1, true},
         [](TGeoOptionForm& f) { f.RadioGroup1->Button(1)->SetChecked(true); },
         {2, 6, false, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Apply(c.Before);
        EXPECT_TRUE(Run(false, c.Act, mrOk));
        EXPECT_EQ(Current(), c.After);
    }
}

TEST_F(EditorOptions, CancelChangesNothing)
{
    EXPECT_FALSE(Run(false,
                     [](TGeoOptionForm& f) {
                         f.EditPrecision->SetText("9");
                         f.ComboBoxAngleDigits->SetItemIndex(0);
                         f.RadioGroup1->Button(0)->SetChecked(true);
                         f.ColorSelector2->SetColor(0x111111);
                         f.CheckBox2->SetChecked(true);
                         f.GotoNextCellByVKReturnCheckBox->SetChecked(false);
                     },
                     mrCancel));
    EXPECT_EQ(Current(), Defaults);
}

TEST_F(EditorOptions, TheMenuChoiceIsHiddenForTheProgram)
{
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        Run(hide,
            [hide](TGeoOptionForm& f) {
                EXPECT_EQ(f.RadioGroup1->Visible(), !hide);
                EXPECT_EQ(f.ClientHeight(), hide ? 248 : 288);
            },
            mrCancel);
    }
}

// The buttons keep to the bottom edge of the shown form.
TEST_F(EditorOptions, LooksAsDesigned)
{
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        TGeoOptionForm form(nullptr);
        form.LoadSettings();
        if (hide)
            form.HideConstructionMenuOption();
        form.Show();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.OKBtn->Top(), hide ? 222 : 262);
        EXPECT_EQ(form.CancelBtn->Top(), form.OKBtn->Top());
        EXPECT_TRUE(form.grab().save(PicturePath(hide ? "editor_options_dialog_hidden.png" : "editor_options_dialog.png")));
    }
}

// Clicks at Pos of Widget the way the window system delivers a click:
// through the widget's window, which a modal window may block.
void ClickThroughWindow(QWidget* Widget, QPoint Pos)
{
    QWidget* top = Widget->window();
    const QPoint at = Widget->mapTo(top, Pos);
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at);
}

// The centre of a popup cell of Selector.
QPoint CellCentre(TColorSelector& Selector, int Col, int Row)
{
    TRect cell;
    Selector.GetCellRect(Col, Row, cell);
    return {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
}

// The dialog run as the stand-alone program runs it, played shown.
bool RunShown(const std::function<void(TGeoOptionForm&)>& Play)
{
    bool ok = false;
    PlayShown<TGeoOptionForm>([&] { ok = EditEditorOptions(true); }, Play);
    return ok;
}

// Each plan colour is picked in the modal dialog by a click on a swatch of
// its drop-down grid (row 0 holds black, red, green, yellow, blue, magenta,
// cyan, white, then the dark ones), and the keys pick as well: OK stores
// the picks, which the plan draws with, Отмена leaves the settings.
TEST_F(EditorOptions, PlanColoursArePickedInTheModalDialog)
{
    struct Pick {
        int Col;
        TColor Expected;
    };
    // Magenta for the traverse, navy for the adjusted one, yellow for the
    // picket points, dark green for their lines.
    const Pick picks[] = {{5, 0xFF00FF}, {8, 0x000080}, {3, 0x00FFFF}, {9, 0x008000}};
    const auto selectors = [](TGeoOptionForm& f) {
        return std::array<TColorSelector*, 4>{f.ColorSelector1, f.ColorSelector2, f.ColorSelector3, f.ColorSelector4};
    };
    std::vector<TColor> shown;
    EXPECT_TRUE(RunShown([&](TGeoOptionForm& f) {
        for (size_t i = 0; i < 4; ++i) {
            TColorSelector& selector = *selectors(f)[i];
            ClickThroughWindow(selector.Face(), {5, 5});
            ASSERT_TRUE(selector.DroppedDown()) << i;
            QWidget* grid = selector.PopupControl();
            const QPoint centre = CellCentre(selector, picks[i].Col, 0);
            QTest::mouseMove(grid->window()->windowHandle(), grid->mapTo(grid->window(), centre));
            EXPECT_EQ(selector.FocusedCol(), picks[i].Col) << "the frame follows the mouse";
            ClickThroughWindow(grid, centre);
            EXPECT_FALSE(selector.DroppedDown()) << i;
            shown.push_back(selector.Color());
        }
        ClickThroughWindow(f.OKBtn, {10, 10});
    }));
    EXPECT_EQ(shown, (std::vector<TColor>{0xFF00FF, 0x000080, 0x00FFFF, 0x008000}));
    EXPECT_EQ(Current(), (TSettings{2, 6, false, 0xFF00FF, 0x000080, 0x00FFFF, 0x008000, 1, true}));

    // By the keys: F4 opens, the arrows move the frame from the selected
    // cell (0, 0) over the separator row, Return picks: two right and two
    // down (row 1, then over the separator row 2 to row 3) is the first
    // hue, red $0000FF, darkened in column 2 to $000060; Отмена leaves what
    // OK stored.
    const TSettings stored = Current();
    EXPECT_FALSE(RunShown([&](TGeoOptionForm& f) {
        for (TColorSelector* selector : selectors(f)) {
            ClickThroughWindow(selector->Face(), {5, 5});
            ClickThroughWindow(selector->Face(), {5, 5});
            ASSERT_FALSE(selector->DroppedDown());
            QWindow* window = f.windowHandle();
            QTest::keyClick(window, Qt::Key_F4);
            ASSERT_TRUE(selector->DroppedDown());
            for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
                QTest::keyClick(window, key);
            EXPECT_EQ(selector->FocusedCol(), 2);
            EXPECT_EQ(selector->FocusedRow(), 3) << "the separator row is skipped";
            QTest::keyClick(window, Qt::Key_Return);
            EXPECT_FALSE(selector->DroppedDown());
            EXPECT_TRUE(f.isVisible()) << "Return picks, it does not close the dialog";
            EXPECT_EQ(selector->Color(), 0x000060u);
        }
        ClickThroughWindow(f.CancelBtn, {10, 10});
    }));
    EXPECT_EQ(Current(), stored);
}

// The plan of a book window draws the pickets of a closed traverse, their
// lines and the adjusted traverse in the colours picked in the dialog
// opened by Ctrl+Alt+R: yellow points, dark green lines and an olive
// traverse after OK; magenta points picked and cancelled draw nowhere. The
// plan's picture is counted pixel by pixel.
class PlanColours : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        Saved = {SurveyPointColor, SurveyLinesColor, CorrectTraverseColor};
        OpenWindow();
        Book().DeleteFieldTraverse(0);
        TFieldTraverse* hexagon = AddHexagon(Book(), "Ход № 1");
        AddPicketSurvey(*hexagon, hexagon->Stations[1].get(), hexagon->Stations[0].get());
        RecalculateWholeBook(Book());
        Window().RefreshBook();
        ShowActive(800, 600);
        Window().PageControl->SetActivePage(Window().PlanTabSheet);
        QApplication::processEvents();
        Window().ExtentAction->Execute();
    }
    void TearDown() override
    {
        SurveyPointColor = Saved[0];
        SurveyLinesColor = Saved[1];
        CorrectTraverseColor = Saved[2];
        BookWindowTest::TearDown();
    }

    // The delayed redraw a change starts, run as its timer would.
    void Redraw()
    {
        TTimer& timer = *Window().Timer;
        if (timer.Enabled())
            timer.OnTimer(&timer);
    }

    // Pixels of the plan in the colour (0xBBGGRR).
    int Drawn(TColor Color)
    {
        Redraw();
        Window().SelfContainer->DrawContentNow();
        const QImage shown = Window().SelfContainer->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb wanted = qRgb(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF));
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += shown.pixel(x, y) == wanted;
        return count;
    }

    // Picks swatch Col of row 0 in the selector by two clicks.
    static void Pick(TColorSelector& Selector, int Col)
    {
        ClickThroughWindow(Selector.Face(), {5, 5});
        ASSERT_TRUE(Selector.DroppedDown());
        ClickThroughWindow(Selector.PopupControl(), CellCentre(Selector, Col, 0));
    }

    std::array<TColor, 3> Saved{};
};

TEST_F(PlanColours, ThePlanDrawsWithTheColoursPickedInTheDialog)
{
    const TColor yellow = 0x00FFFF, darkGreen = 0x008000, olive = 0x008080, magenta = 0xFF00FF;
    const auto openByKeys = [this] {
        QTest::keyClick(Window().windowHandle(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    };
    EXPECT_EQ(Drawn(yellow), 0);
    EXPECT_EQ(Drawn(darkGreen), 0);
    EXPECT_EQ(Drawn(olive), 0);
    PlayShown<TGeoOptionForm>(openByKeys, [&](TGeoOptionForm& f) {
        Pick(*f.ColorSelector2, 10);
        Pick(*f.ColorSelector3, 3);
        Pick(*f.ColorSelector4, 9);
        ClickThroughWindow(f.OKBtn, {10, 10});
    });
    EXPECT_EQ(SurveyPointColor, yellow);
    EXPECT_EQ(SurveyLinesColor, darkGreen);
    EXPECT_TRUE(Window().Timer->Enabled()) << "the plan is to be redrawn";
    EXPECT_GT(Drawn(yellow), 0);
    EXPECT_GT(Drawn(darkGreen), 0);
    EXPECT_GT(Drawn(olive), 0);
    Window().SelfContainer->grab().save(PicturePath("plan_colours_picked.png"));

    PlayShown<TGeoOptionForm>(openByKeys, [&](TGeoOptionForm& f) {
        Pick(*f.ColorSelector3, 5);
        EXPECT_EQ(f.ColorSelector3->Color(), magenta);
        ClickThroughWindow(f.CancelBtn, {10, 10});
    });
    EXPECT_EQ(SurveyPointColor, yellow);
    EXPECT_EQ(Drawn(magenta), 0);
    EXPECT_GT(Drawn(yellow), 0);
}

} // namespace
