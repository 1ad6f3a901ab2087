/*
 * Runs the Excel export from the dialog to a filled, unsaved workbook in a visible Excel. The
 * dialog's choices go into TExportChoice, and the column sets are stored before any sheet is
 * written. Excel is reached through COM automation. WriteSheets fills sheets 1 to 3 of a new
 * workbook, each with one block per chosen traverse. The progress total comes from WorkCount, and
 * each station row or picket point writes one step. TExportCleanup restores Excel's screen
 * updating and the progress on every way out of the writing. An interrupted export closes the
 * workbook without asking.
 */
#include "exchange/excel_export.h"

#include "controls/text/group_panels.h"
#include "exchange/excel_coordinate_sheet.h"
#include "exchange/excel_export_form.h"
#include "exchange/excel_height_sheet.h"
#include "exchange/excel_picket_sheet.h"
#include "exchange/exchange_host.h"
#include "exchange/export_names.h"
#include "exchange/report_columns.h"
#include "exchange/xls_sheet.h"
#include "foundation/progress.h"
#include "platform/widgets/check_box.h"
#include "platform/com/class_factory.h"
#include "platform/com/dispatch_client.h"
#include "platform/com/ole_errors.h"
#include "platform/com/running_objects.h"
#include "platform/excel/excel_application.h"
#include "platform/system/foreground.h"
#include "survey/book_dependents.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

const char* const ExcelProgID = "Excel.Application";

struct TExportChoice {
    bool Coordinates, Heights, Pickets;
    bool AllTraverses;
};

// The running Excel, else a new one.
ComPtr<IDispatch> ExcelApplication()
{
    // GetActiveOleObject throws EOleError when no Excel is running, and that is the cue to start a
    // new one.
    RegisterExcelApplication();
    ComPtr<IDispatch> excel;
    try {
        excel = GetActiveOleObject(ExcelProgID);
    } catch (const EOleError&) {
        excel = CreateOleObject(ExcelProgID);
    }
    if (!excel)
        throw Exception("Не удалось запустить приложение MS-Excel");
    return excel;
}

// Only the active traverse, or every traverse of the book; the list is empty when there is none or
// there is no book.
std::vector<TFieldTraverse*> ChosenTraverses(TExchangeHost& Host, bool All)
{
    std::vector<TFieldTraverse*> traverses;
    if (!All) {
        if (TFieldTraverse* active = Host.GetActiveFieldTraverse())
            traverses.push_back(active);
    } else if (TGeodesyBook* book = Host.GetGeodesyBook()) {
        for (int i = 0; i < book->GetFieldTraverseCount(); ++i)
            traverses.push_back(book->GetFieldTraverse(i));
    }
    return traverses;
}

int32_t WorkCount(const std::vector<TFieldTraverse*>& Traverses, const TExportChoice& Choice)
{
    int32_t count = 0;
    for (TFieldTraverse* t : Traverses) {
        // Each chosen sheet counts stations + 1 steps: the station rows plus the end point row.
        // Example: 4 stations on both sheets make 10 steps; a hanging traverse writes one step
        // fewer per sheet.
        const int32_t stations = t->GetStationCount() + 1;
        count += (Choice.Coordinates ? stations : 0) + (Choice.Heights ? stations : 0);
        if (Choice.Pickets)
            for (int i = 0; i < t->GetSurveyCount(); ++i)
                count += t->GetSurvey(i)->GetSurveyPointCount();
    }
    return count;
}

void WriteSheets(const ComPtr<IDispatch>& Excel, const ComPtr<IDispatch>& Workbook,
                 const std::vector<TFieldTraverse*>& Traverses, const TExportChoice& Choice)
{
    // The sheets are fixed by index: 1 coordinates, 2 levelling, 3 pickets.
    const auto sheet = [&](int32_t index) {
        return TXlsSheet(Excel, DispatchGet(Workbook.Get(), "WorkSheets", {index}).AsDispatch());
    };
    if (Choice.Coordinates) {
        TXlsSheet coordinates = sheet(1);
        int row = 2;
        for (TFieldTraverse* t : Traverses)
            row = WriteCoordinateBlock(coordinates, *t, row, XYReportColumns) + 2;
    }
    if (Choice.Heights) {
        TXlsSheet heights = sheet(2);
        int row = 2;
        for (TFieldTraverse* t : Traverses)
            row = WriteHeightBlock(heights, *t, row, HReportColumns) + 2;
    }
    if (Choice.Pickets) {
        TXlsSheet pickets = sheet(3);
        int row = 2;
        for (TFieldTraverse* t : Traverses) {
            for (int i = 0; i < t->GetSurveyCount(); ++i)
                row = WritePicketBlock(pickets, *t->GetSurvey(i), row, PickReportColumns);
            // The picket blocks of one traverse follow each other without a gap, and two rows
            // separate traverses.
            row += 2;
        }
        if (!Traverses.empty())
            pickets.SetName("Пикеты");
    }
}

// What ends the export also after an error: Excel's screen updating on
// again, the progress closed and its interruption setting restored.
class TExportCleanup {
public:
    explicit TExportCleanup(ComPtr<IDispatch> Excel)
        : FExcel(std::move(Excel)), FAbortEnabled(GetProgressAbortEnabled())
    {
    }
    // Screen updating comes first and is allowed to fail; EndProgress and the abort setting must
    // still run.
    ~TExportCleanup()
    {
        try {
            DispatchPut(FExcel.Get(), "ScreenUpdating", true);
        } catch (...) {
            // A refusal here must not hide how the export itself ended.
        }
        EndProgress();
        SetProgressAbortEnabled(FAbortEnabled);
    }

private:
    ComPtr<IDispatch> FExcel;
    bool FAbortEnabled;
};

} // namespace

bool ExportToExcel(TExchangeHost& Host)
{
    // The form is destroyed at the end of this scope, before Excel starts; WriteColumns stores the
    // chosen columns in the sets that the sheet writers read.
    TExportChoice choice;
    {
        const auto form = std::make_unique<TExportToXLSForm>(nullptr);
        if (form->ShowModal() != mrOk)
            return false;
        form->WriteColumns();
        choice = {form->CheckBox1->Checked(), form->CheckBox2->Checked(), form->CheckBox3->Checked(),
                  form->RadioPanel->ItemIndex() == 1};
    }

    const ComPtr<IDispatch> excel = ExcelApplication();
    // Where a workbook that no program opens is kept: beside the book.
    if (const std::string folder = BookFolder(Host.GetGeodesyBook()); !folder.empty())
        DispatchPut(excel.Get(), "DefaultFilePath", OleVariant::FromUtf8(folder));
    const ComPtr<IDispatch> workbook =
        DispatchCall(DispatchGet(excel.Get(), "WorkBooks").AsDispatch().Get(), "Add").AsDispatch();
    // Excel is shown at once, but screen updating stays off during writing; the cleanup turns it
    // back on.
    DispatchPut(excel.Get(), "Visible", true);
    DispatchPut(excel.Get(), "ScreenUpdating", false);

    TDependentsScope scope(Host.GetGeodesyBook());
    const std::vector<TFieldTraverse*> traverses = ChosenTraverses(Host, choice.AllTraverses);
    {
        // The cleanup is built before the abort setting changes, so it captures the setting from
        // before the export.
        TExportCleanup cleanup(excel);
        SetProgressAbortEnabled(true);
        BeginProgress(WorkCount(traverses, choice), "Экспорт в Excel...", 150);
        BringApplicationToFront();
        try {
            WriteSheets(excel, workbook, traverses, choice);
        } catch (const EProgressAbort&) {
            // An interrupted export leaves no half-written workbook behind:
            // Excel closes it without asking to save it.
            DispatchPut(workbook.Get(), "Saved", true);
            DispatchCall(workbook.Get(), "Close");
            throw;
        }
    }

    // The first sheet that was written is selected; nothing is selected when no sheet was chosen.
    const int32_t first = choice.Coordinates ? 1 : choice.Heights ? 2 : choice.Pickets ? 3 : 0;
    if (first > 0)
        DispatchCall(DispatchGet(workbook.Get(), "WorkSheets", {first}).AsDispatch().Get(), "Select");
    // A saved mark lets Excel close the workbook without a save prompt.
    DispatchPut(workbook.Get(), "Saved", true);
    return true;
}
