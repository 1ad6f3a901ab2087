// Stations found by computing back from pickets: the selection list's
// logic, its dialog offscreen, and mode 3 of the text import.

#include "exchange/select_stations_form.h"
#include "exchange/station_selection.h"
#include "exchange/text_import_driver.h"

#include "containers/container.h"
#include "containers/container_transformator.h"
#include "controls/grids/list_grid.h"
#include "foundation/geometry/angles.h"
#include "foundation/progress.h"
#include "platform/forms/actions.h"
#include "platform/widgets/check_list_box.h"
#include "platform/drawing/bitmap.h"
#include "platform/system/input_queue.h"
#include "platform/files/memory_stream.h"
#include "platform/widgets/panel.h"
#include "platform/system/virtual_keys.h"
#include "survey/survey_point.h"

#include "gui_application_environment.h"
#include "import_test_host.h"
#include "scratch_folder.h"
#include "scripted_responder.h"
#include "survey_column_types.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>

namespace {

// NaN marks a station without an instrument height. The grid shows it as empty text, and entering
// empty text sets it back.
constexpr float NoHeight = std::numeric_limits<float>::quiet_NaN();

// Renders each entry as its text followed by + when checked and - when not, so order and checks
// compare in one vector.
std::vector<std::string> Names(const TStationSelection& s)
{
    std::vector<std::string> names;
    for (const auto& e : s.Entries)
        names.push_back(e.Text + (e.Checked ? "+" : "-"));
    return names;
}

class StationSelection : public testing::Test {
protected:
    // Each station is {position, instrument height, back row}. B has height 1.5 and back row 1,
    // which is files[1], "p2"; A and C have neither.
    TImportStation a{{0, 0}, NoHeight, -1}, b{{10, 0}, 1.5f, 1}, c{{10, 10}, NoHeight, -1};
    TImportStation rowA{{0, 0}, NoHeight, -1}, rowB{{10, 0}, NoHeight, -1};
    // Three stations to choose from, plus two file records that the back-row pick lists offer.
    TImportStationList stations{{"A", &a}, {"B", &b}, {"C", &c}};
    TImportStationList files{{"p1", &rowA}, {"p2", &rowB}};
};

TEST_F(StationSelection, TheGridShowsTheCheckedEntries)
{
    TStationSelection s(stations, files);
    // Every entry starts checked.
    EXPECT_EQ(Names(s), (std::vector<std::string>{"A+", "B+", "C+"}));
    // Grid rows start at 1 and list only checked entries. Row 2 is B: column 1 shows back row 1 as
    // "p2" and column 2 shows height 1.5. Row 1, A, shows empty text in both.
    EXPECT_EQ(s.GridText(2, 0), "B");
    EXPECT_EQ(s.GridText(2, 1), "p2");
    EXPECT_EQ(s.GridText(2, 2), "1.5");
    EXPECT_EQ(s.GridText(1, 1), "");
    EXPECT_EQ(s.GridText(1, 2), "");
    // Column 1 offers "Нет" before the records, so pick index i ties the row to files[i-1], and
    // pick 0 ties it to none.
    EXPECT_EQ(s.PickList(1), (std::vector<std::string>{"Нет", "p1", "p2"}));
    s.Entries[1].Checked = false;
    // With B unchecked, row 2 moves on to C.
    EXPECT_EQ(s.GridText(2, 0), "C");

    s.CheckAll(false);
    EXPECT_TRUE(s.Result().empty());
    s.CheckAll(true);
    // Pick 0 clears B's back row to -1; pick 2 on row 1 then sets A's back row to 1, that is
    // files[1].
    s.Pick(2, 1, 0);  // "Нет"
    EXPECT_EQ(b.BackRow, -1);
    s.Pick(1, 1, 2);
    EXPECT_EQ(a.BackRow, 1);
    s.ClearBackRows();
    EXPECT_EQ(a.BackRow, -1);

    // The text is trimmed before conversion. Text that does not convert throws EConvertError and
    // leaves the height as it was. Empty text stores NaN.
    s.SetInstrumentHeightText(1, " 1.25 ");
    EXPECT_FLOAT_EQ(a.InstrumentHeight, 1.25f);
    EXPECT_THROW(s.SetInstrumentHeightText(1, "abc"), EConvertError);
    EXPECT_FLOAT_EQ(a.InstrumentHeight, 1.25f);
    s.SetInstrumentHeightText(1, "");
    EXPECT_TRUE(std::isnan(a.InstrumentHeight));
}

TEST_F(StationSelection, AddedEntriesNeedARecordAndTyingRenames)
{
    TStationSelection s(stations, files);
    // Add appends "#4", numbered after the three existing entries, and selects it at index 3.
    s.Add();
    EXPECT_EQ(s.Entries.back().Text, "#4");
    EXPECT_EQ(s.Selected, 3);
    EXPECT_EQ(s.Result().size(), 3u);  // the untied "#4" is dropped
    // In column 0, pick 1 ties grid row 4 to files[1]. The entry takes that record and its name
    // "p2", so Result now counts it.
    s.Pick(4, 0, 1);
    EXPECT_EQ(s.Entries.back().Text, "p2");
    EXPECT_EQ(s.Entries.back().Record, &rowB);
    EXPECT_EQ(s.Result().size(), 4u);
    // Removes the selected entry, the one just added.
    s.DeleteSelected();
    EXPECT_EQ(s.Entries.size(), 3u);
}

TEST_F(StationSelection, MovesKeepCheckAndRecord)
{
    TStationSelection s(stations, files);
    // A is unchecked and selected at the top, so it cannot move up.
    s.Entries[0].Checked = false;
    s.Selected = 0;
    EXPECT_FALSE(s.CanMoveUp());
    // A moved entry keeps its check and record, and the selection follows it to index 1.
    s.MoveDown();
    EXPECT_EQ(Names(s), (std::vector<std::string>{"B+", "A-", "C+"}));
    EXPECT_EQ(s.Entries[1].Record, &a);
    EXPECT_EQ(s.Selected, 1);
    // Move(1, 2) takes A from index 1 to the last place, where it cannot move down.
    s.Move(1, 2);
    EXPECT_EQ(Names(s), (std::vector<std::string>{"B+", "C+", "A-"}));
    EXPECT_FALSE(s.CanMoveDown());
    // Result keeps only checked entries, in list order: B, then C.
    const TImportStationList result = s.Result();
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].Name, "B");
    EXPECT_EQ(result[1].Record, &c);
}

TEST_F(StationSelection, TracingPutsThePickedOnTop)
{
    TStationSelection s(stations, files);
    // The cursor near C, then A, then B (each within 1 of its station).
    for (const TModelPoint p : {TModelPoint{9.6, 10.2}, TModelPoint{0.5, -0.5}, TModelPoint{10.3, 0.1}}) {
        // Returns the index of the closest station not yet picked within the radius, or -1 when
        // there is none.
        const int near = s.NearestUnpicked(p, 1.0);
        ASSERT_GE(near, 0);
        s.AddPicked(near);
    }
    // With all three picked, the result is -1 even at A's own position.
    EXPECT_EQ(s.NearestUnpicked({0, 0}, 1.0), -1);  // every station is picked
    // Picking an index a second time adds nothing.
    s.AddPicked(0);                                  // once only
    // FinishTrace moves the picked entries to the top in pick order and empties the picked list.
    s.FinishTrace();
    EXPECT_EQ(Names(s), (std::vector<std::string>{"C+", "A+", "B+"}));
    EXPECT_TRUE(s.Picked().empty());

    TStationSelection t(stations, files);
    // Only C is picked, from (10, 9.5), 0.5 away from it. C goes first and stays checked, while
    // the unpicked A and B end up unchecked.
    t.AddPicked(t.NearestUnpicked({10, 9.5}, 1.0));
    t.FinishTrace();
    EXPECT_EQ(Names(t), (std::vector<std::string>{"C+", "A-", "B-"}));
}

TEST_F(StationSelection, TheDialogOffscreen)
{
    TStationSelection s(stations, files);
    TSelectStationsForm form(nullptr, s);
    form.FinishLoading();
    form.resize(580, 357);
    // Showing fills the list box with the 3 entries and the grid with a header row plus one row
    // per checked entry: 4.
    form.FormShow(nullptr);
    EXPECT_EQ(form.CheckListBox->Count(), 3);
    EXPECT_EQ(form.ListGrid->RowCount(), 4);
    EXPECT_EQ(form.ListGrid->Cells(1, 2), "p2");
    form.CheckListBox->SetChecked(0, false);
    // Calling the check handler after unchecking A drops A's grid row, leaving 3.
    form.CheckListBoxClickCheck(nullptr);
    EXPECT_EQ(form.ListGrid->RowCount(), 3);
    form.CheckListBox->SetItemIndex(2);
    form.CheckListBoxClick(nullptr);
    // With C selected at index 2, the up action moves it to index 1.
    form.UPAction->Execute();
    EXPECT_EQ(form.CheckListBox->Item(1), "C");
    // The panel shows the cursor's second coordinate as X and its first as Y, so (2.5, 1.25) reads
    // X = 1.250; Y = 2.500.
    form.ContainerCursorPosChange(nullptr, {2.5, 1.25});
    EXPECT_EQ(form.Panel11->Caption(), " X =    1.250; Y =    2.500");

    // Answered by the responder: OK returns the checked entries with a record.
    TScriptedResponder responder;
    // On OK the list receives the 3 checked entries, all of which have records, and the call
    // returns true.
    responder.Answers.push_back({mrOk, {}});
    TImportStationList chosen = stations;
    EXPECT_TRUE(SelectStationsForImport(chosen, files));
    EXPECT_EQ(chosen.size(), 3u);
    responder.Answers.push_back({mrCancel, {}});
    // On Cancel the call returns false.
    EXPECT_FALSE(SelectStationsForImport(chosen, files));
    EXPECT_EQ(responder.Requests.back().Caption, "Выбор станций для импорта");
}

// The dialog shown: the plan fits the stations in the view and draws them,
// and a course traced with the mouse over C, A and B puts them on top.
TEST_F(StationSelection, ThePlanShowsTheStationsAndTracesTheCourse)
{
    // D at (0, 10) is added and left unchecked, so the plan holds both checked and unchecked
    // stations.
    TImportStation d{{0, 10}, NoHeight, -1};
    stations.push_back({"D", &d});
    TStationSelection s(stations, files);
    s.Entries[3].Checked = false;
    TSelectStationsForm form(nullptr, s);
    form.FinishLoading();
    form.Show();
    // Processes events up to 100 times while waiting for the window to be exposed, so drawing has
    // a surface.
    for (int i = 0; i < 100 && !form.windowHandle()->isExposed(); ++i)
        QCoreApplication::processEvents();
    // Draws the content synchronously, so the back buffer holds the plan before any pixel is read.
    form.Container->DrawContentNow();
    QCoreApplication::processEvents();

    // Maps a station's model position to container pixels: model to flat through transformator 0,
    // then flat to device.
    const auto device = [&](const TImportStation& station) {
        TContainerTransformator& transformator = form.Container->GetTransformator(0);
        return form.Container->FlatToDevice(transformator.ModelPointToFlat(station.Position));
    };
    const TRect client = form.Container->ClientRect();
    // Every station inside the plan, north up and east to the right.
    for (const TImportStation* station : {&a, &b, &c, &d}) {
        const TPoint p = device(*station);
        EXPECT_TRUE(p.X > 0 && p.X < client.Right && p.Y > 0 && p.Y < client.Bottom) << p.X << " " << p.Y;
    }
    // B (10, 0) lies above A (0, 0) and C (10, 10) lies to the right of B, so the first coordinate
    // grows north and the second east.
    EXPECT_LT(device(b).Y, device(a).Y);  // B lies north of A
    EXPECT_GT(device(c).X, device(b).X);  // C lies east of B
    // The checked stations red, the unchecked D blue, on the back buffer.
    TBitmap& content = form.Container->GetContentBitmap();
    const auto colourAt = [&](int X, int Y) { return content.Canvas().GetPixels(X, Y); };
    EXPECT_EQ(colourAt(device(a).X, device(a).Y), TColor(0x0000FF));
    EXPECT_EQ(colourAt(device(d).X + 2, device(d).Y), TColor(0xFF0000));
    EXPECT_TRUE(form.grab().save(PicturePath("select_stations_plan.png")));

    // The trace: clicks at C, A (a pixel off: it snaps) and B, then Enter.
    const auto click = [&](const TPoint& p) {
        // A click is queued as a move, a press and a release at the same device point.
        PushInputMessage(MouseMessage(WM_MOUSEMOVE, form.Container, p));
        PushInputMessage(MouseMessage(WM_LBUTTONDOWN, form.Container, p, MK_LBUTTON));
        PushInputMessage(MouseMessage(WM_LBUTTONUP, form.Container, p));
    };
    // The end moved next to B is drawn with a circle around B.
    const TTrackingPosEvent tracking = form.Container->OnTracking;
    std::optional<TPoint> nearB;
    form.Container->OnTracking = [&](TObject* sender, const TFlatPoint& previous, TFlatPoint& current) {
        tracking(sender, previous, current);
        // Records the first tracking step whose highlight sits exactly on B's device point. nearB
        // ensures the picture is saved only once.
        if (form.Highlight() && form.Highlight()->X == device(b).X && form.Highlight()->Y == device(b).Y && !nearB) {
            nearB = form.Highlight();
            EXPECT_TRUE(form.grab().save(PicturePath("select_stations_tracing.png")));
        }
    };
    click(device(c));
    // A is clicked one pixel right and one below its point; the click still picks A.
    click({device(a).X + 1, device(a).Y + 1});
    // Moving to 2 pixels left and 1 below B has to bring the highlight onto B, which the tracking
    // wrapper records.
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, form.Container, {device(b).X - 2, device(b).Y + 1}));
    click(device(b));
    PushInputMessage(KeyMessage(WM_KEYDOWN, VK_RETURN, form.Container));
    // After the queued clicks and Enter, the highlight is gone. The traced C, A and B lead the
    // list in that order, and D stays unchecked.
    form.ToolButton8Click(nullptr);
    EXPECT_TRUE(nearB);
    EXPECT_FALSE(form.Highlight());
    EXPECT_EQ(Names(s), (std::vector<std::string>{"C+", "A+", "B+", "D-"}));
    EXPECT_EQ(form.CheckListBox->Item(0), "C");
    // The grid follows the new order: row 1 shows C and row 3 shows B.
    EXPECT_EQ(form.ListGrid->Cells(0, 1), "C");
    EXPECT_EQ(form.ListGrid->Cells(0, 3), "B");
    form.Container->DrawContentNow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.grab().save(PicturePath("select_stations_traced.png")));
}

// --- Mode 3 ---

class StationsAndPickets : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        // Registry settings for the current user go to user.ini in the scratch folder. TearDown
        // removes the override before the folder is cleared.
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user.ini"));
    }
    void TearDown() override
    {
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // The columns of pickets_around.txt.
    void Prepare(const std::string& File)
    {
        // A new reader on the file registers the column types from SurveyColumnCaptions and types
        // the 8 columns in file order: number, X, Y, direction, vertical angle, length, staff
        // height, height.
        Reader = std::make_unique<TImportTextEngine>(File);
        for (const char* caption : SurveyColumnCaptions)
            Reader->AddColumnType(caption, false);
        const int types[] = {tNumber, tX, tY, tDir, tVert, tLength, tStaff, tHeight};
        Reader->SetColCount(8);
        for (int c = 0; c < 8; ++c)
            Reader->SetColType(c, types[c]);
        // The frame binds each role to a type id. The measured angle is bound even though no
        // column carries it.
        Frame = std::make_unique<TImportFrameState>(Reader.get());
        Frame->NumberType = tNumber;
        Frame->MeasuredAngleType = tMeasured;
        Frame->DirAngleType = tDir;
        Frame->VertAngleType = tVert;
        Frame->LengthType = tLength;
        Frame->YType = tY;
        Frame->XType = tX;
        Frame->HeightType = tHeight;
        Frame->StaffHeightType = tStaff;
    }

    static std::string DataFile(const std::string& Name)
    {
        return TestDataPath("exchange/" + Name);
    }

    std::string Saved()
    {
        // Serialises the whole book to a string, so two states can be compared byte for byte.
        TMemoryStream stream;
        Host.Book->SaveToStream(stream);
        return std::string(reinterpret_cast<const char*>(stream.Memory()), stream.GetSize());
    }

    TImportTestHost Host;
    TScriptedResponder Responder;
    std::unique_ptr<TImportTextEngine> Reader;
    std::unique_ptr<TImportFrameState> Frame;
};

TEST_F(StationsAndPickets, PicketsAroundTwoStations)
{
    Prepare(DataFile("pickets_around.txt"));
    // What the dialog offers (the records live only for the run).
    std::vector<std::pair<std::string, TImportStation>> offered;
    // Runs before the responder answers the dialog. Each entry's record is copied by value, since
    // the records exist only during the run.
    Responder.BeforeAnswer = [&](const TModalRequest&) {
        auto* form = ShownForm<TSelectStationsForm>();
        ASSERT_TRUE(form);
        for (const auto& e : form->Selection.Entries)
            offered.push_back({e.Text, *e.Record});
    };
    Responder.Answers.push_back({mrOk, {}});
    ImportStationsAndPickets(Host, *Reader, *Frame);
    // (1000, 2000) and, 0.3 away, (1000.3, 2000); no row lies on either.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].first, "#1");
    EXPECT_NEAR(offered[0].second.Position.X, 1000, 1e-6);
    EXPECT_NEAR(offered[0].second.Position.Y, 2000, 1e-6);
    EXPECT_TRUE(std::isnan(offered[0].second.InstrumentHeight));
    EXPECT_EQ(offered[1].first, "#2");
    EXPECT_NEAR(offered[1].second.Position.X, 1000.3, 1e-6);

    TFieldTraverse* t = Host.Active;
    ASSERT_TRUE(t);
    // The traverse gets three stations, with #1 and #2 first. It also gets one numbered survey per
    // station, plus a third survey for rows that failed.
    ASSERT_EQ(t->GetStationCount(), 3);
    EXPECT_EQ(t->GetStation(0)->Number, "#1");
    EXPECT_EQ(t->GetStation(1)->Number, "#2");
    ASSERT_EQ(t->GetSurveyCount(), 3);
    EXPECT_EQ(t->GetSurvey(0)->Name, "Съемка №1");
    EXPECT_EQ(t->GetSurvey(0)->GetSurveyPointCount(), 3);
    // The first survey is shot from station #1.
    EXPECT_EQ(t->GetSurvey(0)->GetFromStation(), t->GetStation(0));
    EXPECT_EQ(t->GetSurvey(1)->Name, "Съемка №2");
    EXPECT_EQ(t->GetSurvey(1)->GetSurveyPointCount(), 1);
    EXPECT_EQ(t->GetSurvey(2)->Name, "Точки с ошибками");
    ASSERT_EQ(t->GetSurvey(2)->GetSurveyPointCount(), 1);
    EXPECT_EQ(t->GetSurvey(2)->GetSurveyPoint(0)->Number, "p5");
    // Without its length p5 cannot be placed; it keeps its place in the file.
    EXPECT_DOUBLE_EQ(t->GetSurvey(2)->GetSurveyPoint(0)->Position.X, 1005);
    EXPECT_DOUBLE_EQ(t->GetSurvey(2)->GetSurveyPoint(0)->Position.Y, 2005);
    // The survey of failed rows is left active.
    EXPECT_EQ(Host.ActiveSurvey, t->GetSurvey(2));
    // The reader is closed after the import.
    EXPECT_FALSE(Reader->IsImportOpen());
}

TEST_F(StationsAndPickets, OnlyATraverseTheImportMakesTakesTheFramesKind)
{
    struct TCase {
        bool NewTraverse;
        int CurrentKind;  // of the traverse current before the import
        int FrameKind;    // the kind button down
        int Kind;         // of the traverse filled
        bool EndPChecked; // the frame's end point flag as the import left it
    };
    const TCase cases[] = {
        // The current traverse keeps its kind, whatever button is down
        // (the buttons are disabled when adding to it).
        {false, FieldTraverseClosed, FieldTraverseOpened, FieldTraverseClosed, true},
        {false, FieldTraverseLocked, FieldTraverseHanging, FieldTraverseLocked, true},
        // A new traverse has the chosen kind before its end is looked at:
        // a hanging traverse has no end point from the file.
        {true, FieldTraverseClosed, FieldTraverseHanging, FieldTraverseHanging, false},
        {true, FieldTraverseClosed, FieldTraverseOpened, FieldTraverseOpened, true},
    };
    // Each case adds a traverse that becomes current and sets its kind. The reader and frame are
    // prepared afresh, so no state carries over between cases.
    for (const TCase& c : cases) {
        Host.AddFieldTraverseExecute(nullptr);
        TFieldTraverse* current = Host.Active;
        current->SetFieldTraverseType(c.CurrentKind);
        Prepare(DataFile("pickets_around.txt"));
        // The two flags are set opposite: either a new traverse, or adding to the current one.
        Frame->NewFieldTraverse = c.NewTraverse;
        Frame->AddTofieldTraverse = !c.NewTraverse;
        Frame->SetTraverseKind(c.FrameKind);
        // The flag is set beforehand, so each case shows whether the import cleared it.
        Frame->EndPChecked = true;
        Responder.Answers.push_back({mrOk, {}});
        ImportStationsAndPickets(Host, *Reader, *Frame);
        // Adding keeps the current traverse active, while a new traverse takes its place.
        EXPECT_EQ(Host.Active == current, !c.NewTraverse) << c.NewTraverse;
        EXPECT_EQ(Host.Active->GetFieldTraverseType(), c.Kind) << c.NewTraverse << " " << c.FrameKind;
        // In every case the traverse that was current keeps its kind.
        EXPECT_EQ(current->GetFieldTraverseType(), c.CurrentKind);
        EXPECT_EQ(Frame->EndPChecked, c.EndPChecked) << c.NewTraverse << " " << c.FrameKind;
    }
}

TEST_F(StationsAndPickets, CancelLeavesTheCurrentTraverseAsItWas)
{
    Host.AddFieldTraverseExecute(nullptr);
    // The first station is renamed "7", so the snapshot records a traverse with content of its
    // own.
    Host.Active->Stations[0]->SetNumber("7");
    const std::string before = Saved();
    Prepare(DataFile("pickets_around.txt"));
    Frame->NewFieldTraverse = false;
    Frame->AddTofieldTraverse = true;
    Responder.Answers.push_back({mrCancel, {}});
    ImportStationsAndPickets(Host, *Reader, *Frame);
    EXPECT_EQ(Host.Book->GetFieldTraverseCount(), 1);
    // The serialisation is identical, so cancelling changed nothing in the book.
    EXPECT_EQ(Saved(), before);

    // A traverse made for the import goes again.
    Prepare(DataFile("pickets_around.txt"));
    // With a freshly prepared frame, cancelling the dialog still leaves the book with one
    // traverse.
    Responder.Answers.push_back({mrCancel, {}});
    ImportStationsAndPickets(Host, *Reader, *Frame);
    EXPECT_EQ(Host.Book->GetFieldTraverseCount(), 1);
}

TEST_F(StationsAndPickets, AFailureClosesTheReaderAndRefreshes)
{
    const std::string file = Path("bad.txt");
    // The second row carries "x" in the direction column.
    std::ofstream(file, std::ios::binary) << "p1 1010 2000 0 0 10 1.5 100\r\np2 1000 2020 x 0 20 1.5 100\r\n";
    Prepare(file);
    // The direction column is read through the expression Val(#); the "x" in p2 then makes the
    // import throw EAngleError.
    Frame->SetColExpression(tDir, "Val(#)");
    int ended = 0;
    // The progress hooks are saved and restored, so the OnEnd counter applies only to this import.
    const TProgressHooks saved = ProgressHooks();
    ProgressHooks().OnEnd = [&] { ++ended; };
    EXPECT_THROW(ImportStationsAndPickets(Host, *Reader, *Frame), EAngleError);
    ProgressHooks() = saved;
    EXPECT_FALSE(Reader->IsImportOpen());
    // Even though the import fails, progress ends once and the grid and survey list are each
    // refreshed once.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Host.GridUpdates, 1);
    EXPECT_EQ(Host.SurveyListFills, 1);
}

} // namespace
