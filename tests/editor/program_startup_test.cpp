// The program's start-up as the main block runs it up to the message loop,
// the book window's life-cycle handlers, and F1 in the window.

#include "book_window_fixture.h"
#include "test_folders.h"

#include "controls/windows/progress_abort_form.h"
#include "controls/edits/scale_selector.h"
#include "editor/pages/column_layouts.h"
#include "editor/window/book_window_settings.h"
#include "editor/program/html_help_access.h"
#include "editor/program/program.h"
#include "editor/dialogs/progress_window.h"
#include "foundation/progress.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/edit.h"
#include "platform/system/virtual_keys.h"
#include "platform/forms/hints.h"
#include "platform/system/html_help.h"
#include "platform/forms/menus.h"
#include "platform/widgets/page_control.h"
#include "platform/system/shortcuts.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "controls/grids/rich_grid.h"
#include "platform/widgets/list_view.h"
#include "survey/additional_point.h"
#include "survey/additional_point_kinds.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace {

class ProgramStartUp : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        SavedHooks = ProgressHooks();
    }
    void TearDown() override
    {
        BookWindowTest::TearDown();
        InstallSurveyEditorHooks(nullptr);
        GeodesyAdapterFactory() = nullptr;
        ProgressHooks() = SavedHooks;
        SetFormCentringHook(nullptr);
        SetProgressAbortFormHook(nullptr);
        SetHelpViewerHook({});
        Application()->HelpFile.clear();
        Application()->Title.clear();
        HtmlHelpUnload();
    }

    static std::vector<uint8_t> DataFile(const std::string& Name)
    {
        std::ifstream in(TestDataPath(Name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TProgressHooks SavedHooks;
};

TEST_F(ProgramStartUp, LeavesTheWindowReadyWithANewBook)
{
    StartProgram({});
    TGeodesyBookForm& window = Window();
    EXPECT_EQ(Application()->Title, "KelvoSurvey 2");
    EXPECT_EQ(window.FieldTraverseList->Items(), std::vector<std::string>{"Ход № 1"});
    EXPECT_FALSE(window.GetModified());
    EXPECT_EQ(window.Caption(), "Геодезический редактор [Безымянный]");
    EXPECT_EQ(window.Constraints().MinWidth, 612);
    EXPECT_EQ(window.Constraints().MinHeight, 216);
    EXPECT_EQ(window.FormStyle(), fsNormal);
    EXPECT_FALSE(window.DockSite);
    EXPECT_EQ(window.DragKind, dkDrag);
    EXPECT_EQ(window.DragMode, dmManual);
    EXPECT_EQ(window.PageControl->ActivePage(), window.FieldTraverseTabSheet);
    EXPECT_EQ(window.ScaleSelector->Text(), "1:500");
    EXPECT_FALSE(window.ToolButtonWindowDocking->Visible());
    // No help folder beside the test programs: the help file is the one
    // beside them, whether it exists or not.
    EXPECT_EQ(Application()->HelpFile,
              (std::filesystem::path(ProgramFolder()) / "KelvoSurvey.chm").lexically_normal().string());
    EXPECT_TRUE(Responder.Requests.empty());
    SavePicture("program_started.png");
}

TEST_F(ProgramStartUp, InstallsTheHooksOfTheLowerLayers)
{
    StartProgram({});
    EXPECT_TRUE(SetFormCentringHook(nullptr));
    const TProgressHooks& hooks = ProgressHooks();
    EXPECT_TRUE(hooks.OnBegin && hooks.OnEnd && hooks.OnPosition && hooks.OnCaption && hooks.OnIdle &&
                hooks.OnAbortEnabledChange);
    BeginProgress(10, "Пересчёт", 0);
    EXPECT_NE(GeodesyProgressForm, nullptr);
    EndProgress();
    EXPECT_EQ(GeodesyProgressForm, nullptr);
    // The Escape question is the dialog; "Нет" lets the operation go on.
    Responder.Answers = {{mrNo, {}}};
    DefaultProgressAbortQuery();
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Kind, TModalKind::Form);
    EXPECT_EQ(Responder.Requests[0].Text, "TProgressAbortForm");
}

TEST_F(ProgramStartUp, PutsTheDefaultColumnLayoutsInForce)
{
    StationColumnLayouts[0].Visible = 0;
    SurveyPointColumnLayouts[30].Order = 3;
    StartProgram({});
    // The defaults as tests/data/column_layouts.py packs them.
    const TColumnLayoutBytes stations = ColumnLayoutToBytes(StationColumnLayouts);
    const TColumnLayoutBytes points = ColumnLayoutToBytes(SurveyPointColumnLayouts);
    EXPECT_EQ(std::vector<uint8_t>(stations.begin(), stations.end()), DataFile("station_columns.bin"));
    EXPECT_EQ(std::vector<uint8_t>(points.begin(), points.end()), DataFile("survey_point_columns.bin"));
}

TEST_F(ProgramStartUp, HidesTheHostOnlyControls)
{
    StartProgram({});
    TGeodesyBookForm& window = Window();
    const char* buttons[] = {"ToolButtonWindowDocking", "ToolButtonPlaceSeparator", "ToolButtonPlaceSurveyPoints",
                             "ToolButtonTrackLine",     "ToolButtonTrackPolyline",  "ToolButtonTrackLines",
                             "ToolButtonTrackPolygon",  "ToolButtonFromFeatures"};
    const char* items[] = {"MenuItemPlaceSeparator", "MenuItemPlaceSurveyPoints", "MenuItemTrackLine",
                           "MenuItemTrackPolyline",  "MenuItemTrackLines",        "MenuItemTrackPolygon",
                           "MenuItemFromMap",        "MenuItemFromFeatures"};
    // The actions' updates of an idle pass leave them hidden.
    window.ActionList->UpdateActions();
    for (const char* name : buttons) {
        auto* button = dynamic_cast<TToolButton*>(window.FindComponent(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->Visible()) << name;
    }
    for (const char* name : items)
        for (const std::string suffix : {"", "_"}) {
            auto* item = dynamic_cast<TMenuItem*>(window.FindComponent(name + suffix));
            ASSERT_NE(item, nullptr) << name << suffix;
            EXPECT_FALSE(item->Visible()) << name << suffix;
        }
    EXPECT_TRUE(window.ToolButtonFromMap->Visible());
    EXPECT_EQ(window.ToolButtonFromMap->Caption(), "Указать точки на плане");
    EXPECT_TRUE(window.SurveyPointsFromMap->Visible());
}

TEST_F(ProgramStartUp, F1OnTheStationsPageOpensItsTopic)
{
    StartProgram({});
    std::ofstream(Path("KelvoSurvey.chm")) << "chm";
    Application()->HelpFile = Path("KelvoSurvey.chm");
    std::vector<std::string> pages;
    SetHelpViewerHook([&](const std::string&, const std::string& Page) {
        pages.push_back(Page);
        return true;
    });
    TGeodesyBookForm& window = Window();
    window.PageControl->SetActivePage(window.TraversePointsTabSheet);
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(window.PointsRichGrid, &press);
    EXPECT_EQ(window.GetContextHelpTopic(), "KelvoSurvey.chm::/Chapter2-5.htm");
    EXPECT_EQ(pages, std::vector<std::string>{"Chapter2-5.htm"});
}

TEST_F(ProgramStartUp, CancelOnAModifiedBookKeepsTheWindow)
{
    StartProgram({});
    Window().SetModified(true);
    Responder.Answers = {{mrCancel, {}}};
    Window().Close();
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_NE(GeodesyBookForm, nullptr);
    EXPECT_TRUE(Window().Visible());
    EXPECT_FALSE(Application()->Terminated());
}

TEST_F(ProgramStartUp, CloseGeoBookNeedsAnAdapter)
{
    StartProgram({});
    Window().Adapter.reset();
    const TShortCut ctrlG = ShortCut('G', ssCtrl);
    EXPECT_EQ(Window().CloseGeoBook->ShortCut(), ctrlG);
    Window().CloseGeoBook->Execute();
    EXPECT_TRUE(Window().Visible());
}

TEST_F(ProgramStartUp, LeavingTheStationsPageDuringAnEditRemembersTheGrid)
{
    StartProgram({});
    TGeodesyBookForm& window = Window();
    window.PageControl->SetActivePage(window.TraversePointsTabSheet);
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // The number cell of the begin point is being edited in a text editor.
    auto* cellEditor = new TEdit(&window);
    window.PointsRichGrid->OnStartEdit = [cellEditor](TObject*, int, int, const std::string&, const TRect&,
                                                      TWinControl*& editor, bool&) { editor = cellEditor; };
    window.PointsRichGrid->SetFocus();
    window.PointsRichGrid->SetColumn(0);
    window.PointsRichGrid->SetRow(0);
    window.PointsRichGrid->StartEdit(nullptr);
    TWinControl* editor = window.PointsRichGrid->CurrentEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(window.ActiveControl(), editor);
    window.PageControl->SelectNextPage(false);
    EXPECT_EQ(window.PageControl->ActivePage(), window.FieldTraverseTabSheet);
    EXPECT_EQ(window.StationsPageFocus, window.PointsRichGrid);
}

TEST_F(ProgramStartUp, DialogKeysMarkTheNextCellOnlyWhileTheSettingIsOn)
{
    StartProgram({});
    TGeodesyBookForm& window = Window();
    const bool saved = GotoNextCellByVKReturn;
    GotoNextCellByVKReturn = false;
    window.DialogKey(VK_RETURN, 0);
    EXPECT_FALSE(window.GotoNextCellPending);
    GotoNextCellByVKReturn = true;
    window.DialogKey(VK_TAB, 0);
    EXPECT_TRUE(window.GotoNextCellPending);
    GotoNextCellByVKReturn = saved;
}

} // namespace

namespace {

TEST_F(ProgramStartUp, TheWindowGoesWithItsHelpHandler)
{
    StartProgram({});
    EXPECT_TRUE(Application()->OnHelp);
    delete GeodesyBookForm;
    EXPECT_EQ(GeodesyBookForm, nullptr);
    EXPECT_FALSE(Application()->OnHelp);
}

} // namespace

namespace {

TEST_F(ProgramStartUp, HelpOnASelectedIntersectionNamesItsKind)
{
    StartProgram({});
    TGeodesyBookForm& window = Window();
    TFieldTraverse* traverse = window.GetActiveFieldTraverse();
    ASSERT_NE(traverse, nullptr);
    AppendAdditionalPoint(CreateAdditionalPoint(IntersectionInverseAngular, traverse, &Book()));
    window.PageControl->SetActivePage(window.AddPointsTabSheet);
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(window.GetContextHelpTopic(), "KelvoSurvey.chm::/Chapter2-8.htm");
    TListItem* item = window.AddPointsListView->Items().Add();
    window.AddPointsListView->SetSelected(item);
    EXPECT_EQ(window.GetContextHelpTopic(), "KelvoSurvey.chm::/Chapter2-8.htm#inverse_angle_mark");
}

} // namespace

namespace {

// The window's actions that have no place a user sees in this program: the
// books kept in a host map and the docking beside a host view (hidden at
// start-up without a host), the host map's picket and figure commands
// (hidden at start-up), and the close key of a window opened by a host
// (Ctrl+G; the stand-alone window closes through "Выход").
const std::set<std::string> HostOnlyActions = {
    "SaveToStream", "OpenFromStream",   "SavedToStreamPrp", "ViewFloat",  "ViewGlueLeft",
    "ViewGlueRight", "ViewGlueBottom",  "PlaceSurveyPoints", "TrackLine", "TrackPolyline",
    "TrackLines",   "TrackPolygon",     "SurveyPointsFromFeatures", "CloseGeoBook",
};

// Whether Menu shows in Window: the main menu, the popup menu of one of its
// controls, or the drop-down of a visible tool button.
bool MenuShown(TGeodesyBookForm& Window, const TMenu* Menu)
{
    if (Menu == Window.MainMenu)
        return true;
    for (int i = 0; i < Window.ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(Window.Components(i));
        if (control && control->PopupMenu() == Menu)
            return true;
        auto* button = dynamic_cast<TToolButton*>(control);
        if (button && button->DropdownMenu() == Menu && button->Visible())
            return true;
    }
    return false;
}

// Whether a user sees a menu item, popup item or tool button running Action.
bool ActionPlaced(TGeodesyBookForm& Window, const TAction* Action)
{
    for (int i = 0; i < Window.ComponentCount(); ++i) {
        TComponent* component = Window.Components(i);
        if (auto* button = dynamic_cast<TToolButton*>(component))
            if (button->Action() == Action && button->Visible() && button->Parent()->Visible())
                return true;
        if (auto* item = dynamic_cast<TMenuItem*>(component); item && item->Action() == Action) {
            bool visible = true;
            for (const TMenuItem* up = item; up->Parent(); up = up->Parent())
                visible = visible && up->Visible();
            if (visible && MenuShown(Window, item->GetParentMenu()))
                return true;
        }
    }
    return false;
}

TEST_F(ProgramStartUp, EveryActionHasAPlaceTheUserSees)
{
    StartProgram({});
    TGeodesyBookForm& window = Window();
    window.ActionList->UpdateActions();
    std::vector<std::string> unplaced;
    std::set<std::string> hostOnly;
    for (int i = 0; i < window.ActionList->ActionCount(); ++i) {
        const TAction* action = window.ActionList->Action(i);
        if (HostOnlyActions.count(action->Name()) != 0)
            hostOnly.insert(action->Name());
        else if (!ActionPlaced(window, action))
            unplaced.push_back("\"" + action->Caption() + "\" (" + action->Name() + ")");
    }
    EXPECT_EQ(unplaced, std::vector<std::string>{});
    // The list of exceptions names actions that exist.
    EXPECT_EQ(hostOnly, HostOnlyActions);
}

TEST_F(ProgramStartUp, EveryToolButtonNamesItsCommandInAHint)
{
    StartProgram({});
    TGeodesyBookForm& window = Window();
    EXPECT_TRUE(Application()->ShowHint());
    int buttons = 0;
    for (int i = 0; i < window.ComponentCount(); ++i) {
        auto* button = dynamic_cast<TToolButton*>(window.Components(i));
        if (!button || !button->Visible() || button->Style() == tbsSeparator || button->Style() == tbsDivider)
            continue;
        ++buttons;
        EXPECT_FALSE(GetShortHint(button->Hint()).empty()) << button->Name();
        EXPECT_TRUE(button->ShowHint()) << button->Name();
    }
    EXPECT_GT(buttons, 0);
}

// The stations page's tool bar holds the commands its page was designed
// with; the keys a list or grid answers show beside the menu items.
TEST_F(ProgramStartUp, TheStationsPageHasItsToolBar)
{
    StartProgram({});
    TGeodesyBookForm& window = Window();
    std::vector<const TAction*> actions;
    for (int i = 0; i < window.ToolBarStations->ButtonCount(); ++i)
        if (const TAction* action = window.ToolBarStations->Buttons(i)->Action())
            actions.push_back(action);
    EXPECT_EQ(actions, (std::vector<const TAction*>{window.AddTraversePoint, window.DelTraversePoint,
                                                    window.TraversePointsFromMap, window.ParamsTraverse}));
    EXPECT_EQ(window.ToolBarStations->Parent(), window.TraversePointsTabSheet);
    EXPECT_EQ(window.FieldTraverseList->PopupMenu(), window.PopupMenuTraverses);
    EXPECT_EQ(window.PointsRichGrid->PopupMenu(), window.PopupMenuStations);
    auto* item = dynamic_cast<TMenuItem*>(window.FindComponent("MenuItemStationsDelTraversePoint"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(ShortCutToText(item->ShownShortCut()), ShortCutToText(ShortCut(VK_DELETE, ssCtrl)));
}

} // namespace

namespace {

// A window never placed opens maximized; a stored normal place is kept.
TEST_F(ProgramStartUp, TheFirstStartIsMaximized)
{
    StartProgram({});
    EXPECT_EQ(Window().WindowState(), wsMaximized);
    Window().SetWindowState(wsNormal);
    delete GeodesyBookForm;
    StartProgram({});
    EXPECT_EQ(Window().WindowState(), wsNormal);
}

} // namespace
