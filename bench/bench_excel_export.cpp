// The Excel export of a 10,000-station traverse with all three sheets and
// every column: ExportToExcel through the stand-in of Excel (the dialog
// answered by a responder, the workbook written when the export lets Excel
// go, the show function replaced), beside libxlsxwriter writing the same
// cell texts and formats through its C API, the texts made from the book
// as the export makes them. The book is built outside the timed loop.

#include <benchmark/benchmark.h>

#include <xlsxwriter.h>

#include "exchange/excel_export.h"
#include "exchange/exchange_host.h"
#include "exchange/excel_report_columns.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "platform/forms/modal_responder.h"
#include "platform/system/show_document.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include "offscreen_application.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Ten thousand stations give 20,000 rows on each traverse sheet, because the row builders below
// add a station row and a leg row per station.
constexpr int Stations = 10000;
// The one survey gets this many pickets, so the picket sheet has one row per picket.
constexpr int Pickets = 1000;
// Radians per degree, because the book stores its angles in radians.
constexpr double Degree = M_PI / 180;

// A host whose book holds one computed traverse. Only the book and active traverse getters return
// anything; every other override does nothing or returns null or an empty rectangle.
class TBookHost : public TExchangeHost {
public:
    TBookHost()
    {
        TFieldTraverse* t = Book.AddFieldTraverse();
        // Stations are added until the count reaches Stations, so any stations the new traverse
        // already holds are kept and counted.
        while (t->GetStationCount() < Stations)
            t->AddStation();
        t->AimingBeginPoint->Position = {0, -100};
        t->BeginPoint->Position = {0, 0};
        t->BeginPoint->Height = 150;
        t->BeginPoint->InstrumentHeight = 1.5;
        for (int i = 0; i < Stations; ++i) {
            TTraversePoint* s = t->GetStation(i);
            s->SetNumber(std::to_string(i + 1));
            // A straight angle plus −10, 0 or +10 arc seconds, cycling with i % 3. For example, i
            // = 0 gives π − 10″, i = 1 gives π and i = 2 gives π + 10″. The integer factor is
            // divided by 3600.0, so the arithmetic is done in double.
            s->HorzAngle = M_PI + (i % 3 - 1) * 10 / 3600.0 * Degree;
            // Legs of 100 m plus 0 to 4 mm by i % 5.
            s->Length = 100 + (i % 5) * 0.001;
            // Vertical angles cycle through −0.75°, −0.25°, 0.25° and 0.75° as i % 4 goes from 0
            // to 3.
            s->VertAngle = (i % 4 - 1.5) * 0.5 * Degree;
            s->VaneHeight = 1.7;
            s->InstrumentHeight = 1.5;
        }
        // The end point is set a few centimetres off the nominal 10,000 × 100 = 1,000,000 along
        // the line.
        t->EndPoint->Position = {0.03, Stations * 100 + 0.02};
        t->EndPoint->Height = 150.05;
        t->AimingEndPoint->Position = {0.03, Stations * 100 + 100};
        t->AimingEndPoint->HorzAngle = M_PI;
        TSurvey* survey = t->AddSurvey();
        // The survey stands on the fifth station and aims back at the fourth.
        survey->SetFromStation(t->GetStation(4));
        survey->AimingStation = t->GetStation(3);
        survey->InstrumentHeight = 1.45;
        for (int k = 0; k < Pickets; ++k) {
            TSurveyPoint* p = survey->AddSurveyPoint();
            p->SetNumber(std::to_string(k + 1));
            // Pickets cover directions 0–359° by k % 360, lengths of 10 to 59 m by k % 50, and
            // vertical angles of −3° to 3° by k % 7.
            p->HorzAngle = (k % 360) * Degree;
            p->Length = 10 + k % 50;
            p->VertAngle = (k % 7 - 3) * Degree;
        }
        // Positions and heights are computed once here, outside every timed loop, before any row
        // builder or export reads them.
        t->Recalculate(nullptr);
        Active = t;
    }

    TGeodesyBook Book;
    TFieldTraverse* Active;

    // The getter is const but hands out a mutable book, hence the cast.
    TGeodesyBook* GetGeodesyBook() const override { return const_cast<TGeodesyBook*>(&Book); }
    TStorage* GetStorage() const override { return nullptr; }
    TFieldTraverse* GetActiveFieldTraverse() const override { return Active; }
    TSurvey* GetActiveSurvey() const override { return nullptr; }
    void SetActiveSurvey(TSurvey*) override {}
    void AddFieldTraverseExecute(TObject*) override {}
    void DelFieldTraverseExecute(TObject*) override {}
    void AddTraversePointExecute(TObject*) override {}
    void ShowFieldTraverse(int) override {}
    void FillSurveysList() override {}
    void UpdateStationGrids(TFieldTraverse*, bool) override {}
    void SetModified(bool) override {}
    TFlatRect GetPlanFullExtent() override { return {}; }
};

// A function-local static, so both benchmarks share one book, built on the first call before
// either timed loop starts.
TBookHost& Host()
{
    static TBookHost host;
    return host;
}

void ExportToExcelStandIn(benchmark::State& state)
{
    EnsureApplication();
    TBookHost& host = Host();
    // Every modal request is answered OK with no values, so the export's dialogs keep their
    // defaults. The previous responder is kept so it can be restored.
    const TModalResponder previous =
        SetModalResponder([](const TModalRequest&) { return TModalAnswer{mrOk, {}}; });
    std::string shown;
    // Instead of opening the workbook, the hook records its name and reports success, so the loop
    // can delete the file.
    const TShowDocumentHook previousHook = SetShowDocumentHook([&](const std::string& name) {
        shown = name;
        return true;
    });
    for (auto _ : state) {
        ExportToExcel(host);
        // Each written workbook is deleted in the same iteration, so files do not pile up across
        // iterations.
        std::remove(shown.c_str());
    }
    // Restored in the reverse order of setting.
    SetShowDocumentHook(previousHook);
    SetModalResponder(previous);
}
BENCHMARK(ExportToExcelStandIn)->Unit(benchmark::kMillisecond);

// The texts of the coordinate and levelling sheets' rows as the export
// makes them, one row a vector of (column, text).
using TRow = std::vector<std::pair<int, std::string>>;

// Formats the number with FormatNumber(-1, …) and prefixes an apostrophe, as the export's cell
// texts are. An empty text stays empty instead of becoming a lone apostrophe.
std::string Quoted(double value)
{
    const std::string text = FormatNumber(-1, value);
    return text.empty() ? text : "'" + text;
}

// The coordinate sheet's rows: a station row and a leg row per station.
std::vector<TRow> CoordinateRows(TFieldTraverse& t)
{
    // Columns are 1-based. Positions, increments and corrections come from the source station,
    // while the angles come from the station itself.
    std::vector<TRow> rows;
    for (int i = 0; i < t.GetStationCount(); ++i) {
        TTraversePoint& s = *t.GetStation(i);
        auto& src = static_cast<TTraversePoint&>(*s.GetSourceStation());
        const TModelPoint at = src.GetCalcPosition();
        const TModelPoint d = src.GetDXDY();
        // Column 10 is the X increment plus its correction Fx, and column 13 is the same for Y.
        // Columns 3, 6 and 7 are left to the leg row.
        rows.push_back({{1, "'" + src.GetDisplayName()}, {2, s.GetHorzAngleText()},
                        {4, FormatAngle(-1, true, s.Fa)}, {5, FormatAngle(-1, true, NormalizeAngle(s.GetHorzAngle()))},
                        {8, "'" + src.GetDXText()}, {9, Quoted(src.Fx)}, {10, Quoted(d.X + src.Fx)},
                        {11, "'" + src.GetDYText()}, {12, Quoted(src.Fy)}, {13, Quoted(d.Y + src.Fy)},
                        {14, Quoted(at.X)}, {15, Quoted(at.Y)}, {16, Quoted(src.CorrectedX)},
                        {17, Quoted(src.CorrectedY)}});
        // The leg row sits between station rows and carries only the horizontal length, the
        // direction angle text and the corrected direction angle.
        rows.push_back({{3, Quoted(s.GetHorzLength())}, {6, s.GetDirAngleText()},
                        {7, FormatAngle(-1, true, NormalizeAngle(s.GetCorrectedDirAngle()))}});
    }
    return rows;
}

// The levelling sheet's rows: a station row and a leg row per station.
std::vector<TRow> HeightRows(TFieldTraverse& t)
{
    std::vector<TRow> rows;
    for (int i = 0; i < t.GetStationCount(); ++i) {
        TTraversePoint& s = *t.GetStation(i);
        auto& st = static_cast<TTraversePoint&>(*s.GetSourceStation());
        rows.push_back({{1, "'" + st.GetDisplayName()}, {5, Quoted(st.GetCalcHeight())}, {6, Quoted(st.Fh)},
                        {7, Quoted(st.CorrectedH)}});
        // Column 4 holds the height difference with its sign flipped, beside the difference itself
        // in column 3.
        rows.push_back({{2, Quoted(s.GetHorzLength())}, {3, Quoted(s.GetDH())}, {4, Quoted(-s.GetDH())}});
    }
    return rows;
}

// The picket sheet's rows.
std::vector<TRow> PicketRows(TFieldTraverse& t)
{
    std::vector<TRow> rows;
    // Only the traverse's first survey is read, which is the one survey the host builds.
    for (const auto& p : t.GetSurvey(0)->SurveyPoints) {
        const TModelPoint at = p->GetCalcPosition();
        rows.push_back({{1, "'" + p->GetDisplayName()}, {2, p->GetHorzAngleText()}, {3, Quoted(p->GetHorzLength())},
                        {4, p->GetVertAngleText()}, {5, p->GetDirAngleText()}, {6, Quoted(at.X)},
                        {7, Quoted(at.Y)}, {8, Quoted(p->Height)}});
    }
    return rows;
}

// libxlsxwriter writes the rows of both sheets and the pickets in a frame
// of right-aligned cells under their headers, with the same texts.
void ExportToExcelDirect(benchmark::State& state)
{
    // Calling Host() builds the book if the other benchmark has not done so yet.
    TFieldTraverse& t = *Host().Active;
    // Columns is the width of the frame of blank bordered cells drawn under each row, which can
    // exceed the columns that row fills.
    struct TSheet {
        const char* Name;
        const std::vector<std::string>& Captions;
        int Columns;  // the coordinate pairs take two each
        std::vector<TRow> Rows;
    };

    // A fixed file name, overwritten on each iteration and removed once after the loop.
    const std::string file = "/tmp/kelvo-bench-excel-direct.xlsx";
    for (auto _ : state) {
        // The rows are built inside the loop, so the timing includes making the texts, as the
        // timed export does.
        const std::vector<TSheet> sheets{{"Ход (координаты)", CoordinateColumnCaptions(), 18, CoordinateRows(t)},
                                         {"Ход (высоты)", HeightColumnCaptions(), 7, HeightRows(t)},
                                         {"Пикеты", PicketColumnCaptions(), 9, PicketRows(t)}};
        lxw_workbook* book = workbook_new(file.c_str());
        lxw_format* header = workbook_add_format(book);
        // Horizontal and vertical alignment are separate properties in libxlsxwriter, so both
        // calls take effect.
        format_set_align(header, LXW_ALIGN_CENTER);
        format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);
        format_set_text_wrap(header);
        format_set_pattern(header, LXW_PATTERN_SOLID);
        format_set_bg_color(header, 0xCCFFFF);
        format_set_border(header, LXW_BORDER_THIN);
        lxw_format* cell = workbook_add_format(book);
        format_set_align(cell, LXW_ALIGN_RIGHT);
        format_set_border(cell, LXW_BORDER_THIN);
        for (const TSheet& data : sheets) {
            lxw_worksheet* sheet = workbook_add_worksheet(book, data.Name);
            // Captions go in the fourth row (index 3), and data starts at index 5, leaving one row
            // between them.
            for (size_t c = 0; c < data.Captions.size(); ++c)
                worksheet_write_string(sheet, 3, lxw_col_t(c), data.Captions[c].c_str(), header);
            lxw_row_t r = 5;
            for (const TRow& row : data.Rows) {
                // Blank bordered cells are written across the full width first, so the frame also
                // covers cells the row leaves empty. For example, a coordinate leg row fills 3 of
                // 18 columns.
                for (int c = 0; c < data.Columns; ++c)
                    worksheet_write_blank(sheet, r, lxw_col_t(c), cell);
                for (const auto& [column, text] : row)
                    worksheet_write_string(sheet, r, lxw_col_t(column - 1), text.c_str(), cell);
                ++r;
            }
            // Freezes the first column.
            worksheet_freeze_panes(sheet, 0, 1);
        }
        // Writes the file and frees the workbook together with its formats.
        workbook_close(book);
    }
    std::remove(file.c_str());
}
BENCHMARK(ExportToExcelDirect)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
