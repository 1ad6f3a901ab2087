// The program's start-up as the main block runs it up to the message loop,
// the book window's life-cycle handlers, and F1 in the window.

#include "book_window_fixture.h"
#include "test_folders.h"

#include "controls/progress_abort_form.h"
#include "controls/scale_selector.h"
#include "editor/column_layouts.h"
#include "editor/book_window_settings.h"
#include "editor/html_help_access.h"
#include "editor/program.h"
#include "editor/progress_window.h"
#include "foundation/progress.h"
#include "platform/actions.h"
#include "platform/application.h"
#include "platform/check_list_box.h"
#include "platform/edit.h"
#include "platform/virtual_keys.h"
#include "platform/html_help.h"
#include "platform/menus.h"
#include "platform/page_control.h"
#include "platform/tool_button.h"
#include "controls/rich_grid.h"
#include "platform/list_view.h"
#include "survey/additional_point.h"
#include "survey/additional_point_kinds.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
