// Changes typed into the book window leave the book settled: after each, a
// recalculation of the whole book moves no point, also as saved and opened
// again (survey/settled_book.h). The book: the picketed hexagon
// (survey/hexagon_book.h), a closed traverse with a survey on its second
// station and intersections on its stations, and a hanging traverse with a
// survey standing on the hexagon's station "1" and oriented on its begin
// point, after the hexagon in the list or before it.

#include "book_window_fixture.h"
#include "keys_on_focus.h"

#include "controls/grids/rich_grid.h"
#include "editor/pages/cell_rules.h"
#include "editor/pages/column_layouts.h"
#include "platform/system/timers.h"
#include "platform/widgets/page_control.h"
#include "survey/hexagon_book.h"
#include "survey/settled_book.h"

#include <QApplication>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SettledEdits : public BookWindowTest {
protected:
    // The book with the hanging traverse first (SurveyFirst) or second.
    void Open(bool SurveyFirst)
    {
        OpenWindow();
        Book().DeleteFieldTraverse(0);
        if (!SurveyFirst)
            Hexagon = AddPicketedHexagon(Book(), "Ход № 1");
        TFieldTraverse* other = Book().AddFieldTraverse();
        other->Name = "Ход № 2";
        other->SetFieldTraverseType(FieldTraverseHanging);
        other->AimingBeginPoint->Position = {0, 0};
        other->BeginPoint->Position = {0, 100};
        if (SurveyFirst)
            Hexagon = AddPicketedHexagon(Book(), "Ход № 1");
        OnHexagon = AddPicketSurvey(*other, Hexagon->Stations[0].get(), Hexagon->BeginPoint.get());
        RecalculateWholeBook(Book());
        Window().RefreshBook();
        Window().SetActiveFieldTraverse(Hexagon);
        Window().Timer->SetEnabled(false);
        ShowActive(1000, 700);
        Window().PageControl->SetActivePageIndex(1);
        QCoreApplication::processEvents();
    }


    TFieldTraverse* Hexagon = nullptr;
    TSurvey* OnHexagon = nullptr;
};

TEST_F(SettledEdits, EveryTypedChangeLeavesTheBookSettled)
{
    struct Edit {
        const char* What;
        bool Stations;  // in the stations grid, else in the begin side's
        int Row;
        TColumnKind Kind;  // of the stations grid
        const char* Keys;
    };
    const Edit edits[] = {
        {"the leg into S5 0.5 m longer", true, 9, ckLength, "100.5\r"},
        {"the angle at S4 half a minute larger", true, 8, ckAngle, "120 0 30\r"},
        {"the angle at S4 typed with 61 minutes: 120°01'30\"", true, 8, ckAngle, "119 61 30\r"},
        {"the last leg's vane height", true, 11, ckVaneHeight, "1.2\r"},
        {"the begin point's Y", false, 1, ckNumber, "1005\r"},
    };
    for (const bool surveyFirst : {false, true}) {
        SCOPED_TRACE(surveyFirst ? "the survey's traverse first" : "the station's traverse first");
        Open(surveyFirst);
        ExpectSettled(Book());
        for (const Edit& e : edits) {
            SCOPED_TRACE(e.What);
            // The pickets on S2 and on "1" of the hexagon, both before the
            // changed station, move with it.
            const TSurveyPoint* pickets[] = {Hexagon->Surveys[0]->SurveyPoints[0].get(),
                                             OnHexagon->SurveyPoints[0].get()};
            const auto placeOf = [](const TSurveyPoint* p) {
                return std::vector<double>{p->Position.X, p->Position.Y, p->Height};
            };
            const std::vector<double> before[] = {placeOf(pickets[0]), placeOf(pickets[1])};
            if (e.Stations)
                TypeCell(*Window().PointsRichGrid, e.Row, StationColumn(e.Kind), e.Keys);
            else
                TypeCell(*Window().StartPointsGrid, e.Row, EndsColumnY, e.Keys);
            ExpectSettled(Book());
            for (int k = 0; k < 2; ++k)
                EXPECT_NE(placeOf(pickets[k]), before[k]) << k;
        }
        CloseWindow();
    }
}

} // namespace
