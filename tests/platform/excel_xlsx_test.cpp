// The workbook the Excel stand-in writes when a visible application is let
// go, read back with openpyxl and unzip, independently of libxlsxwriter.

#include "platform/com/class_factory.h"
#include "platform/com/dispatch_client.h"
#include "platform/excel/excel_application.h"
#include "platform/excel/excel_constants.h"
#include "platform/system/show_document.h"
#include "platform/files/temp_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "command_output.h"
#include "excel_dispatch.h"
#include "scratch_folder.h"
#include "scripted_responder.h"
#include "test_folders.h"

namespace {

class ExcelXlsx : public ScratchTmpDirTest {
protected:
    void SetUp() override
    {
        // The scratch temp folder is set up first. The show-document hook is then replaced so a
        // shown workbook is recorded by its path instead of opened; returning true reports the
        // show as done.
        ScratchTmpDirTest::SetUp();
        RegisterExcelApplication();
        PreviousHook = SetShowDocumentHook([this](const std::string& name) {
            Shown.push_back(name);
            return true;
        });
        App = CreateOleObject("Excel.Application");
        Book = DispatchCall(Get(App.Get(), "Workbooks").Get(), "Add").AsDispatch();
        Sheet = Get(Book.Get(), "Worksheets", {int32_t(1)});
    }
    void TearDown() override
    {
        // Dropping the references before restoring the hook lets any write on release still reach
        // this test's hook.
        Sheet = Book = App = nullptr;
        SetShowDocumentHook(PreviousHook);
        ScratchTmpDirTest::TearDown();
    }

    ComPtr<IDispatch> Cell(int32_t row, int32_t column) { return Get(Sheet.Get(), "Cells", {row, column}); }
    ComPtr<IDispatch> Range(int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        return Get(Sheet.Get(), "Range", {OleVariant(Cell(top, left)), OleVariant(Cell(bottom, right))});
    }
    void Put(const ComPtr<IDispatch>& object, std::string_view name, const OleVariant& value)
    {
        DispatchPut(object.Get(), name, value);
    }
    void BoldCharacters(int32_t row, int32_t column, int32_t start, int32_t length)
    {
        const ComPtr<IDispatch> chars = Get(Cell(row, column).Get(), "Characters", {start, length});
        Put(Get(chars.Get(), "Font"), "Bold", true);
    }
    // Lets go of the application; the path of the workbook it showed.
    std::string Release()
    {
        // Releasing every reference is what makes a visible application write and show its
        // workbook. The last shown path is returned, or an empty string when nothing was shown.
        Sheet = Book = App = nullptr;
        return Shown.empty() ? std::string() : Shown.back();
    }

    TShowDocumentHook PreviousHook;
    std::vector<std::string> Shown;
    ComPtr<IDispatch> App, Book, Sheet;
};

// What read_xlsx.py prints for File, one fact a line; empty when openpyxl
// is missing.
std::vector<std::string> ReadBack(const std::string& file)
{
    const std::string script = TestDataPath("excel/read_xlsx.py");
    // The output is split on '\n', and any text after the last newline is dropped, so each fact
    // must end with a newline.
    const std::string text = CommandOutput("/usr/bin/python3 '" + script + "' '" + file + "'");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

bool HaveTools()
{
    // Both tools are needed: openpyxl reads the workbook facts and unzip reads the raw shared
    // strings.
    return std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0
        && std::system("command -v unzip >/dev/null") == 0;
}

TEST_F(ExcelXlsx, TheWrittenWorkbookHoldsValuesFormatsMergesAndSheetSettings)
{
    if (!HaveTools())
        GTEST_SKIP() << "python3 with openpyxl and unzip are needed to read the workbook back";
    // The bold runs start at character 6 of the first text and at character 11 of the second, so
    // each shared string holds a plain run followed by a bold one.
    Put(Sheet, "Name", OleVariant(u"Ход (координаты)"));
    Put(Cell(2, 1), "Value", OleVariant(u"Ход: Главный"));
    BoldCharacters(2, 1, 6, 255);
    Put(Cell(2, 4), "Value", OleVariant(u"Тип хода: Замкнутый"));
    BoldCharacters(2, 4, 11, 9);
    Put(Range(2, 4, 2, 5), "HorizontalAlignment", xlCenter);
    DispatchCall(Range(2, 4, 2, 5).Get(), "Merge");

    Put(Cell(4, 1), "Value", OleVariant(u"№ станции"));
    Put(Cell(4, 2), "Value", OleVariant(u"Координаты, м"));
    Put(Cell(5, 2), "Value", OleVariant(u"X"));
    Put(Cell(5, 3), "Value", OleVariant(u"Y"));
    ComPtr<IDispatch> header = Range(4, 1, 5, 3);
    Put(header, "HorizontalAlignment", xlCenter);
    Put(header, "VerticalAlignment", xlCenter);
    Put(header, "WrapText", true);
    Put(Get(header.Get(), "Interior"), "ColorIndex", int32_t(34));
    DispatchCall(Range(4, 1, 5, 1).Get(), "Merge");
    DispatchCall(Range(4, 2, 4, 3).Get(), "Merge");

    Put(Cell(6, 1), "Value", OleVariant(u"'1"));
    Put(Cell(6, 2), "Value", OleVariant(u"'Σβ = √ Δ"));
    Put(Cell(6, 3), "Value", 12.5);
    ComPtr<IDispatch> frame = Range(4, 1, 6, 3);
    // Every border index from xlEdgeLeft through xlInsideHorizontal is set on A4:C6, so each cell
    // of that block expects border=LTBR.
    for (int32_t index = xlEdgeLeft; index <= xlInsideHorizontal; ++index)
        Put(Get(frame.Get(), "Borders", {index}), "LineStyle", xlContinuous);
    Put(Range(6, 1, 6, 3), "HorizontalAlignment", xlRight);

    // Freezing with column 2 selected is expected to read back as a freeze at B1. Selecting A1
    // afterwards must not move it.
    DispatchCall(Sheet.Get(), "Select");
    Put(Get(App.Get(), "ActiveWindow"), "FreezePanes", false);
    DispatchCall(Get(Sheet.Get(), "Columns", {int32_t(2)}).Get(), "Select");
    Put(Get(App.Get(), "ActiveWindow"), "FreezePanes", true);
    DispatchCall(Cell(1, 1).Get(), "Select");
    Put(Get(Sheet.Get(), "PageSetup"), "Orientation", xlLandscape);
    Put(App, "Visible", true);

    // The local references are dropped too, since any one still held would keep the application
    // alive past Release.
    header = frame = nullptr;
    const std::string file = Release();
    // Exactly one show means the workbook was written and shown once.
    ASSERT_EQ(Shown.size(), 1u);
    const std::vector<std::string> lines = ReadBack(file);
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // Each expected line is a kind, a sheet number and its facts, as the script prints them.
    // Spaces inside cell text appear as ␣, and FFCCFFFF is the fill written for colour index 34.
    for (const char* expected : {
             "sheet 1 Ход (координаты) active",
             "sheet 2 Лист2 ",
             "sheet 3 Лист3 ",
             "landscape 1",
             "freeze 1 B1",
             "merged 1 A4:A5",
             "merged 1 B4:C4",
             "merged 1 D2:E2",
             "cell 1 A2 s Ход:␣Главный",
             "cell 1 D2 s Тип␣хода:␣Замкнутый h=center",
             "cell 1 A4 s №␣станции fill=FFCCFFFF border=LTBR h=center v=center wrap",
             "cell 1 B4 s Координаты,␣м fill=FFCCFFFF border=LTBR h=center v=center wrap",
             "cell 1 B5 s X fill=FFCCFFFF border=LTBR h=center v=center wrap",
             "cell 1 A6 s 1 border=LTBR h=right",
             "cell 1 B6 s Σβ␣=␣√␣Δ border=LTBR h=right",
             "cell 1 C6 n 12.5 border=LTBR h=right",
         })
        EXPECT_TRUE(has(expected)) << "missing: " << expected;
    // Only the first sheet carries the landscape orientation and the freeze.
    EXPECT_FALSE(has("landscape 2"));
    EXPECT_FALSE(has("freeze 2 B1"));

    // The bold runs of rich text, which openpyxl does not keep.
    const std::string strings = CommandOutput("unzip -p '" + file + "' xl/sharedStrings.xml");
    // Because openpyxl does not keep rich-text runs, the raw XML is searched instead: first a
    // plain run with its trailing space preserved, then a bold run.
    EXPECT_NE(strings.find("<r><t xml:space=\"preserve\">Ход: </t></r><r><rPr><b/>"), std::string::npos) << strings;
    EXPECT_NE(strings.find("<t>Главный</t></r>"), std::string::npos) << strings;
    EXPECT_NE(strings.find("<r><t xml:space=\"preserve\">Тип хода: </t></r><r><rPr><b/>"), std::string::npos);
    EXPECT_NE(strings.find("<t>Замкнутый</t></r>"), std::string::npos);
}

TEST_F(ExcelXlsx, AnInvisibleApplicationWritesNothing)
{
    Put(Cell(1, 1), "Value", 1.0);
    Release();
    EXPECT_TRUE(Shown.empty());
    // Without Visible nothing is written, nothing is shown, and the private temp folder stays
    // empty.
    EXPECT_TRUE(std::filesystem::is_empty(PrivateTempFolder()));
}

TEST_F(ExcelXlsx, AVisibleApplicationShowsAPrivateFile)
{
    Put(Cell(1, 1), "Value", 1.0);
    Put(App, "Visible", true);
    const std::string file = Release();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(PrivateTempFolder()));
    EXPECT_EQ(std::filesystem::path(file).extension(), ".xlsx");
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // No permission bits for group or others may be set on the written file.
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_GT(st.st_size, 0);
}

TEST_F(ExcelXlsx, AFailedWriteIsShownAndLeavesNoFile)
{
    // Longer than a cell may hold.
    Put(Cell(1, 1), "Value", OleVariant(std::u16string(ExcelMaxCellText + 1, u'x')));
    Put(App, "Visible", true);
    // The responder is created before Release so it catches the error dialog raised during the
    // release.
    TScriptedResponder responder;
    Release();
    EXPECT_TRUE(Shown.empty());
    ASSERT_EQ(responder.Requests.size(), 1u);
    EXPECT_EQ(responder.Requests[0].DialogType, mtError);
    EXPECT_NE(responder.Requests[0].Text.find("Не удалось записать книгу Excel"), std::string::npos);
    // The message must name the cell limit, written with a thousands separator.
    EXPECT_NE(responder.Requests[0].Text.find("32,767"), std::string::npos) << responder.Requests[0].Text;
    EXPECT_TRUE(std::filesystem::is_empty(PrivateTempFolder()));
}

} // namespace
