// The book window's point grids with many rows, as a user meets them: a
// survey of N pickets (leaving it with the grid's current row on its last
// picket, showing it, Ctrl+End in it, selecting all its rows in the row
// selection mode with a paint, deleting them all with Ctrl+Del) and a
// traverse of N stations (leaving it with the current row on its last
// station, showing it). Each runs at 5,000 and 50,000 rows; the time must
// grow no faster than the rows do (the fitted complexity is O(N)).

#include <benchmark/benchmark.h>

#include "controls/grids/rich_grid.h"
#include "open_book_window.h"
#include "time_each.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/system/key_state.h"
#include "platform/system/virtual_keys.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/tool_button.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTreeWidget>

#include <cmath>
#include <memory>
#include <numeric>
#include <string>

namespace {

constexpr double Degree = M_PI / 180;

// Fills Survey with Count pickets around its station.
void AddPickets(TSurvey& Survey, int Count)
{
    for (int k = 0; k < Count; ++k) {
        TSurveyPoint* p = Survey.AddSurveyPoint();
        p->SetNumber(std::to_string(k + 1));
        p->HorzAngle = (k % 360) * Degree;
        p->Length = 20 + k % 40;
        p->VertAngle = (k % 7 - 3) * 0.25 * Degree;
        p->VaneHeight = 2;
    }
}

// Traverse 0: two stations with a survey of Rows pickets and one of a
// single picket; traverse 1: Rows stations; traverse 2: two stations.
std::unique_ptr<TGeodesyBook> LargeGridsBook(int Rows)
{
    auto book = std::make_unique<TGeodesyBook>();
    for (int stations : {2, Rows, 2}) {
        TFieldTraverse* t = book->AddFieldTraverse();
        t->AimingBeginPoint->Position = {-100, 0};
        t->BeginPoint->Position = {0, 0};
        while (t->GetStationCount() < stations) {
            TTraversePoint* s = t->AddStation();
            s->HorzAngle = M_PI;
            s->Length = 100;
        }
    }
    TFieldTraverse* first = book->GetFieldTraverse(0);
    for (int pickets : {Rows, 1}) {
        TSurvey* survey = first->AddSurvey();
        survey->SetFromStation(first->BeginPoint.get());
        survey->AimingStation = first->AimingBeginPoint.get();
        AddPickets(*survey, pickets);
    }
    for (const auto& t : book->FieldTraverses)
        t->Recalculate(t->BeginPoint.get());
    return book;
}

enum TGridOf { Pickets, Stations };

// The book window of LargeGridsBook on a page of its own.
class TLargeGridsWindow : public TWorkingBookWindow {
public:
    explicit TLargeGridsWindow(int Rows) : TWorkingBookWindow(LargeGridsBook(Rows)) {}

    // The pickets of the first traverse's first survey.
    void ShowPickets()
    {
        Form().SetActiveFieldTraverse(Form().GeodesyBook->GetFieldTraverse(0));
        Form().PageControl->SetActivePage(Form().SurveysTabSheet);
        Form().SurveyPageControl->SetActivePage(Form().SurveyPointsTabSheet);
        SelectSurvey(0);
    }
    // As a click on the survey's item in "Съемки" selects it.
    void SelectSurvey(int Index)
    {
        TCustomListView& list = *Form().SurveysListView;
        list.SetSelected(list.Items().Item(Index));
        Application()->ProcessMessages();
    }
    void ShowStations(int Traverse)
    {
        Form().PageControl->SetActivePage(Form().TraversePointsTabSheet);
        Form().SetActiveFieldTraverse(Form().GeodesyBook->GetFieldTraverse(Traverse));
        Application()->ProcessMessages();
    }
    // The long survey's pickets or the long traverse's stations (Long), or
    // the short survey's or traverse's, on the page shown.
    void Show(TGridOf Of, bool Long)
    {
        if (Of == Pickets)
            SelectSurvey(Long ? 0 : 1);
        else
            ShowStations(Long ? 1 : 2);
    }
    TRichGrid& Grid(TGridOf Of) { return Of == Pickets ? *Form().SurveyPointRichGrid : *Form().PointsRichGrid; }
};

// A key press on Grid as the keyboard gives it.
void PressKey(TRichGrid& Grid, Qt::Key Key, Qt::KeyboardModifiers Modifiers)
{
    QKeyEvent press(QEvent::KeyPress, Key, Modifiers);
    QApplication::sendEvent(Grid.Tree(), &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Modifiers);
    QApplication::sendEvent(Grid.Tree(), &release);
}

void GoToLastRow(TRichGrid& Grid)
{
    Grid.SetRow(Grid.RowCount() - 1);
    Application()->ProcessMessages();
}

// The long survey or traverse left with its last row current.
void BM_LeaveAtItsEnd(benchmark::State& state, TGridOf Of)
{
    TLargeGridsWindow window(int(state.range(0)));
    window.ShowPickets();
    TimeEach(
        state,
        [&] {
            window.Show(Of, true);
            GoToLastRow(window.Grid(Of));
        },
        [&] { window.Show(Of, false); });
}
BENCHMARK_CAPTURE(BM_LeaveAtItsEnd, Survey, Pickets)->Apply(AtFiveAndFiftyThousand);
BENCHMARK_CAPTURE(BM_LeaveAtItsEnd, Traverse, Stations)->Apply(AtFiveAndFiftyThousand);

// The long survey or traverse shown after the short one.
void BM_Show(benchmark::State& state, TGridOf Of)
{
    TLargeGridsWindow window(int(state.range(0)));
    window.ShowPickets();
    TimeEach(state, [&] { window.Show(Of, false); }, [&] { window.Show(Of, true); });
}
BENCHMARK_CAPTURE(BM_Show, Survey, Pickets)->Apply(AtFiveAndFiftyThousand);
BENCHMARK_CAPTURE(BM_Show, Traverse, Stations)->Apply(AtFiveAndFiftyThousand);

void BM_CtrlEndInSurvey(benchmark::State& state)
{
    TLargeGridsWindow window(int(state.range(0)));
    window.ShowPickets();
    TRichGrid& grid = *window.Form().SurveyPointRichGrid;
    TimeEach(
        state,
        [&] {
            grid.SetRow(0);
            Application()->ProcessMessages();
        },
        [&] {
            PressKey(grid, Qt::Key_End, Qt::ControlModifier);
            Application()->ProcessMessages();
        });
}
BENCHMARK(BM_CtrlEndInSurvey)->Apply(AtFiveAndFiftyThousand);

// In the row selection mode the first row is chosen, then a Shift+click on
// the last takes every row; the grid is painted with them.
void BM_SelectAllPicketsAndPaint(benchmark::State& state)
{
    TLargeGridsWindow window(int(state.range(0)));
    TGeodesyBookForm& form = window.Form();
    window.ShowPickets();
    form.EditModeButton->SetDown(true);
    form.EditModeButtonClick(form.EditModeButton);
    TRichGrid& grid = *form.SurveyPointRichGrid;
    QImage image(grid.Width(), grid.Height(), QImage::Format_RGB32);
    bool shift = false;
    SetAsyncKeyStateOverride([&shift](uint16_t Key) { return shift && Key == VK_SHIFT; });
    TimeEach(
        state,
        [&] {
            shift = false;
            grid.SetRow(0);
            Application()->ProcessMessages();
            shift = true;
        },
        [&] {
            GoToLastRow(grid);
            grid.render(&image);
            benchmark::DoNotOptimize(image.constBits());
        });
    SetAsyncKeyStateOverride({});
    state.counters["selected"] = double(form.SelectedSurveyPointRows.size());
}
BENCHMARK(BM_SelectAllPicketsAndPaint)->Apply(AtFiveAndFiftyThousand);

// Ctrl+Del on the grid with every row selected and the last one current.
void BM_DeleteAllSelectedPickets(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TLargeGridsWindow window(rows);
    TGeodesyBookForm& form = window.Form();
    window.ShowPickets();
    form.EditModeButton->SetDown(true);
    form.EditModeButtonClick(form.EditModeButton);
    TRichGrid& grid = *form.SurveyPointRichGrid;
    TSurvey& survey = *form.GeodesyBook->GetFieldTraverse(0)->GetSurvey(0);
    TimeEach(
        state,
        [&] {
            if (survey.GetSurveyPointCount() == 0)
                AddPickets(survey, rows);
            form.ShowSurvey(&survey, true);
            GoToLastRow(grid);
            form.SelectedSurveyPointRows.resize(size_t(rows));
            std::iota(form.SelectedSurveyPointRows.begin(), form.SelectedSurveyPointRows.end(), 0);
        },
        [&] {
            PressKey(grid, Qt::Key_Delete, Qt::ControlModifier);
            Application()->ProcessMessages();
        });
    state.counters["left"] = survey.GetSurveyPointCount();
}
BENCHMARK(BM_DeleteAllSelectedPickets)->Apply(AtFiveAndFiftyThousand);

} // namespace

BENCHMARK_MAIN();
