// The stations page of the book window at 1280 x 800 with the default
// columns, each against the least such work can do, in one run:
// - UpdateStationGrids of a recalculated 50,000-station traverse (100,001
//   rows) and one paint of the stations grid, against a bare rich grid of
//   the same rows and columns whose texts were prepared beforehand and the
//   same paint (within 1.5 times);
// - pasting a block of 10,000 station rows with every field into a
//   10-station traverse, against reading that block with the stream
//   readers into 10,000 stations appended through the model and one
//   recalculation (within 1.5 times).

#include <benchmark/benchmark.h>

#include "controls/grids/rich_grid.h"
#include "editor/pages/column_layouts.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/window/geodesy_book_form.h"
#include "editor/pages/station_clipboard.h"
#include "editor/pages/station_rows.h"
#include "foundation/streams/clipboard_blocks.h"
#include "foundation/streams/stream_values.h"
#include "foundation/numbers/values.h"
#include "offscreen_application.h"
#include "platform/system/application.h"
#include "platform/forms/forms.h"
#include "platform/files/memory_stream.h"
#include "platform/widgets/page_control.h"
#include "platform/system/registry.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_clipboard.h"

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WindowWidth = 1280;
constexpr int WindowHeight = 800;
// The stations grid's row count for this traverse is read through StationGridRowCount and the
// grid's own RowCount rather than derived from this constant.
constexpr int GridStations = 50000;
constexpr int PastedStations = 10000;
constexpr int StartStations = 10;
// Each station length is Leg plus 0.001 × (i % 3). For example, station i = 2 gets 100.002 m.
constexpr double Leg = 100;  // metres

// The registry hives in a scratch folder for the run.
class TScratchRegistry {
public:
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder. If it fails there is
    // nowhere to put the hives, so the run aborts before any window exists.
    TScratchRegistry()
    {
        char name[] = "/tmp/kelvo-bench-XXXXXX";
        if (!::mkdtemp(name))
            std::abort();
        Folder = name;
        SetRegistryFileOverride(TRegistryHive::CurrentUser, (Folder / "user.ini").string());
        SetRegistryFileOverride(TRegistryHive::LocalMachine, (Folder / "machine.ini").string());
    }
    // Removes the folder with both ini files and anything else written into it.
    ~TScratchRegistry() { std::filesystem::remove_all(Folder); }
    std::filesystem::path Folder;
};

// The book window on a new book, showing the stations page.
class TStationsWindow {
public:
    TStationsWindow()
    {
        EnsureApplication();
        // Being static, the folder is made with the first window and shared by every later one. It
        // is removed only at program exit, after all benchmarks.
        static TScratchRegistry registry;
        Adapter = std::make_shared<TGeodesyAdapter>();
        // OpenEditor sets the global GeodesyBookForm that the next line reads, so it must come
        // first.
        Adapter->OpenEditor(std::make_unique<TGeodesyBook>(), false, true, true);
        Form = GeodesyBookForm;
        Form->SetBounds(0, 0, WindowWidth, WindowHeight);
        Form->PageControl->SetActivePage(Form->TraversePointsTabSheet);
        // Pending messages from the resize and the page switch are handled here, before any
        // benchmark measures.
        Application()->ProcessMessages();
    }
    ~TStationsWindow()
    {
        // Teardown runs in order: the book's modified flag is cleared while the form still exists,
        // then the form is deleted, then the adapter is dropped. After this, Form must not be
        // used.
        Form->GeodesyBook->SetModified(false);
        delete Form;
        Adapter.reset();
    }
    // Assumes the book has at least one traverse.
    TFieldTraverse& Traverse() { return *Form->GeodesyBook->GetFieldTraverse(0); }

    std::shared_ptr<TGeodesyAdapter> Adapter;
    TGeodesyBookForm* Form = nullptr;
};

// Runs north from A (-100, 0) to B (0, 0) over straight angles.
void MeasureTraverse(TFieldTraverse& T, int Elements)
{
    // Only adds stations, never removes them. A traverse that already has more than Elements keeps
    // the extras, and only the first Elements are filled below.
    while (T.GetStationCount() < Elements)
        T.AddStation();
    // A at (-100, 0) and B at the origin start the line along +X. Each station's straight angle of
    // π keeps it on that line.
    T.AimingBeginPoint->Position = {-Leg, 0};
    T.BeginPoint->Position = {0, 0};
    T.BeginPoint->Height = 100;
    for (int i = 0; i < Elements; ++i) {
        TTraversePoint& s = *T.Stations[size_t(i)];
        s.SetNumber(std::to_string(i + 1));
        s.HorzAngle = M_PI;
        s.Length = Leg + 0.001 * (i % 3);
        s.VertAngle = 0.001 * (i % 5);
        s.InstrumentHeight = 1.5;
        s.VaneHeight = 1.6;
    }
    // The end point lies 0.02 m beyond Elements legs. For 10 stations that is X = 1000.02, and the
    // aiming end point is at 1100.
    T.EndPoint->Position = {Elements * Leg + 0.02, 0};
    T.AimingEndPoint->Position = {(Elements + 1) * Leg, 0};
    T.AimingEndPoint->HorzAngle = M_PI;
    // One recalculation from B after every field is set, rather than one per station.
    T.Recalculate(T.BeginPoint.get());
}

void BM_UpdateStationGridsAndPaint(benchmark::State& state)
{
    TStationsWindow window;
    MeasureTraverse(window.Traverse(), GridStations);
    window.Form->ShowFieldTraverse(0);
    TRichGrid& grid = *window.Form->PointsRichGrid;
    Application()->ProcessMessages();
    // The image matches the grid's size after ShowFieldTraverse and the processed messages have
    // laid it out.
    QImage image(grid.Width(), grid.Height(), QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the grid untimed makes each timed UpdateStationGrids refill all rows from zero,
        // not update a filled grid.
        grid.SetRowCount(0);
        state.ResumeTiming();
        window.Form->UpdateStationGrids(&window.Traverse(), true);
        grid.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Reports the row count left by the last iteration, for checking against the prepared grid's
    // count.
    state.counters["rows"] = grid.RowCount();
}
BENCHMARK(BM_UpdateStationGridsAndPaint)->Unit(benchmark::kMillisecond);

// Floor for the stations grid: the same rows, columns and paint, with every cell text made before
// timing.
void BM_PreparedGridAndPaint(benchmark::State& state)
{
    std::vector<std::vector<std::string>> texts;
    TColumnKindList kinds;
    int width = 0;
    int height = 0;
    {
        TStationsWindow window;
        MeasureTraverse(window.Traverse(), GridStations);
        window.Form->ShowFieldTraverse(0);
        kinds = window.Form->StationColumns;
        width = window.Form->PointsRichGrid->Width();
        height = window.Form->PointsRichGrid->Height();
        // Builds one string per row and column kind, so the lambda below only copies a prepared
        // string.
        texts.resize(size_t(StationGridRowCount(window.Traverse())));
        for (size_t row = 0; row < texts.size(); ++row)
            for (TColumnKind kind : kinds)
                texts[row].push_back(StationCellText(window.Traverse(), int(row), kind));
    }
    TForm host(nullptr);
    host.SetBounds(0, 0, width, height);
    auto* grid = new TRichGrid(&host);
    grid->SetParent(&host);
    grid->SetBounds(0, 0, width, height);
    // With owner data set, cell texts come from OnGetCellText, which indexes texts by row and
    // column. The grid row count must never exceed texts.size().
    grid->SetOwnerData(true);
    SetupGridColumns(StationColumnLayouts, *grid, kinds);
    grid->SetColumnsWidth(80);
    grid->OnGetCellText = [&texts](TObject*, int row, int column, std::string& text) {
        text = texts[size_t(row)][size_t(column)];
    };
    host.show();
    Application()->ProcessMessages();
    QImage image(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        grid->SetRowCount(0);
        state.ResumeTiming();
        // The timed work is only setting the row count and one paint.
        grid->SetRowCount(int(texts.size()));
        grid->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows"] = grid->RowCount();
}
BENCHMARK(BM_PreparedGridAndPaint)->Unit(benchmark::kMillisecond);

// A block of PastedStations records with every field.
std::vector<uint8_t> PasteBlock()
{
    TStationBlock block;
    // The twelve values of each record below follow the order of AllStationColumns.
    block.Columns = AllStationColumns();
    for (int i = 0; i < PastedStations; ++i) {
        TStationRecord record;
        // Numbers run from 100 to 10,099, so they differ from the 1 to 10 of the start traverse.
        record.Number = std::to_string(100 + i);
        record.KindDescription = "столб";
        record.Values = {UndefinedValue, Leg, M_PI, 0.001 * (i % 5), NaN, NaN, Leg, -0.001 * (i % 5),
                         1.5, 1.6, 1.6, NaN};
        block.Records.push_back(std::move(record));
    }
    TMemoryStream stream;
    WriteStationBlock(stream, block);
    // Copies the written bytes out, so the block outlives the stream.
    return {stream.Memory(), stream.Memory() + stream.GetSize()};
}

// Back to the measured traverse of StartStations elements.
void CutBack(TFieldTraverse& T)
{
    // Drops every station past the tenth. RelinkSources must follow so that links refer only to
    // stations still present.
    T.Stations.resize(StartStations);
    T.RelinkSources();
}

void BM_PasteStations(benchmark::State& state)
{
    TStationsWindow window;
    TFieldTraverse& t = window.Traverse();
    MeasureTraverse(t, StartStations);
    const std::vector<uint8_t> block = PasteBlock();
    // The clipboard is filled once; each paste reads the same block.
    PutClipboardBlock(CF_TRAVERSEPOINT(), block.data(), int32_t(block.size()));
    for (auto _ : state) {
        state.PauseTiming();
        CutBack(t);
        window.Form->UpdateStationGrids(&t, true);
        // Selects row 2 × (10 − 1) = 18 before each paste.
        window.Form->PointsRichGrid->SetRow(2 * (StartStations - 1));
        state.ResumeTiming();
        window.Form->PasteStationsFromClipboard(&t);
    }
    // Reports the station count after the last iteration's paste.
    state.counters["stations"] = t.GetStationCount();
}
BENCHMARK(BM_PasteStations)->Unit(benchmark::kMillisecond);

void BM_ReadAppendRecalculate(benchmark::State& state)
{
    TGeodesyBook book;
    TFieldTraverse& t = *book.AddFieldTraverse();
    MeasureTraverse(t, StartStations);
    const std::vector<uint8_t> block = PasteBlock();
    for (auto _ : state) {
        state.PauseTiming();
        CutBack(t);
        TMemoryStream stream;
        // The stream is filled untimed and rewound to 0, so reading starts at the version.
        stream.WriteBuffer(block.data(), int32_t(block.size()));
        stream.SetPosition(0);
        state.ResumeTiming();
        int32_t version = 0;
        // The reads follow the layout WriteStationBlock wrote: a version, the record count, one
        // cardinal that is read and discarded, then each record's fields. Any change to that
        // writer must be mirrored here.
        StreamReadVersion(stream, version, 1, "");
        const int32_t count = StreamReadInteger(stream);
        StreamReadCardinal(stream);
        // The first record fills the traverse's last existing station. Each later record goes into
        // a new station from AddStation.
        TTraversePoint* first = t.Stations.back().get();
        for (int32_t i = 0; i < count; ++i) {
            TTraversePoint* p = i == 0 ? first : t.AddStation();
            // Number, position, instrument height, height and kind are written to the source
            // station. The measured values go to p itself.
            auto* s = static_cast<TTraversePoint*>(p->GetSourceStation());
            StreamReadString(stream, s->Number);
            p->DirAngle = StreamReadDouble(stream);
            p->Length = StreamReadDouble(stream);
            p->HorzAngle = StreamReadDouble(stream);
            p->VertAngle = StreamReadDouble(stream);
            s->Position.X = StreamReadDouble(stream);
            s->Position.Y = StreamReadDouble(stream);
            p->BackLength = StreamReadDouble(stream);
            p->BackVertAngle = StreamReadDouble(stream);
            s->InstrumentHeight = StreamReadDouble(stream);
            p->VaneHeight = StreamReadDouble(stream);
            p->BackVaneHeight = StreamReadDouble(stream);
            s->Height = StreamReadDouble(stream);
            StreamReadString(stream, s->KindDescription);
        }
        // One recalculation from the first filled station covers all appended ones.
        t.Recalculate(first);
    }
    state.counters["stations"] = t.GetStationCount();
}
BENCHMARK(BM_ReadAppendRecalculate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
