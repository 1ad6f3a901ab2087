// The stations page's cells in the book window: editing through the
// in-place editors, what an accepted or refused text does, the walk on
// Return, Delete, the link popup of the special points, and the page's
// look.
//
// The traverse: aiming begin point A (-100, 0), begin point B (0, 0) at
// height 0, station "1" (S0) and the leg into the end (S1). A-B runs north
// (direction 0); with right angles of 180° and vertical angles of 0 every
// leg runs north too, so a leg of length L puts its point L further up X.

#include "book_window_fixture.h"
#include "exchange/exchange_files.h"
#include "keys_on_focus.h"
#include "controls/edit_input.h"

#include "controls/calculator/calculator_panel.h"
#include "controls/calculator/visual_calc_form.h"
#include "controls/edits/angle_edit.h"
#include "controls/edits/complex_edit_parts.h"
#include "controls/edits/float_edit.h"
#include "controls/edits/integer_edit.h"
#include "controls/grids/rich_grid.h"
#include "controls/text/ex_status_bar.h"
#include "editor/dialogs/editor_options_dialog.h"
#include "editor/pages/cell_rules.h"
#include "editor/window/book_window_hooks.h"
#include "editor/window/scope_exit.h"
#include "exchange/export_options_form.h"
#include "controls/edits/text_edits.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "platform/system/application.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/list_view.h"
#include "platform/text/locale_format.h"
#include "platform/files/memory_stream.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/forms/menus.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/panel.h"
#include "platform/system/timers.h"
#include "platform/system/virtual_keys.h"
#include "platform/widgets/tool_button.h"
#include "survey/additional_point.h"
#include "survey/field_traverse.h"
#include "survey/left_connecting_traverse.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/turned_traverse.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class BookWindowStationGrids : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        T = Book().GetFieldTraverse(0);
        T->AddStation();
        T->AimingBeginPoint->Position = {-100, 0};
        T->BeginPoint->Number = "B";
        T->BeginPoint->Position = {0, 0};
        T->BeginPoint->Height = 0;
        S0 = T->GetStation(0);
        S1 = T->GetStation(1);
        S0->Number = "1";
        for (TTraversePoint* p : {S0, S1}) {
            p->HorzAngle = M_PI;
            p->VertAngle = 0;
        }
        Window().RefreshBook();
        Window().PageControl->SetActivePageIndex(1);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        DefaultAngleMode = 6;
        BookWindowTest::TearDown();
    }

    TRichGrid& Grid() { return *Window().PointsRichGrid; }
    // Opens the editor on a cell of the stations grid.
    void StartEdit(int Row, TColumnKind Kind)
    {
        Grid().SetColumn(StationColumn(Kind));
        Grid().SetRow(Row);
        Grid().StartEdit(nullptr);
        ASSERT_TRUE(Grid().IsEditing());
    }
    std::string Text(int Row, TColumnKind Kind)
    {
        std::string text;
        Window().PointsRichGridGetCellText(&Grid(), Row, StationColumn(Kind), text);
        return text;
    }
    // Types a length into the leg row of S0 and accepts it.
    void EnterLength(const std::string& Length)
    {
        StartEdit(1, ckLength);
        Window().FloatEditDefault->SetText(Length);
        Grid().StopEdit(true);
    }

    TFieldTraverse* T = nullptr;
    TTraversePoint* S0 = nullptr;
    TTraversePoint* S1 = nullptr;
};

TEST_F(BookWindowStationGrids, AnAcceptedLengthRecalculatesAndMarksTheBookModified)
{
    EXPECT_EQ(Text(2, ckX), "");
    EnterLength("100");
    EXPECT_EQ(S0->Length, 100);
    EXPECT_TRUE(Window().GetModified());
    EXPECT_EQ(Text(1, ckLength), "100.00");
    EXPECT_EQ(Text(2, ckX), "100.00");
    EXPECT_EQ(Text(2, ckY), "0.00");
    EXPECT_FALSE(Window().GotoNextCellPending);
}

TEST_F(BookWindowStationGrids, TheSameTextChangesNothing)
{
    // A position no recalculation would leave as it is.
    S1->Position = {777, 777};
    StartEdit(2, ckNumber);
    EXPECT_EQ(Window().ComplexEditDefault->Text(), "1");
    Grid().StopEdit(true);
    EXPECT_FALSE(Window().GetModified());
    EXPECT_EQ(S1->Position.X, 777);
    EXPECT_EQ(S0->Number, "1");
}

TEST_F(BookWindowStationGrids, AnEmptyAngleEditorStoresZero)
{
    StartEdit(0, ckAngle);
    Window().AngleEditDefault->SetNone(true);
    Grid().StopEdit(true);
    EXPECT_EQ(S0->HorzAngle, 0);
    EXPECT_EQ(Text(0, ckAngle), "0°00'00\"");
    EXPECT_TRUE(Window().GetModified());
}

TEST_F(BookWindowStationGrids, TheAngleEditorFollowsTheAngleMode)
{
    struct ModeCase {
        int Mode;
        TAnglePrecision Precision;
        int SecondsDigits;
    };
    for (const ModeCase c : {ModeCase{1, apDegrees, 0}, ModeCase{4, apDegreesMinutes, 0},
                             ModeCase{6, apDegreesMinutesSeconds, 0}, ModeCase{7, apDegreesMinutesSeconds, 1},
                             ModeCase{8, apDegreesMinutesSeconds, 2}, ModeCase{9, apDegreesMinutesSeconds, 3}}) {
        DefaultAngleMode = int8_t(c.Mode);
        StartEdit(1, ckVertAngle);
        EXPECT_EQ(Window().AngleEditDefault->Precision(), c.Precision) << "mode " << c.Mode;
        EXPECT_EQ(Window().AngleEditDefault->SecondsDigits(), c.SecondsDigits) << "mode " << c.Mode;
        Grid().StopEdit(false);
    }
    EXPECT_FALSE(Window().GetModified());
}

TEST_F(BookWindowStationGrids, ReturnWalksToTheNextCell)
{
    Window().GotoNextCellPending = true;
    EnterLength("100");
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Column(), StationColumn(ckVertAngle));
    EXPECT_FALSE(Window().GotoNextCellPending);
    // A cancelled edit clears the mark and stays.
    Window().GotoNextCellPending = true;
    StartEdit(1, ckVertAngle);
    Grid().StopEdit(false);
    EXPECT_FALSE(Window().GotoNextCellPending);
    EXPECT_EQ(Grid().Column(), StationColumn(ckVertAngle));
}

TEST_F(BookWindowStationGrids, DeleteClearsTheCellAndRecalculates)
{
    S1->Length = 50;
    EnterLength("100");
    ASSERT_EQ(S1->Position.X, 150);
    Window().SetModified(false);
    Grid().SetColumn(StationColumn(ckLength));
    Grid().SetRow(1);
    uint16_t key = VK_DELETE;
    Window().PointsRichGridKeyDown(&Grid(), key, 0);
    EXPECT_TRUE(std::isnan(S0->Length));
    EXPECT_EQ(Text(1, ckLength), "");
    // S1 hangs on S0, which has no position now.
    EXPECT_TRUE(std::isnan(S1->Position.X));
    EXPECT_TRUE(Window().GetModified());
}

TEST_F(BookWindowStationGrids, TheFirstTraverseCanLinkToNothing)
{
    Window().FocusGrid(Window().StartPointsGrid);
    Window().StartPointsGrid->SetRow(1);
    Window().ComplexEditDefaultButtonClick(nullptr);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "(Нет)\n");
}

TEST_F(BookWindowStationGrids, ALinkToAnEarlierTraverseMovesTheTraverse)
{
    // The second traverse starts from the first one's begin point B at
    // (500, 600): its station "1" goes 100 m north of it.
    T->BeginPoint->Position = {500, 600};
    TFieldTraverse* second = Book().AddFieldTraverse();
    second->AimingBeginPoint->Position = {400, 600};
    second->BeginPoint->Position = {0, 0};
    TTraversePoint* station = second->GetStation(0);
    station->HorzAngle = M_PI;
    station->VertAngle = 0;
    station->Length = 100;
    Window().RefreshBook();
    Window().SetActiveFieldTraverse(second);
    Window().PageControl->SetActivePageIndex(1);
    Window().FocusGrid(Window().StartPointsGrid);
    Window().StartPointsGrid->SetRow(1);
    Responder.Answers.push_back({mrOk, {{"Caption", "B"}}});
    Window().ComplexEditDefaultButtonClick(nullptr);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "(Нет)\nХод № 1\n  Начальная точка наведения\n  B\n  1\n"
                                          "  Конечная точка стояния\n  Конечная точка наведения\n");
    EXPECT_EQ(second->BeginPoint->GetLinkedPoint(), T->BeginPoint.get());
    EXPECT_EQ(station->Position.X, 600);
    EXPECT_EQ(station->Position.Y, 600);
    EXPECT_EQ(Window().ComplexEditDefault->Text(), "B (Ход № 1)");
    EXPECT_TRUE(Window().GetModified());
    std::string text;
    Window().StartPointsGridGetCellText(Window().StartPointsGrid, 1, 5, text);
    EXPECT_EQ(text, "B (Ход № 1)");
}

// A model setter that refuses the change raises: nothing is recalculated
// and the book stays unmodified. Here the link would close a cycle.
TEST_F(BookWindowStationGrids, ARefusedLinkChangesNothing)
{
    TFieldTraverse* second = Book().AddFieldTraverse();
    T->BeginPoint->SetLinkedPoint(second->BeginPoint.get());
    TTraversePoint* station = second->GetStation(0);
    station->Position = {777, 777};
    Window().RefreshBook();
    Window().SetActiveFieldTraverse(second);
    Window().SetModified(false);
    Window().FocusGrid(Window().StartPointsGrid);
    Window().StartPointsGrid->SetRow(1);
    Responder.Answers.push_back({mrOk, {{"Caption", "B"}}});
    EXPECT_THROW(Window().ComplexEditDefaultButtonClick(nullptr), Exception);
    EXPECT_EQ(second->BeginPoint->GetLinkedPoint(), nullptr);
    EXPECT_EQ(station->Position.X, 777);
    EXPECT_FALSE(Window().GetModified());
}

// A hanging spur linked through the link popup to stations "4" (its begin
// point) and "3" (its orientation point) of the connecting traverse of
// survey/left_connecting_traverse.h: the orientation row shows the
// direction the spur is laid out from, "4" -> "3" as that traverse adjusted
// them, not the leg "2" -> "3" that ends on "3". A right angle of 90° and
// 100 m from "4" put the spur's station at that direction less 90°, to the
// second. Worked out by tests/data/left_connecting_traverse.py.
TEST_F(BookWindowStationGrids, ALinkedOrientationPointShowsTheDirectionTheSpurUses)
{
    namespace lct = left_connecting_traverse;
    DefaultNumberPrecision = lct::Decimals;
    const TOnExit decimals([] { DefaultNumberPrecision = 2; });
    lct::AddTraverse(Book());
    TFieldTraverse* spur = Book().AddFieldTraverse();
    spur->SetFieldTraverseType(FieldTraverseHanging);
    spur->AddStation();
    TTraversePoint* station = spur->GetStation(0);
    station->HorzAngle = M_PI / 2;
    station->Length = 100;
    station->VertAngle = 0;
    RecalculateBook(Book());
    Window().RefreshBook();
    Window().SetActiveFieldTraverse(spur);
    Window().PageControl->SetActivePageIndex(1);
    Window().FocusGrid(Window().StartPointsGrid);
    for (const auto& [row, caption] : {std::pair{1, "4"}, std::pair{0, "3"}}) {
        Window().StartPointsGrid->SetRow(row);
        Responder.Answers.push_back({mrOk, {{"Caption", caption}}});
        Window().ComplexEditDefaultButtonClick(nullptr);
    }
    const TFieldTraverse* connecting = Book().GetFieldTraverse(1);
    ASSERT_EQ(spur->BeginPoint->GetLinkedPoint(), connecting->GetStation(3));
    ASSERT_EQ(spur->AimingBeginPoint->GetLinkedPoint(), connecting->GetStation(2));

    std::string text;
    Window().StartPointsGridGetCellText(Window().StartPointsGrid, 0, EndsColumnDirAngle, text);
    EXPECT_EQ(text, "299°59'59\"");
    EXPECT_NEAR(station->Position.X, 5907.05254949, 1e-7);
    EXPECT_NEAR(station->Position.Y, 4669.12134300, 1e-7);
}

TEST_F(BookWindowStationGrids, StationsPagePicture)
{
    S0->Length = 100.25;
    S1->Length = 80.5;
    S0->InstrumentHeight = 1.45;
    S0->KindDescription = "столб";
    T->EndPoint->Number = "E";
    T->Recalculate(T->BeginPoint.get());
    Window().ShowFieldTraverse(0);
    Window().SetBounds(0, 0, 1100, 520);
    Window().FocusGrid(&Grid());
    Grid().SetRow(2);
    QCoreApplication::processEvents();
    SavePicture("station_grids.png");
    EXPECT_EQ(Grid().RowCount(), 5);
}

// ------------------------------------------------------- typing into cells
//
// A surveyor types a field book with the keyboard alone: F2 opens the
// cell's editor, the keys go to whatever has the focus, Return accepts. The
// traverse above with a survey on B aiming at A that has one picket.

// An angle in degrees from its degrees, minutes and seconds.
constexpr double Dms(double Degrees, double Minutes, double Seconds)
{
    return Degrees + Minutes / 60 + Seconds / 3600;
}

enum class TTypedCell { HorzAngle, VertAngle, Length, BeginY, EndX, PicketAngle, PicketVertAngle, PicketLength };

struct TTypingCase {
    TTypedCell Cell;
    // Typed after F2; ' ' is Space, '>' Right, '<' Left, '\r' Return,
    // '\x1b' Escape.
    const char* Keys;
    // The value stored: degrees for angles, metres otherwise. Unused when
    // the text is refused.
    double Stored;
    // The message a refused text gives; nullptr when the text is taken.
    const char* Message;
};

class GridTyping : public BookWindowStationGrids {
protected:
    void SetUp() override
    {
        BookWindowStationGrids::SetUp();
        TSurvey* survey = T->AddSurvey();
        survey->Name = "S1";
        survey->SetFromStation(T->BeginPoint.get());
        survey->AimingStation = T->AimingBeginPoint.get();
        Picket = survey->AddSurveyPoint();
        Picket->SetNumber("p1");
        Picket->SetHorzAngle(0.5);
        Picket->SetLength(10);
        survey->Recalculate();
        Window().Timer->SetEnabled(false);
        ShowActive(1000, 520);
        QCoreApplication::processEvents();
    }

    // Makes the cell current in its grid and gives the grid the focus.
    TRichGrid& GoTo(TTypedCell Cell)
    {
        TRichGrid* grid = nullptr;
        int row = 0;
        int column = 0;
        switch (Cell) {
        case TTypedCell::HorzAngle: grid = &Grid(), row = 0, column = StationColumn(ckAngle); break;
        case TTypedCell::VertAngle: grid = &Grid(), row = 1, column = StationColumn(ckVertAngle); break;
        case TTypedCell::Length: grid = &Grid(), row = 1, column = StationColumn(ckLength); break;
        case TTypedCell::BeginY: grid = Window().StartPointsGrid, row = 1, column = EndsColumnY; break;
        case TTypedCell::EndX: grid = Window().EndPointsGrid, row = 0, column = EndsColumnX; break;
        case TTypedCell::PicketAngle:
        case TTypedCell::PicketVertAngle:
        case TTypedCell::PicketLength: {
            Window().PageControl->SetActivePageIndex(2);
            Window().SurveyPageControl->SetActivePage(Window().SurveyPointsTabSheet);
            Window().FillSurveysList();
            Window().SurveysListView->SetSelected(Window().SurveysListView->Items().Item(0));
            grid = Window().SurveyPointRichGrid;
            const auto& kinds = Window().SurveyPointColumns;
            const int kind = Cell == TTypedCell::PicketAngle       ? ckAngle
                             : Cell == TTypedCell::PicketVertAngle ? ckVertAngle
                                                                   : ckLength;
            column = int(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
            break;
        }
        }
        if (!IsPicket(Cell))
            Window().PageControl->SetActivePageIndex(1);
        QCoreApplication::processEvents();
        Window().FocusGrid(grid);
        grid->SetColumn(column);
        grid->SetRow(row);
        QCoreApplication::processEvents();
        return *grid;
    }
    // The value of the cell in the model: degrees for angles.
    double Stored(TTypedCell Cell) const
    {
        switch (Cell) {
        case TTypedCell::HorzAngle: return S0->HorzAngle * 180 / M_PI;
        case TTypedCell::VertAngle: return S0->VertAngle * 180 / M_PI;
        case TTypedCell::Length: return S0->Length;
        case TTypedCell::BeginY: return T->BeginPoint->GetPosition().Y;
        case TTypedCell::EndX: return T->EndPoint->GetPosition().X;
        case TTypedCell::PicketAngle: return Picket->HorzAngle * 180 / M_PI;
        case TTypedCell::PicketVertAngle: return Picket->VertAngle * 180 / M_PI;
        case TTypedCell::PicketLength: return Picket->Length;
        }
        return 0;
    }
    static bool IsAngle(TTypedCell Cell)
    {
        return Cell == TTypedCell::HorzAngle || Cell == TTypedCell::VertAngle || Cell == TTypedCell::PicketAngle ||
               Cell == TTypedCell::PicketVertAngle;
    }
    static bool IsPicket(TTypedCell Cell)
    {
        return Cell == TTypedCell::PicketAngle || Cell == TTypedCell::PicketVertAngle ||
               Cell == TTypedCell::PicketLength;
    }
    std::vector<uint8_t> SavedBytes() const
    {
        TMemoryStream stream;
        GeodesyBookForm->GeodesyBook->SaveToStream(stream);
        return {stream.Memory(), stream.Memory() + stream.GetSize()};
    }
    // F2 on the cell, then the case's keys, each handled before the next
    // comes; the value stored, or the message and nothing stored.
    void TypeIntoCell(const TTypingCase& Case)
    {
        SCOPED_TRACE(Case.Keys);
        TRichGrid& grid = GoTo(Case.Cell);
        Window().SetModified(false);
        Responder.Requests.clear();
        const double before = Stored(Case.Cell);
        const std::vector<uint8_t> bytes = SavedBytes();
        PressOnFocus(Qt::Key_F2);
        ASSERT_TRUE(grid.IsEditing());
        TypeOnFocus(Case.Keys);
        EXPECT_FALSE(grid.IsEditing());
        if (Case.Message) {
            ASSERT_EQ(Responder.Requests.size(), 1u);
            EXPECT_EQ(Responder.Requests[0].Text, Case.Message);
            EXPECT_EQ(Stored(Case.Cell), before);
            EXPECT_FALSE(Window().GetModified());
            EXPECT_EQ(SavedBytes(), bytes);
        } else {
            EXPECT_TRUE(Responder.Requests.empty());
            ExpectStored(Case);
        }
        EXPECT_EQ(QApplication::focusWidget() ? FindControl(QApplication::focusWidget()) : nullptr, &grid);
    }
    void ExpectStored(const TTypingCase& Case) const
    {
        if (IsAngle(Case.Cell))
            EXPECT_NEAR(Stored(Case.Cell), Case.Stored, 1e-9);
        else
            EXPECT_EQ(Stored(Case.Cell), Case.Stored);
    }

    TSurveyPoint* Picket = nullptr;
};

TEST_F(GridTyping, KeysTypedIntoTheCellsAreStoredOrRefused)
{
    const TTypingCase cases[] = {
        {TTypedCell::HorzAngle, "131 54 55\r", Dms(131, 54, 55), nullptr},
        {TTypedCell::HorzAngle, "131>54>55\r", Dms(131, 54, 55), nullptr},
        {TTypedCell::HorzAngle, "359 59 59\r", Dms(359, 59, 59), nullptr},
        {TTypedCell::HorzAngle, "0 0 5\r", Dms(0, 0, 5), nullptr},
        // The minutes and seconds the cell had are replaced by zeros: 130
        // whole degrees.
        {TTypedCell::HorzAngle, "130 0 0\r", 130, nullptr},
        {TTypedCell::HorzAngle, "130>\r", 130, nullptr},
        // Decimal degrees: 47.25° is 47°15'00".
        {TTypedCell::HorzAngle, "47.25 0 0\r", Dms(47, 15, 0), nullptr},
        // Back from the seconds to the minutes and on again.
        {TTypedCell::HorzAngle, "10 20 30<<<\r", Dms(10, 20, 30), nullptr},
        {TTypedCell::VertAngle, "-0 30\r", -Dms(0, 30, 0), nullptr},
        {TTypedCell::VertAngle, "-5 10 20\r", -Dms(5, 10, 20), nullptr},
        {TTypedCell::Length, "123.45\r", 123.45, nullptr},
        {TTypedCell::Length, "1..2-3\r", 0, "\"1..2-3\" не является допустимым числом"},
        {TTypedCell::Length, "--1\r", 0, "\"--1\" не является допустимым числом"},
        {TTypedCell::Length, "12e\r", 0, "\"12e\" не является допустимым числом"},
        // A letter never enters a number's editor.
        {TTypedCell::Length, "12a\r", 12, nullptr},
        {TTypedCell::BeginY, "-12.5\r", -12.5, nullptr},
        {TTypedCell::BeginY, "1..2-3\r", 0, "\"1..2-3\" не является допустимым числом"},
        {TTypedCell::PicketAngle, "131 54 55\r", Dms(131, 54, 55), nullptr},
        {TTypedCell::PicketAngle, "131>54>55\r", Dms(131, 54, 55), nullptr},
        {TTypedCell::PicketLength, "25.5\r", 25.5, nullptr},
        {TTypedCell::PicketLength, "--1\r", 0, "\"--1\" не является допустимым числом"},
        // Degrees beyond what an angle text can count are no angle; the
        // message names the parts the editor shows.
        {TTypedCell::VertAngle, "1e30 0 0\r", 0, "Неверное значение угла: 1e30°00'0\""},
        {TTypedCell::VertAngle, "1e400\r", 0, "Неверное значение угла: 1e400°10'20\""},
        {TTypedCell::PicketVertAngle, "1e30\r", 0, "Неверное значение угла: 1e30°"},
        // Minutes and seconds of 60 and more carry: 25°61'70" = 26°02'10".
        {TTypedCell::HorzAngle, "25 61 70\r", Dms(26, 2, 10), nullptr},
        {TTypedCell::PicketAngle, "25 61 70\r", Dms(26, 2, 10), nullptr},
        // A distance is never negative.
        {TTypedCell::Length, "-7\r", 0, "\"-7\" не является допустимым числом"},
        {TTypedCell::PicketLength, "-7\r", 0, "\"-7\" не является допустимым числом"},
    };
    for (const TTypingCase& c : cases)
        TypeIntoCell(c);
}

// The display at no decimals and angles at whole minutes: every number and
// angle cell of the stations, start, end and picket grids holds more than
// it shows. Its editor opened by F2 or by a double click and confirmed with
// Return at once keeps the stored value to the last digit and marks
// nothing; a value typed with more decimals than shown is stored as typed.
TEST_F(GridTyping, AnEditorConfirmedWithoutTypingChangesNothingAtAnyDisplay)
{
    S0->HorzAngle = Dms(225, 32, 28) * M_PI / 180;
    S0->VertAngle = -Dms(1, 2, 3) * M_PI / 180;
    S0->Length = 143.774;
    T->BeginPoint->Position = {0, 12.345};
    T->EndPoint->Position = {250.755, 7};
    Picket->HorzAngle = Dms(131, 54, 55) * M_PI / 180;
    Picket->Length = 10.456;
    const uint8_t precision = DefaultNumberPrecision;
    DefaultNumberPrecision = 0;
    DefaultAngleMode = 4;
    const TOnExit restore([precision] { DefaultNumberPrecision = precision; });
    Window().RefreshBook();
    struct TCase {
        TTypedCell Cell;
        const char* Shown;
        double Stored;  // degrees for angles, metres otherwise
    };
    const TCase cases[] = {
        {TTypedCell::HorzAngle, "225°32'", Dms(225, 32, 28)},
        {TTypedCell::VertAngle, "-1°02'", -Dms(1, 2, 3)},
        {TTypedCell::Length, "144", 143.774},
        {TTypedCell::BeginY, "12", 12.345},
        {TTypedCell::EndX, "251", 250.755},
        {TTypedCell::PicketAngle, "131°55'", Dms(131, 54, 55)},
        {TTypedCell::PicketLength, "10", 10.456},
    };
    const auto cellText = [](TRichGrid& Grid, int Row, int Column) {
        std::string text;
        Grid.OnGetCellText(&Grid, Row, Column, text);
        return text;
    };
    // The viewport of Grid and the middle of a cell in it.
    const auto cellPoint = [](TRichGrid& Grid, int Row, int Column) {
        const TRect r = Grid.GetCellRect(Column, Row);
        QWidget* viewport = Grid.Tree()->viewport();
        return std::pair{viewport, viewport->mapFrom(&Grid, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2))};
    };
    const std::vector<uint8_t> bytes = SavedBytes();
    for (bool doubleClick : {false, true}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Shown) + (doubleClick ? " by a double click" : " by F2"));
            TRichGrid& grid = GoTo(c.Cell);
            Window().SetModified(false);
            // Return walks on to the next cell afterwards.
            const int row = grid.Row();
            const int column = grid.Column();
            EXPECT_EQ(cellText(grid, row, column), c.Shown);
            if (doubleClick) {
                const auto [viewport, at] = cellPoint(grid, row, column);
                QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
                Settle();
            } else {
                PressOnFocus(Qt::Key_F2);
            }
            ASSERT_TRUE(grid.IsEditing());
            PressOnFocus(Qt::Key_Return);
            EXPECT_FALSE(grid.IsEditing());
            if (IsAngle(c.Cell))
                EXPECT_NEAR(Stored(c.Cell), c.Stored, 1e-9);
            else
                EXPECT_EQ(Stored(c.Cell), c.Stored);
            EXPECT_EQ(cellText(grid, row, column), c.Shown);
            EXPECT_FALSE(Window().GetModified());
        }
    }
    EXPECT_EQ(SavedBytes(), bytes);
    TypeIntoCell({TTypedCell::Length, "143.7745\r", 143.7745, nullptr});
    EXPECT_EQ(cellText(Grid(), 1, StationColumn(ckLength)), "144");
    EXPECT_TRUE(Window().GetModified());
    // Typed and left by a click on another cell: the editor shows the
    // number at no decimals as it loses the focus, and the cell still takes
    // the number typed.
    GoTo(TTypedCell::Length);
    PressOnFocus(Qt::Key_F2);
    TypeOnFocus("143.7746");
    const auto [viewport, at] = cellPoint(Grid(), 0, StationColumn(ckAngle));
    ClickAt(viewport, at);
    EXPECT_FALSE(Grid().IsEditing());
    EXPECT_EQ(S0->Length, 143.7746);
}

// Keys typed faster than the program handles them wait in the window
// system's queue: each cell's keys, Return included, are all queued before
// the first is handled, and each goes to whatever has the focus in its
// turn. The cell's editor opens on the first character, takes every
// following one and stores the value on Return, as when typed slowly.
TEST_F(GridTyping, KeysQueuedBeforeTheFirstIsHandledAllReachTheCell)
{
    const TTypingCase cases[] = {
        {TTypedCell::Length, "3.25\r", 3.25, nullptr},
        {TTypedCell::Length, "98.76\r", 98.76, nullptr},
        {TTypedCell::HorzAngle, "131 54 55\r", Dms(131, 54, 55), nullptr},
        {TTypedCell::HorzAngle, "131>54>55\r", Dms(131, 54, 55), nullptr},
        {TTypedCell::VertAngle, "-5 10 20\r", -Dms(5, 10, 20), nullptr},
        {TTypedCell::BeginY, "-12.5\r", -12.5, nullptr},
        {TTypedCell::EndX, "250.75\r", 250.75, nullptr},
        {TTypedCell::PicketAngle, "47 15 30\r", Dms(47, 15, 30), nullptr},
        {TTypedCell::PicketLength, "25.5\r", 25.5, nullptr},
    };
    for (const TTypingCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        TRichGrid& grid = GoTo(c.Cell);
        Responder.Requests.clear();
        ASSERT_FALSE(grid.IsEditing());
        QueueKeys(c.Keys);
        Settle();
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_TRUE(Responder.Requests.empty());
        ExpectStored(c);
    }
}

// Left at the start of the minutes goes back to the end of the degree text
// and Left at the start of the seconds to the end of the minutes: the digit
// typed next extends the text there. 12 and 5 make 125 degrees, 3 and 5
// make 35 minutes.
TEST_F(GridTyping, LeftBackToThePreviousPartTypesOnAtItsEnd)
{
    for (const TTypingCase& c : {TTypingCase{TTypedCell::HorzAngle, "12><5\r", 125, nullptr},
                                 TTypingCase{TTypedCell::HorzAngle, "12 3 0<<5\r", Dms(12, 35, 0), nullptr},
                                 TTypingCase{TTypedCell::PicketAngle, "12 0 0<<<<<5\r", 125, nullptr},
                                 TTypingCase{TTypedCell::PicketAngle, "12 3 0<<5\r", Dms(12, 35, 0), nullptr}})
        TypeIntoCell(c);
}

// "Еще..." of a cell editor's pocket calculator opens the calculator dialog
// in a window of its own, which takes the focus from the cell. Its result
// comes back into the editor, still open, as if typed there; Return stores
// it. 98.76 + 1.24 is 100: the leg of 100 m north puts station 1 at X = 100.
TEST_F(GridTyping, TheCalculatorDialogsResultReachesTheCell)
{
    TRichGrid& grid = GoTo(TTypedCell::Length);
    PressOnFocus(Qt::Key_F2);
    PressOnFocus(Qt::Key_F4);
    TCalculatorPanel* panel = Window().FloatEditDefault->Calculator();
    ASSERT_NE(panel, nullptr);
    // The dialog is shown for real. Once its window is active the
    // expression is typed; Return calculates, the next Return is OK.
    struct TShownDialogs {
        TModalResponder Scripted = SetModalResponder(nullptr);
        ~TShownDialogs() { SetModalResponder(Scripted); }
    } shown;
    int polls = 0;
    std::function<void()> typeWhenShown = [&] {
        auto* dialog = ShownForm<TVisualCalcForm>();
        if (dialog && QApplication::activeWindow() == dialog)
            QueueKeys("98.76+1.24\r\r");
        else if (++polls < 1000)
            Application()->PostCall(typeWhenShown);
        else if (dialog)
            dialog->SetModalResult(mrCancel);
    };
    QTest::mouseClick(panel->ButtonByCaption("Еще..."), Qt::LeftButton);
    Application()->PostCall(typeWhenShown);
    Settle();
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_EQ(ShownForm<TVisualCalcForm>(), nullptr);
    EXPECT_EQ(double(Window().FloatEditDefault->Value()), 100);
    EXPECT_TRUE(std::isnan(S0->Length)) << "not stored before Return";
    PressOnFocus(Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(S0->Length, 100);
    EXPECT_EQ(Text(2, ckX), "100.00");
    EXPECT_TRUE(Window().GetModified());
    EXPECT_TRUE(Responder.Requests.empty());
}

// Every part of the angle editor shows its whole text, measured in its own
// font, in the seconds modes with and without decimals; a cell narrower
// than that lets the editor grow over the next column.
TEST_F(GridTyping, TheAngleEditorShowsEveryPartWhole)
{
    struct WidthCase {
        int Mode;
        const char* Seconds;
    };
    const std::string point = DecimalSeparator();
    for (const WidthCase c : {WidthCase{6, "00"}, WidthCase{9, "00,000"}}) {
        SCOPED_TRACE(c.Mode);
        DefaultAngleMode = int8_t(c.Mode);
        std::string seconds = c.Seconds;
        if (const size_t comma = seconds.find(','); comma != std::string::npos)
            seconds.replace(comma, 1, point);
        TRichGrid& grid = GoTo(TTypedCell::HorzAngle);
        PressOnFocus(Qt::Key_F2);
        ASSERT_TRUE(grid.IsEditing());
        TAngleEdit& edit = *Window().AngleEditDefault;
        const TRect cell = grid.GetCellRect(grid.Column(), grid.Row());
        EXPECT_GE(edit.Width(), cell.Right - cell.Left);
        EXPECT_EQ(edit.Left(), cell.Left);
        // The degrees lie left of the postfix area, the fields in it.
        EXPECT_GE(edit.Postfix()->Left(), edit.TextRoomFor("-359"));
        EXPECT_GE(edit.MinutesEdit()->Width(), edit.MinutesEdit()->TextRoomFor("00"));
        EXPECT_GE(edit.SecondsEdit()->Width(), edit.SecondsEdit()->TextRoomFor(seconds));
        if (c.Mode == 9)
            SavePicture("angle_editor_in_cell.png");
        TypeOnFocus("\x1b");
        EXPECT_FALSE(grid.IsEditing());
    }
    EXPECT_FALSE(Window().GetModified());
}

// An accepted edit in one grid repaints the rows of the others that show
// the same point: the begin point is row 1 of the start grid and row 0 of
// the stations grid. The rows keep the texts they were last painted with.
// A traverse without adjoining angles typed into the grids as the type
// shows them: no angle at the begin or the end point. The window lays it
// out, turns it onto its end point and spreads the closing; the misclosures
// read on the status line (an angular one this type has not).
class TurnedTraverseTyping : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        T = Book().GetFieldTraverse(0);
        Window().Timer->SetEnabled(false);
        ShowActive(1000, 520);
        QCoreApplication::processEvents();
    }

    void TypeStationCell(int Row, TColumnKind Kind, const std::string& Keys)
    {
        TypeCell(*Window().PointsRichGrid, Row, StationColumn(Kind), Keys);
    }
    std::string StationCellText(int Row, TColumnKind Kind)
    {
        std::string text;
        Window().PointsRichGridGetCellText(Window().PointsRichGrid, Row, StationColumn(Kind), text);
        return text;
    }
    double StationCellValue(int Row, TColumnKind Kind)
    {
        const std::string text = StationCellText(Row, Kind);
        return text.empty() ? NaN : std::stod(text);
    }

    TFieldTraverse* T = nullptr;
};

TEST_F(TurnedTraverseTyping, TheTraverseIsTurnedOntoItsEndAndCloses)
{
    namespace turned = turned_traverse;
    const turned::TLayout& layout = turned::Layouts[1];  // with the vertical angles
    ASSERT_TRUE(layout.Sloped);
    Window().PageControl->SetActivePage(Window().FieldTraverseTabSheet);
    QCoreApplication::processEvents();
    TToolButton& typeButton = *Window().ToolButton52;
    ClickAt(&typeButton, {typeButton.width() / 2, typeButton.height() / 2});
    ASSERT_EQ(T->GetFieldTraverseType(), FieldTraverseWithoutAdjoining);

    Window().PageControl->SetActivePage(Window().TraversePointsTabSheet);
    QCoreApplication::processEvents();
    Window().FocusGrid(Window().PointsRichGrid);
    for (int i = 0; i < 3; ++i)
        PressOnFocus(Qt::Key_Insert);
    ASSERT_EQ(T->GetStationCount(), 4);

    TypeCell(*Window().StartPointsGrid, 1, EndsColumnX, "5200\r");
    TypeCell(*Window().StartPointsGrid, 1, EndsColumnY, "3100\r");
    TypeCell(*Window().EndPointsGrid, 0, EndsColumnX, "5298.526\r");
    TypeCell(*Window().EndPointsGrid, 0, EndsColumnY, "3891.535\r");
    // The angles at stations 1, 2, 3 on their standing rows; the legs
    // B-1, 1-2, 2-3 and 3-C on the rows between.
    const char* angles[] = {"144 59 57\r", "203 0 5\r", "141 59 56\r"};
    const char* lengths[] = {"215.45\r", "187.60\r", "243.21\r", "198.76\r"};
    const char* vertical[] = {"0 56 53\r", "-0 34 13\r", "1 25 6\r", "-0 34 54\r"};
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            TypeStationCell(2 * i, ckAngle, angles[i - 1]);
        TypeStationCell(2 * i + 1, ckLength, lengths[i]);
        TypeStationCell(2 * i + 1, ckVertAngle, vertical[i]);
    }

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("station " + std::to_string(i + 1));
        // The grid shows the stations as turned, to the centimetre.
        EXPECT_NEAR(StationCellValue(2 * i + 2, ckX), layout.Turned[i].X, turned::TurnedTolerance + 0.005);
        EXPECT_NEAR(StationCellValue(2 * i + 2, ckY), layout.Turned[i].Y, turned::TurnedTolerance + 0.005);
        const TTraversePoint& s = *T->GetStation(i);
        EXPECT_NEAR(s.CorrectedX, layout.Spread[i].X, turned::SpreadTolerance);
        EXPECT_NEAR(s.CorrectedY, layout.Spread[i].Y, turned::SpreadTolerance);
    }
    TExStatusBar& bar = *Window().StatusBar;
    EXPECT_EQ(bar.Panels().Items(1)->Text(), "Угловая = ?");
    EXPECT_EQ(bar.Panels().Items(2)->Text(), "Абсолютная = 0.10 м");
    EXPECT_EQ(bar.Panels().Items(3)->Text(), "Относительная = 1/" + std::to_string(std::lround(layout.Relative)));
}

// A hanging traverse typed into the grids at whole seconds and at whole
// minutes: the aiming and begin points keep the coordinates typed for them
// whatever is typed afterwards (the start row's instrument height first,
// then the first leg), and the station stands where the leg puts it from
// them. The station is worked out by hand (python): the direction from the
// aiming to the begin point, turned by the right angle and rounded to the
// display step, the horizontal length L cos v and the height
// H + L sin v + instrument - vane.
class ShownTraverse : public TurnedTraverseTyping {};

TEST_F(ShownTraverse, TypedCoordinatesStayAsTypedAtEveryAngleDisplay)
{
    struct Case {
        int Mode;
        TModelPoint Aiming, Begin;
        const char *AimingX, *AimingY, *BeginX, *BeginY;
        const char *Angle, *VertAngle;
        TModelPoint Station;
        double StationHeight;
    };
    const Case cases[] = {
        {6, {1000, 1000}, {1100.123, 1050.456}, "1000\r", "1000\r", "1100.123\r", "1050.456\r",
         "120 15 20\r", "1 30 0\r", {1107.008743, 1162.706452}, 152.694907},
        {4, {77, 0}, {10000, 3000}, "77\r", "0\r", "10000\r", "3000\r", "120 15\r", "1 30\r",
         {10026.126347, 3109.384604}, 152.694907},
    };
    const TOnExit restoreMode([] { DefaultAngleMode = 6; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mode);
        DefaultAngleMode = int8_t(c.Mode);
        Window().AddFieldTraverse->Execute();
        T = Window().GetActiveFieldTraverse();
        Window().PageControl->SetActivePage(Window().FieldTraverseTabSheet);
        QCoreApplication::processEvents();
        TToolButton& hanging = *Window().ToolButton53;
        ClickAt(&hanging, {hanging.width() / 2, hanging.height() / 2});
        ASSERT_EQ(T->GetFieldTraverseType(), FieldTraverseHanging);
        Window().PageControl->SetActivePage(Window().TraversePointsTabSheet);
        QCoreApplication::processEvents();
        Window().FocusGrid(Window().PointsRichGrid);
        PressOnFocus(Qt::Key_Insert);
        ASSERT_EQ(T->GetStationCount(), 2);

        TypeCell(*Window().StartPointsGrid, 0, EndsColumnX, c.AimingX);
        TypeCell(*Window().StartPointsGrid, 0, EndsColumnY, c.AimingY);
        TypeCell(*Window().StartPointsGrid, 1, EndsColumnX, c.BeginX);
        TypeCell(*Window().StartPointsGrid, 1, EndsColumnY, c.BeginY);
        TypeCell(*Window().StartPointsGrid, 1, EndsColumnH, "150.25\r");
        TypeStationCell(0, ckInstrumentHeight, "1.5\r");
        TypeStationCell(0, ckAngle, c.Angle);
        TypeStationCell(1, ckLength, "112.5\r");
        TypeStationCell(1, ckVertAngle, c.VertAngle);
        TypeStationCell(1, ckVaneHeight, "2\r");

        EXPECT_NEAR(T->AimingBeginPoint->Position.X, c.Aiming.X, 1e-6);
        EXPECT_NEAR(T->AimingBeginPoint->Position.Y, c.Aiming.Y, 1e-6);
        EXPECT_NEAR(T->BeginPoint->Position.X, c.Begin.X, 1e-6);
        EXPECT_NEAR(T->BeginPoint->Position.Y, c.Begin.Y, 1e-6);
        EXPECT_NEAR(T->BeginPoint->Height, 150.25, 1e-6);
        const TTraversePoint& station = *T->GetStation(0);
        EXPECT_NEAR(station.Position.X, c.Station.X, 1e-6);
        EXPECT_NEAR(station.Position.Y, c.Station.Y, 1e-6);
        EXPECT_NEAR(station.Height, c.StationHeight, 1e-6);
    }
}

// An open traverse of seven-digit coordinates due north from B, closed on
// E at 2 decimals: legs of 200 and 300.7737 m with straight angles put the
// computed end 0.0237 m north and 0.0237 m west of E. At 2 decimals the
// closure spreads 0.02 m each way, and the last station shows 4 mm off E at
// 3 decimals; a change to 3 decimals in the editor options spreads 0.024 m,
// which puts it within half a millimetre of E (by hand), without marking
// the book modified.
TEST_F(ShownTraverse, AChangeOfTheDecimalsClosesTheTraverseAgain)
{
    const TOnExit restoreDecimals([] { DefaultNumberPrecision = 2; });
    T->AddStation();
    T->AimingBeginPoint->Position = {6104900, 7412845.3063};
    T->BeginPoint->Position = {6105000, 7412845.3063};
    T->EndPoint->Position = {6105500.75, 7412845.33};
    T->AimingEndPoint->Position = {6105600.75, 7412845.33};
    const double lengths[] = {200, 300.7737};
    for (int k = 0; k < 2; ++k) {
        T->Stations[k]->HorzAngle = M_PI;
        T->Stations[k]->Length = lengths[k];
    }
    T->AimingEndPoint->HorzAngle = M_PI;
    T->Recalculate(T->BeginPoint.get());
    Window().RefreshBook();
    Window().PageControl->SetActivePage(Window().TraversePointsTabSheet);
    QCoreApplication::processEvents();
    const TTraversePoint& last = *T->Stations.back();
    ASSERT_NEAR(last.CorrectedX, 6105500.7537, 1e-6);
    ASSERT_NEAR(last.CorrectedY, 7412845.3263, 1e-6);

    Responder.Answers.push_back({mrOk, {}});
    Responder.BeforeAnswer = [](const TModalRequest& Request) {
        ASSERT_EQ(Request.Text, "TGeoOptionForm");
        auto* form = ShownForm<TGeoOptionForm>();
        ASSERT_NE(form, nullptr);
        form->EditPrecision->SetText("3");
        form->OKBtn->Click();
    };
    Window().FocusGrid(Window().PointsRichGrid);
    PressOnFocus(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    ASSERT_EQ(DefaultNumberPrecision, 3);

    EXPECT_NEAR(last.CorrectedX, 6105500.7497, 1e-6);
    EXPECT_NEAR(last.CorrectedY, 7412845.3303, 1e-6);
    EXPECT_EQ(StationCellText(4, ckLinkX), "6105500.750");
    EXPECT_EQ(StationCellText(4, ckLinkY), "7412845.330");
    EXPECT_FALSE(Window().GetModified());
}

TEST_F(GridTyping, AnEditRefreshesThePointsRowsInTheOtherGrids)
{
    TRichGrid& start = GoTo(TTypedCell::BeginY);
    TListItem* stationRow = Grid().Items().Item(0);
    TListItem* startRow = start.Items().Item(1);
    ASSERT_NE(stationRow, nullptr);
    ASSERT_NE(startRow, nullptr);
    const auto shown = [](TListItem* Row, int Column) {
        return Column == 0 ? Row->Caption() : Row->SubItem(Column - 1);
    };
    EXPECT_EQ(shown(stationRow, StationColumn(ckY)), "0.00");
    PressOnFocus(Qt::Key_F2);
    TypeOnFocus("-12.5\r");
    EXPECT_EQ(shown(stationRow, StationColumn(ckY)), "-12.50");

    GoTo(TTypedCell::HorzAngle);
    Grid().SetColumn(StationColumn(ckNumber));
    PressOnFocus(Qt::Key_F2);
    TypeOnFocus("B7\r");
    EXPECT_EQ(T->BeginPoint->Number, "B7");
    EXPECT_EQ(shown(startRow, EndsColumnNumber), "Т. стояния [B7]");
}

// Values still standing typed in an open editor when a command writes the
// book: the station grid's length of S0 (170.035 before), the begin
// point's Y in the start grid and the X of a known point on the page
// "Засечки" (its Y is 5).
enum class TPendingField { Length, BeginY, PointX };
enum class TWriteCommand { Save, SaveAs, TextExport };

struct TPendingCase {
    TPendingField Field;
    const char* Keys;  // typed, without Return
    TWriteCommand Command;
    double Stored;
    // What the exported file holds for the value (TextExport only).
    const char* Exported;
    // The message of a refused text; nullptr when the text is taken.
    const char* Message;
};

class PendingEdits : public GridTyping {
protected:
    // A save rebuilds the caption through the hooks the program installs.
    void SetUp() override
    {
        GridTyping::SetUp();
        InstallSurveyEditorHooks(&BookWindowHooks());
        S0->Length = 170.035;
        T->Recalculate(T->BeginPoint.get());
        Window().PageControl->SetActivePage(Window().AddPointsTabSheet);
        Window().AddPointActions[0]->Execute();  // a point with known coordinates
        Window().AddPointsListView->EndEditing(true);
        Point = T->GetAdditionalPoint(T->GetAdditionalPointCount() - 1);
        Point->SetPosition({NAN, 5});
        Window().RefreshBook();
        Settle();
    }
    void TearDown() override
    {
        InstallSurveyEditorHooks(nullptr);
        GridTyping::TearDown();
    }

    // The field made current and Keys typed into it as the user does.
    void TypeInto(TPendingField Field, const std::string& Keys)
    {
        if (Field == TPendingField::PointX) {
            Window().PageControl->SetActivePage(Window().AddPointsTabSheet);
            Settle();
            TWinControl* edit = nullptr;
            for (int i = 0; i < Window().AddPointPanel->ComponentCount() && !edit; ++i)
                if (auto* form = dynamic_cast<TForm*>(Window().AddPointPanel->Components(i)))
                    edit = dynamic_cast<TWinControl*>(form->FindComponent("EditX1"));
            ASSERT_NE(edit, nullptr);
            // What the field shows is typed over.
            TypeOver(*edit, Keys);
            return;
        }
        GoTo(Field == TPendingField::Length ? TTypedCell::Length : TTypedCell::BeginY);
        TypeOnFocus(Keys);
    }
    double Stored(TPendingField Field) const
    {
        switch (Field) {
        case TPendingField::Length: return S0->Length;
        case TPendingField::BeginY: return T->BeginPoint->GetPosition().Y;
        case TPendingField::PointX: return Point->GetPosition().X;
        }
        return 0;
    }
    // The command by its keys (the export as its menu item runs it); the
    // file it writes, answered when asked for.
    std::string Run(TWriteCommand Command, const std::string& Name)
    {
        const std::string file = Path(Name);
        switch (Command) {
        case TWriteCommand::Save:
            if (Book().Filename.empty())
                Responder.Answers.push_back({mrOk, {{"FileName", file}}});
            PressOnFocus(Qt::Key_S, Qt::ControlModifier);
            return Book().Filename.empty() ? file : Book().Filename;
        case TWriteCommand::SaveAs:
            Responder.Answers.push_back({mrOk, {{"FileName", file}}});
            PressOnFocus(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
            return file;
        case TWriteCommand::TextExport:
            // The stations too, of the current traverse.
            Responder.BeforeAnswer = [](const TModalRequest& Request) {
                if (Request.Kind == TModalKind::Form)
                    ShownForm<TExportToTextOptionsForm>()->CheckBox1->SetChecked(true);
            };
            Responder.Answers.push_back({mrOk, {}});
            Responder.Answers.push_back({mrOk, {{"FileName", file}}});
            // Behind the application's exception barrier, as a click runs it.
            Application()->CallGuarded([this] { Window().ExportAction2->Execute(); });
            Responder.BeforeAnswer = nullptr;
            // The export's progress window may have been shown: once it has
            // gone, the window is active again, as the window manager makes it.
            Settle();
            QApplication::setActiveWindow(&Window());
            return file;
        }
        return file;
    }

    TAdditionalPoint* Point = nullptr;
};

// Every command that writes the book or its points first ends the open
// edit as Return would: the typed value is stored and goes out with the
// book (the saved file is the book as it stands) or with the exported
// points (a line of the point with the value at 2 decimals, worked out
// from the traverse: S0 lies its length due north of B at (0, 0)); a saved
// book is no longer modified. A refused text shows its message and nothing
// is written.
TEST_F(PendingEdits, ACommandThatWritesTheBookTakesTheTypedValueFirst)
{
    using enum TPendingField;
    using enum TWriteCommand;
    const TPendingCase cases[] = {
        {Length, "170.1", Save, 170.1, nullptr, nullptr},
        {Length, "170.2", SaveAs, 170.2, nullptr, nullptr},
        {Length, "170.3", TextExport, 170.3, "         170.30            0.00", nullptr},
        {BeginY, "-12.5", Save, -12.5, nullptr, nullptr},
        {BeginY, "-13.5", SaveAs, -13.5, nullptr, nullptr},
        {BeginY, "-14.5", TextExport, -14.5, "           0.00          -14.50", nullptr},
        {PointX, "40", Save, 40, nullptr, nullptr},
        {PointX, "41", SaveAs, 41, nullptr, nullptr},
        {PointX, "42", TextExport, 42, "          42.00            5.00", nullptr},
        {Length, "1..2-3", Save, 0, nullptr, "\"1..2-3\" не является допустимым числом"},
        {BeginY, "--1", TextExport, 0, nullptr, "\"--1\" не является допустимым числом"},
    };
    int n = 0;
    for (const TPendingCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        const std::string name = "file" + std::to_string(++n) + (c.Command == TextExport ? ".txt" : ".vgb");
        TypeInto(c.Field, c.Keys);
        Window().SetModified(true);
        Responder.Requests.clear();
        const double before = Stored(c.Field);
        const std::string target = c.Command == Save && !Book().Filename.empty() ? Book().Filename : Path(name);
        const std::string written = ReadFileBytes(target);
        const std::string file = Run(c.Command, name);
        if (c.Message) {
            ASSERT_EQ(Responder.Requests.size(), 1u);
            EXPECT_EQ(Responder.Requests[0].Text, c.Message);
            EXPECT_EQ(Stored(c.Field), before);
            EXPECT_EQ(ReadFileBytes(target), written);
            EXPECT_TRUE(Window().GetModified());
            Responder.Answers.clear();  // the dialogs that did not come
            continue;
        }
        EXPECT_EQ(Stored(c.Field), c.Stored);
        if (c.Command == TextExport) {
            EXPECT_NE(ReadFileBytes(file).find(c.Exported), std::string::npos) << ReadFileBytes(file);
        } else {
            EXPECT_EQ(ReadFileBytes(file), Saved());
            EXPECT_FALSE(Window().GetModified());
            EXPECT_EQ(Window().Caption().find(" *"), std::string::npos);
        }
        if (c.Field != PointX) {
            // The cell's editor is closed; the cell stays current and its
            // grid keeps the keys.
            TRichGrid& grid = c.Field == Length ? Grid() : *Window().StartPointsGrid;
            EXPECT_FALSE(grid.IsEditing());
            EXPECT_EQ(grid.Column(), c.Field == Length ? StationColumn(ckLength) : EndsColumnY);
            EXPECT_EQ(FindControl(QApplication::focusWidget()), &grid);
        }
    }
}

// Новый, Открыть and Выход ask to save a book that only the typed value
// has made modified; Cancel keeps the book with the value.
TEST_F(PendingEdits, NewOpenAndExitAskToSaveTheTypedValue)
{
    const std::function<void()> commands[] = {
        [] { PressOnFocus(Qt::Key_N, Qt::ControlModifier); },
        [] { PressOnFocus(Qt::Key_O, Qt::ControlModifier); },
        [this] { Window().N31->Click(); },
    };
    double length = 150;
    for (const auto& command : commands) {
        length += 1;
        TypeInto(TPendingField::Length, std::to_string(int(length)));
        Window().SetModified(false);
        Responder.Requests.clear();
        command();
        ASSERT_EQ(Responder.Requests.size(), 1u);
        EXPECT_EQ(Responder.Requests[0].Text, "Журнал был изменен, сохранить изменения?");
        EXPECT_EQ(Book().GetFieldTraverse(0), T);
        EXPECT_EQ(S0->Length, length);
        EXPECT_TRUE(Window().GetModified());
        EXPECT_TRUE(Window().isVisible());
    }
}

// A click on a tab gives the tabs the focus before the page changes: back
// on the stations page by its tab, the grid that had the focus before the
// click has it again, shows its current row's number in red and takes the
// keys. An editor open when the page was left stored its text then.
TEST_F(GridTyping, BackByItsTabTheStationsPageGivesTheKeysToItsGrid)
{
    struct TCase {
        TTypedCell Cell;
        const char* Before;  // typed before the page is left, without Return
        double StoredBefore;
        const char* Keys;
        double Stored;
    };
    const TCase cases[] = {
        {TTypedCell::Length, "", NAN, "45.99\r", 45.99},
        {TTypedCell::Length, "12", 12, "45.98\r", 45.98},
        {TTypedCell::BeginY, "", 0, "-7.25\r", -7.25},
        {TTypedCell::BeginY, "3", 3, "-7.5\r", -7.5},
    };
    TPageControl& pages = *Window().PageControl;
    const auto clickTab = [&pages](TTabSheet* Sheet) {
        const TRect r = pages.TabRect(Sheet->TabIndex());
        ClickAt(&pages, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        ASSERT_EQ(pages.ActivePage(), Sheet);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        TRichGrid& grid = GoTo(c.Cell);
        TypeOnFocus(c.Before);
        clickTab(Window().FieldTraverseTabSheet);
        if (!std::isnan(c.StoredBefore)) {
            EXPECT_EQ(Stored(c.Cell), c.StoredBefore);
        }
        clickTab(Window().TraversePointsTabSheet);
        EXPECT_EQ(FindControl(QApplication::focusWidget()), &grid);
        TFont font;
        TColor background = clWindow;
        Window().SurveyPointRichGridGetCellLook(&grid, grid.Row(), 0, false, font, background);
        EXPECT_EQ(font.Color, clRed);
        TypeOnFocus(c.Keys);
        EXPECT_EQ(Stored(c.Cell), c.Stored);
    }
}

} // namespace
