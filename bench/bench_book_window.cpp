// Starting the program on a large book: StartProgram with a .vgb of
// 100,000 points (1,000 opened traverses of 10 station elements, each with
// one survey of 90 pickets) up to the shown window, against loading and
// recalculating the same file alone, which is the least the start can do.
// The start should stay within 1.5 times that floor.
//
// The book drawn, each against the least such work can do, in one run:
// - the start up to the plan page's first complete content pass, against
//   loading and recalculating plus one content pass of the plan, measured
//   alone (within 1.5 times their sum);
// - 100,000 survey points with labels drawn on a 1000 x 1000 plan, against
//   a painter drawing the same circles and texts (within 3 times);
// - one page of the stations grid of a 50,000-station traverse whose cells
//   each ask the cell rules, against a table view over the same texts
//   (within 2 times);
// - filling the snapping tree of the large book and 1,000 nearest-point
//   searches, against a point tree of the same positions and the same
//   square searches (within 3 times);
// - LoadBook of the book of large_book.h (1,000 traverses, 114,000 points)
//   into the window at 1280 x 800 up to one content pass of its plan,
//   against reading that file, recalculating it and one content pass of a
//   bare plan view with the book drawing installed (within 1.5 times).

#include <benchmark/benchmark.h>

#include "containers/container.h"
#include "controls/grids/rich_grid.h"
#include "editor/plan_profile/book_drawing.h"
#include "editor/window/book_window_settings.h"
#include "editor/plan_profile/geo_point_tree.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/window/geodesy_book_form.h"
#include "editor/plan_profile/point_label.h"
#include "foundation/numbers/number_format.h"
#include "editor/program/program.h"
#include "foundation/geometry/point_tree.h"
#include "cell_text_model.h"
#include "large_book.h"
#include "offscreen_application.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/drawing/bitmap.h"
#include "platform/widgets/page_control.h"
#include "platform/system/registry.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Traverses = 1000;
constexpr int StationElements = 10;
constexpr int Pickets = 90;
constexpr double Leg = 100;  // metres

// Traverse Index runs due north from (1000 * Index, 0) over straight
// angles to a given end; its survey stands on the fifth station.
void AddTraverse(TGeodesyBook& Book, int Index)
{
    TFieldTraverse* t = Book.AddFieldTraverse();
    while (t->GetStationCount() < StationElements)
        t->AddStation();
    const double y = 1000.0 * Index;
    t->AimingBeginPoint->Position = {-Leg, y};
    t->BeginPoint->Position = {0, y};
    t->BeginPoint->Height = 100;
    for (int i = 0; i < StationElements; ++i) {
        t->Stations[i]->HorzAngle = M_PI;
        t->Stations[i]->Length = Leg + 0.001 * (i % 3);
        t->Stations[i]->VertAngle = 0.001 * (i % 5);
    }
    t->EndPoint->Position = {StationElements * Leg + 0.02, y};
    t->AimingEndPoint->Position = {(StationElements + 1) * Leg, y};
    t->AimingEndPoint->HorzAngle = M_PI;
    TSurvey* survey = t->AddSurvey();
    survey->SetFromStation(t->Stations[4].get());
    survey->AimingStation = t->Stations[3].get();
    for (int k = 0; k < Pickets; ++k) {
        TSurveyPoint* p = survey->AddSurveyPoint();
        p->SetNumber(std::to_string(k + 1));
        p->HorzAngle = k * 4 * M_PI / 180;
        p->Length = 10 + k % 30;
        p->VertAngle = 0.002 * (k % 7);
    }
}

// The book file, written once into a scratch folder; the registry hives
// lie there too.
class TBookFile {
public:
    TBookFile()
    {
        char name[] = "/tmp/kelvo-bench-XXXXXX";
        if (!::mkdtemp(name))
            std::abort();
        Folder = name;
        SetRegistryFileOverride(TRegistryHive::CurrentUser, (Folder / "user.ini").string());
        SetRegistryFileOverride(TRegistryHive::LocalMachine, (Folder / "machine.ini").string());
        TGeodesyBook book;
        for (int i = 0; i < Traverses; ++i)
            AddTraverse(book, i);
        Name = (Folder / "large.vgb").string();
        book.SaveToFile(Name);
    }
    ~TBookFile() { std::filesystem::remove_all(Folder); }

    std::filesystem::path Folder;
    std::string Name;
};

const TBookFile& BookFile()
{
    static const TBookFile file;
    return file;
}

// Frees what an iteration made outside the timing, and merges the freed
// pieces there (a large request does), so that the next iteration does not
// pay for it.
template <class F>
void FreeUntimed(benchmark::State& state, F&& Free)
{
    state.PauseTiming();
    Free();
    void* large = std::malloc(1 << 20);
    benchmark::DoNotOptimize(large);
    std::free(large);
    state.ResumeTiming();
}

// The allocator keeps the memory it was given instead of handing it back to
// the system after every book, so neither side pays for faulting the same
// pages in again.
void KeepFreedMemory()
{
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    ::mallopt(M_TOP_PAD, 256 << 20);
    ::mallopt(M_MMAP_THRESHOLD, 256 << 20);
}

void BM_LoadAndRecalculate(benchmark::State& state)
{
    KeepFreedMemory();
    const std::string& file = BookFile().Name;
    for (auto _ : state) {
        auto book = std::make_unique<TGeodesyBook>();
        book->LoadFromFile(file);
        TFieldTraverse* first = book->GetFieldTraverse(0);
        first->Recalculate(first->GetStation(0));
        benchmark::DoNotOptimize(book->LastId);
        FreeUntimed(state, [&] { book.reset(); });
    }
}
BENCHMARK(BM_LoadAndRecalculate)->Unit(benchmark::kMillisecond);

void BM_StartProgram(benchmark::State& state)
{
    KeepFreedMemory();
    EnsureApplication();
    // The book file also puts the settings into its scratch folder.
    const std::string& file = BookFile().Name;
    const std::vector<std::string> arguments = state.range(0) ? std::vector<std::string>{file} : std::vector<std::string>{};
    for (auto _ : state) {
        StartProgram(arguments);
        benchmark::DoNotOptimize(GeodesyBookForm->GeodesyBook->LastId);
        FreeUntimed(state, [] {
            delete GeodesyBookForm;
            GeodesyAdapter.reset();
            Application()->ProcessMessages();
        });
    }
}
// Argument 0 starts on a new book (the window alone), 1 on the large book.
BENCHMARK(BM_StartProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The window of StartProgram on the large book, its plan (not drawn yet)
// showing the whole book.
TGeodesyBookForm& OpenLargeBook()
{
    EnsureApplication();
    StartProgram({BookFile().Name});
    TGeodesyBookForm& form = *GeodesyBookForm;
    TContainer& plan = *form.SelfContainer;
    TContainerTransformator& t = plan.GetTransformator(0);
    const TFlatPoint a = t.ModelPointToFlat({-Leg, 0});
    const TFlatPoint b = t.ModelPointToFlat({(StationElements + 1) * Leg + 50, 1000.0 * Traverses});
    plan.ZoomToRect({std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)}, 0);
    form.PageControl->SetActivePage(form.PlanTabSheet);
    return form;
}

void CloseWindow()
{
    delete GeodesyBookForm;
    GeodesyAdapter.reset();
    Application()->ProcessMessages();
}

void BM_StartProgramToDrawnPlan(benchmark::State& state)
{
    BookFile();
    for (auto _ : state) {
        TGeodesyBookForm& form = OpenLargeBook();
        form.SelfContainer->DrawContentNow();
        benchmark::DoNotOptimize(form.SelfContainer->ContentComplete());
        FreeUntimed(state, CloseWindow);
    }
}
BENCHMARK(BM_StartProgramToDrawnPlan)->Unit(benchmark::kMillisecond);

void BM_PlanContentPass(benchmark::State& state)
{
    TGeodesyBookForm& form = OpenLargeBook();
    for (auto _ : state) {
        form.SelfContainer->RedrawAll(true, false);
        form.SelfContainer->DrawContentNow();
        benchmark::DoNotOptimize(form.SelfContainer->ContentComplete());
    }
    CloseWindow();
}
BENCHMARK(BM_PlanContentPass)->Unit(benchmark::kMillisecond);

// 100,000 survey points scattered over a 1000 x 1000 plan at one pixel per
// metre, numbered from 1.
constexpr int SurveyPoints = 100000;
constexpr int PlanSide = 1000;

std::vector<TModelPoint> ScatteredPoints(int Count, double Side, unsigned Seed)
{
    std::mt19937 random(Seed);
    std::uniform_real_distribution<double> coord(0, Side);
    std::vector<TModelPoint> points(Count);
    for (auto& p : points)
        p = {coord(random), coord(random)};
    return points;
}

void BM_DrawSurveyPoints(benchmark::State& state)
{
    EnsureApplication();
    StartProgram({});
    TGeodesyBookForm& form = *GeodesyBookForm;
    TFieldTraverse* traverse = form.GeodesyBook->GetFieldTraverse(0);
    TSurvey* survey = traverse->AddSurvey();
    int number = 0;
    for (const TModelPoint& p : ScatteredPoints(SurveyPoints, PlanSide, 7)) {
        TSurveyPoint* point = survey->AddSurveyPoint();
        point->Position = p;
        point->Number = std::to_string(++number);
    }
    form.RefreshBook();
    TContainer& plan = *form.SelfContainer;
    plan.SetAlign(alNone);
    plan.SetBounds(0, 0, PlanSide, PlanSide);
    plan.UpdateBufferSize();
    plan.SetViewScale(1);
    plan.SetViewOrigin(plan.GetTransformator(0).ModelPointToFlat({PlanSide, 0}));
    for (auto _ : state) {
        form.DrawOnContainer(nullptr);
        benchmark::DoNotOptimize(plan.GetContentBitmap().Image().constBits());
    }
    CloseWindow();
}
BENCHMARK(BM_DrawSurveyPoints)->Unit(benchmark::kMillisecond);

void BM_PainterSurveyPoints(benchmark::State& state)
{
    EnsureApplication();
    const std::vector<TModelPoint> points = ScatteredPoints(SurveyPoints, PlanSide, 7);
    std::vector<QString> numbers;
    for (int i = 0; i < SurveyPoints; ++i)
        numbers.push_back(QString::number(i + 1));
    QImage image(1024, 1024, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font("Arial");
    font.setPointSize(8);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(font);
        for (int i = 0; i < SurveyPoints; ++i) {
            const int x = int(std::lround(points[i].Y));
            const int y = int(std::lround(PlanSide - points[i].X));
            painter.setPen(QColor(255, 0, 0));
            painter.drawText(x + 5, y + 10, numbers[i]);
            painter.setBrush(Qt::white);
            painter.drawEllipse(x - 3, y - 3, 6, 6);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PainterSurveyPoints)->Unit(benchmark::kMillisecond);

// A traverse of 50,000 stations: the stations grid has 100,001 rows; one
// page of 1000 x 600 pixels is painted, each cell looking up the cell rules
// as the grid's look handler does.
constexpr int GridStations = 50000;
constexpr int PageWidth = 1000;
constexpr int PageHeight = 600;

void BM_StationsGridPage(benchmark::State& state)
{
    EnsureApplication();
    StartProgram({});
    TGeodesyBookForm& form = *GeodesyBookForm;
    TFieldTraverse* traverse = form.GeodesyBook->GetFieldTraverse(0);
    while (traverse->GetStationCount() < GridStations)
        traverse->AddStation();
    form.RefreshBook();
    TRichGrid& grid = *form.PointsRichGrid;
    grid.OnGetCellText = [](TObject*, int row, int column, std::string& text) { text = BenchCellText(row, column); };
    grid.OnGetCellLook = [&form, &grid](TObject*, int row, int column, bool, TFont& font, TColor& background) {
        if (!form.IsCellUsed(&grid, {.Row = row, .Column = column}))
            background = clBtnFace;
        else if (form.IsCellReadOnly(&grid, {.Row = row, .Column = column}))
            font.Color = clNavy;
    };
    form.PageControl->SetActivePage(form.TraversePointsTabSheet);
    grid.SetAlign(alNone);
    grid.SetBounds(0, 0, PageWidth, PageHeight);
    Application()->ProcessMessages();
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        grid.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    CloseWindow();
}
BENCHMARK(BM_StationsGridPage)->Unit(benchmark::kMillisecond);

void BM_TableViewPage(benchmark::State& state)
{
    EnsureApplication();
    StartProgram({});
    const int columns = int(GeodesyBookForm->StationColumns.size());
    CloseWindow();
    RenderTableViewPages(state, 2 * GridStations + 1, columns, 80, PageWidth, PageHeight);
}
BENCHMARK(BM_TableViewPage)->Unit(benchmark::kMillisecond);

// 1,000 searches with the pick tolerance of 7 m spread over the large
// book's area.
std::vector<TModelPoint> SnapQueries()
{
    std::mt19937 random(13);
    std::uniform_real_distribution<double> x(0, StationElements * Leg);
    std::uniform_real_distribution<double> y(0, 1000.0 * Traverses);
    std::vector<TModelPoint> queries(1000);
    for (auto& q : queries)
        q = {x(random), y(random)};
    return queries;
}
constexpr double SnapRadius = 7;

void BM_RebuildPointTreeAndFind(benchmark::State& state)
{
    TGeodesyBookForm& form = OpenLargeBook();
    const std::vector<TModelPoint> queries = SnapQueries();
    for (auto _ : state) {
        form.PointTree->Clear();
        form.RebuildPointTree();
        for (const TModelPoint& q : queries)
            benchmark::DoNotOptimize(form.FindNearestPoint(q, SnapRadius));
    }
    CloseWindow();
}
BENCHMARK(BM_RebuildPointTreeAndFind)->Unit(benchmark::kMillisecond);

class TPositionTree : public TPointTree {
public:
    TPositionTree() : TPointTree(TItemBounds::PointAtStart) {}

protected:
    void GetItemPoint(void* Item, TModelPoint& Point) const override { Point = *static_cast<TModelPoint*>(Item); }
};

void BM_PlainPointTreeAndSearch(benchmark::State& state)
{
    TGeodesyBookForm& form = OpenLargeBook();
    std::vector<TModelPoint> positions;
    form.ForEachDrawnPoint(
        [&](TCustomGeoPoint* p) {
            const TModelPoint c = p->GetCorrectedPosition();
            if (!std::isnan(c.X) && !std::isnan(c.Y))
                positions.push_back(c);
        },
        false);
    CloseWindow();
    const std::vector<TModelPoint> queries = SnapQueries();
    std::vector<void*> found;
    for (auto _ : state) {
        TPositionTree tree;
        for (TModelPoint& p : positions)
            tree.Add(&p);
        for (const TModelPoint& q : queries) {
            tree.Search({q.X - SnapRadius, q.Y + SnapRadius, q.X + SnapRadius, q.Y - SnapRadius}, found);
            benchmark::DoNotOptimize(found.data());
        }
    }
}
BENCHMARK(BM_PlainPointTreeAndSearch)->Unit(benchmark::kMillisecond);


// ---- Opening a book in the window -----------------------------------------------

constexpr int WindowWidth = 1280;
constexpr int WindowHeight = 800;

// The book of large_book.h, saved once beside the other book file.
const std::string& LargeBookFile()
{
    static const std::string name = [] {
        const std::string file = (BookFile().Folder / "large_book.vgb").string();
        large_book::BuildBook(1000)->SaveToFile(file);
        return file;
    }();
    return name;
}

// Shows the whole of that book on Plan, of the given size.
void ShowLargeBook(TCustomContainer& Plan)
{
    TContainerTransformator& t = Plan.GetTransformator(0);
    const double length = 1000.0 * large_book::StationElements * large_book::LegLength;
    const TFlatPoint a = t.ModelPointToFlat({-200, -large_book::LegLength - 100});
    const TFlatPoint b = t.ModelPointToFlat({200, length + large_book::LegLength + 100});
    Plan.ZoomToRect({std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)}, 0);
}

void BM_LoadBookIntoWindow(benchmark::State& state)
{
    const std::string& file = LargeBookFile();
    EnsureApplication();
    StartProgram({});
    TGeodesyBookForm& form = *GeodesyBookForm;
    form.SetWindowState(wsNormal);
    form.SetBounds(0, 0, WindowWidth, WindowHeight);
    form.PageControl->SetActivePage(form.PlanTabSheet);
    Application()->ProcessMessages();
    ShowLargeBook(*form.SelfContainer);
    for (auto _ : state) {
        form.LoadBook(file, nullptr, false);
        form.SelfContainer->DrawContentNow();
        benchmark::DoNotOptimize(form.SelfContainer->ContentComplete());
        FreeUntimed(state, [&form] { form.New->Execute(); });
    }
    CloseWindow();
}
BENCHMARK(BM_LoadBookIntoWindow)->Unit(benchmark::kMillisecond);

// The same file read and recalculated, and drawn once on a bare plan view
// of the window's size whose content is the book drawing alone.
void BM_LoadRecalculateDrawBare(benchmark::State& state)
{
    const std::string& file = LargeBookFile();
    EnsureApplication();
    TContainer plan(nullptr);
    plan.SetBounds(0, 0, WindowWidth, WindowHeight);
    plan.Show();
    Application()->ProcessMessages();
    ShowLargeBook(plan);
    std::unique_ptr<TGeodesyBook> book;
    plan.OnAfterContentDraw = [&plan, &book](TObject*) {
        TBookDrawing drawing;
        drawing.Book = book.get();
        drawing.CurrentTraverse = book->GetFieldTraverse(0);
        drawing.Label = [](TCustomGeoPoint& point) {
            return FormatPointLabel(point, LabelParams, DefaultNumberPrecision);
        };
        TContainerTransformator& t = plan.GetTransformator(0);
        drawing.ToDevice = [&t](const TModelPoint& P, TPoint& D) {
            D = t.ModelPointToDevice(P);
            return true;
        };
        drawing.StubLength = plan.DeviceToFlatLength(40);
        DrawBook(plan.GetContentBitmap().Canvas(), drawing);
    };
    for (auto _ : state) {
        book = std::make_unique<TGeodesyBook>();
        book->LoadFromFile(file);
        TFieldTraverse* first = book->GetFieldTraverse(0);
        first->Recalculate(first->BeginPoint.get());
        plan.RedrawAll(true, false);
        plan.DrawContentNow();
        benchmark::DoNotOptimize(plan.ContentComplete());
        FreeUntimed(state, [&book] { book.reset(); });
    }
    plan.OnAfterContentDraw = nullptr;
}
BENCHMARK(BM_LoadRecalculateDrawBare)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
