// Cutting text files into columns: the delimiter cutter, fixed widths and
// their fitting to the sample, column types, and the line reader.

#include "exchange/import_text_engine.h"

#include "foundation/progress.h"
#include "platform/text/ansi_codec.h"

#include "scratch_folder.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

using Fields = std::vector<std::string>;

// Resolves a name within the exchange folder of the test data.
std::string DataFile(const std::string& Name)
{
    return TestDataPath("exchange/" + Name);
}

// Lists every column's width in order, so a whole layout is checked by one comparison.
std::vector<int> Widths(const TImportTextEngine& e)
{
    std::vector<int> widths;
    for (int c = 0; c < e.GetColCount(); ++c)
        widths.push_back(e.GetColWidth(c));
    return widths;
}

// Counts the outermost progress operations begun and ended.
class ProgressWatch {
public:
    // Swaps in counting hooks for the watch's lifetime. The destructor puts the saved ones back,
    // which matters because the lambdas capture this and must not outlive the watch.
    ProgressWatch() : saved_(ProgressHooks())
    {
        ProgressHooks().OnBegin = [this](int32_t Max, const std::string& Caption, bool) {
            ++Begun;
            LastMax = Max;
            LastCaption = Caption;
        };
        ProgressHooks().OnEnd = [this] { ++Ended; };
    }
    ~ProgressWatch() { ProgressHooks() = saved_; }
    int Begun = 0;
    int Ended = 0;
    // -1 until a progress operation begins.
    int LastMax = -1;
    std::string LastCaption;

private:
    TProgressHooks saved_;
};

struct CutCase {
    const char* Line;  // UTF-8; cut as its windows-1251 bytes
    bool Blanks, Tabs, Semicolons, Commas;
    // An empty text leaves the other-delimiter box unchecked.
    const char* Other;
    Fields Expected;
};

TEST(ImportTextCutter, CutsByTheCheckedDelimiters)
{
    // Runs of delimiters give no empty fields, so "a;;b;" gives a and b. Quotes are not special,
    // so "\"a;b\"" splits inside them. A blank stays inside a field while blanks are no delimiter,
    // as "2 3" shows.
    const CutCase cases[] = {
        {"a;;b;", false, false, true, false, "", {"a", "b"}},
        {"1 2\t3", true, true, false, false, "", {"1", "2", "3"}},
        {"\"a;b\"", false, false, true, false, "", {"\"a", "b\""}},
        {"1|2 3", false, false, false, false, "|", {"1", "2 3"}},
        {"  1,2 ,, 3  ", true, false, false, true, "", {"1", "2", "3"}},
        {"ст1жX жY", true, false, false, false, "ж", {"ст1", "X", "Y"}},
        {";;;", false, false, true, false, "", {}},
        // Fields longer than eight bytes, passed over a word at a time up to
        // a delimiter, a blank or a Cyrillic letter.
        {"123456789012.345 98765432101234567,x", true, false, false, true, "",
         {"123456789012.345", "98765432101234567", "x"}},
        {"ABCDEFGHIJKLMNOP|QRSTUVWXYZ0123456 7", false, false, false, false, "|",
         {"ABCDEFGHIJKLMNOP", "QRSTUVWXYZ0123456 7"}},
        {"Пикет_номер_12345678;станция№1234567", false, false, true, false, "",
         {"Пикет_номер_12345678", "станция№1234567"}},
        {"abcdefgh\x01ijklmnop ", true, false, false, false, "", {"abcdefgh\x01ijklmnop"}},
        // The last bytes of a line, read as the line's last word shifted.
        {"P12 5000.731", true, false, false, false, "", {"P12", "5000.731"}},
        {"ab;cdefghiЖ;", false, false, true, false, "", {"ab", "cdefghiЖ"}},
        {"x1234567;yЖz", false, false, true, false, "Ж", {"x1234567", "y", "z"}},
    };
    for (const CutCase& c : cases) {
        TImportTextEngine e("");
        e.CheckDelimiter(' ', c.Blanks);
        e.CheckDelimiter('\t', c.Tabs);
        e.CheckDelimiter(';', c.Semicolons);
        e.CheckDelimiter(',', c.Commas);
        e.SetOtherText(c.Other);
        e.CheckOther(*c.Other != 0);
        Fields fields;
        // In windows-1251 each Cyrillic letter is one byte, so "ж" and "Ж" can serve as
        // one-character delimiters.
        e.CutByDelimiters(Utf8ToAnsi(c.Line), fields);
        EXPECT_EQ(fields, c.Expected) << c.Line;
    }
}

TEST(ImportTextCutter, LineEndsStayDelimitersAndTheOtherNeedsItsBox)
{
    // Line ends stay delimiters even when unchecked. The other delimiter counts only while its box
    // is checked and its text is not empty; then its first character is taken, '|' from "|x".
    TImportTextEngine e("");
    e.CheckDelimiter('\n', false);
    e.CheckDelimiter('\r', false);
    EXPECT_TRUE(e.HasDelimiter('\n'));
    EXPECT_TRUE(e.HasDelimiter('\r'));
    e.SetOtherText("|x");
    EXPECT_EQ(e.OtherDelimiter(), 0);
    e.CheckOther(true);
    EXPECT_EQ(e.OtherDelimiter(), '|');
    e.SetOtherText("");
    EXPECT_EQ(e.OtherDelimiter(), 0);
}

class ImportTextSample : public ScratchFolderTest {
protected:
    std::string Write(const std::string& Name, const std::string& Bytes)
    {
        const std::string path = Path(Name);
        std::ofstream(path, std::ios::binary) << Bytes;
        return path;
    }
};

TEST_F(ImportTextSample, FixedWidthsFitTheLongestLine)
{
    TImportTextEngine e(Write("fixed.txt", "12345678901234\nabc\n"));
    e.SetColCount(2);
    e.RefitFixedWidths(false);
    // The longest sample line has 14 characters, shared by the two columns as 5 and 9.
    EXPECT_EQ(Widths(e), (std::vector<int>{5, 9}));
    Fields fields;
    e.CutFixedWidth("abc", fields);
    EXPECT_EQ(fields, (Fields{"abc", ""}));
    // The first five bytes "12\x0145" come back as "12 45", with the control byte shown as a
    // blank. The next nine, " x  90123", lose their leading blank, and "45678" past the last
    // column is dropped.
    e.CutFixedWidth("12\x01" "45 x  9012345678", fields);
    EXPECT_EQ(fields, (Fields{"12 45", "x  90123"}));
    // Row 0 past its first five characters is "678901234"; "abc" has nothing there.
    EXPECT_EQ(e.FixedWidthSampleText(0, 1), "678901234");
    EXPECT_EQ(e.FixedWidthSampleText(1, 1), "");

    struct Step {
        const char* What;
        std::function<void()> Do;
        std::vector<int> Expected;
    };
    // The steps act in order on one engine, so each layout follows from the one before. The widths
    // always add up to the 14 characters of the longest line, as 5 + 4 + 5 and 3 + 11 show.
    const Step steps[] = {
        {"narrowing the last column extends", [&] { EXPECT_EQ(e.ChangeColumnWidth(1, 4), 4); }, {5, 4, 5}},
        {"deleting the last stretches", [&] { e.DeleteLastColumn(); }, {5, 9}},
        {"adding splits the last (9 = 4 + 5)", [&] { EXPECT_EQ(e.AddColumnSplit(), 2); }, {5, 4, 5}},
        {"a column past the end is dropped",
         [&] {
             // From 5, 4, 5, a first column of 10 plus the second's 4 already reaches the line's
             // end, so the third has nothing left.
             e.ChangeColumnWidth(0, 10);
         },
         {10, 4}},
        {"a first column narrowed does not extend", [&] { e.ChangeColumnWidth(0, 3); }, {3, 11}},
        {"a column past the end is cut", [&] { EXPECT_EQ(e.ChangeColumnWidth(0, 20), 14); }, {14}},
    };
    for (const Step& s : steps) {
        s.Do();
        EXPECT_EQ(Widths(e), s.Expected) << s.What;
    }
}

TEST_F(ImportTextSample, FittingStartsWithAColumnAndFollowsTheFirstLine)
{
    TImportTextEngine e(Write("fixed.txt", "12345678901234\nabc\n"));
    EXPECT_EQ(e.GetColCount(), 0);
    e.RefitFixedWidths(false);
    // With no columns, fitting makes one as wide as the longest line, 14; two sample lines give
    // three preview rows.
    EXPECT_EQ(Widths(e), std::vector<int>{14});
    EXPECT_EQ(e.GetPreviewRowCount(), 3);
    e.SetFirstLine(2);
    e.RefitFixedWidths(false);
    EXPECT_EQ(Widths(e), std::vector<int>{3});
    EXPECT_EQ(e.GetPreviewRowCount(), 2);
    // The first data line stays within the sample.
    e.SetFirstLine(7);
    // 7 falls to 2, the sample's line count, and -3 rises to 1.
    EXPECT_EQ(e.GetFirstLine(), 2);
    e.SetFirstLine(-3);
    EXPECT_EQ(e.GetFirstLine(), 1);
}

TEST_F(ImportTextSample, DelimitedSampleAndPreviewCells)
{
    TImportTextEngine e(Write("cut.txt", "N X Y\n1 2 3\n4 5\n"));
    e.SetFirstLine(2);
    e.CutSampleByDelimiters();
    EXPECT_EQ(e.GetColCount(), 3);
    EXPECT_EQ(e.GetPreviewRowCount(), 3);
    // DelimitedCell takes the data row, then the column: row 1 is "4 5", whose second field is "5"
    // and which has no third.
    EXPECT_EQ(e.DelimitedCell(1, 1), "5");
    EXPECT_EQ(e.DelimitedCell(1, 2), "");
    e.BuildPreviewCells();
    // GetPreviewCell takes the column first; row 0 holds no sample text, so data starts at row 1.
    EXPECT_EQ(e.GetPreviewCell(0, 1), "1");
    EXPECT_EQ(e.GetPreviewCell(2, 1), "3");
    EXPECT_EQ(e.GetPreviewCell(2, 2), "");
    EXPECT_EQ(e.GetPreviewCell(0, 0), "");

    // Fixed widths cut the same rows; the cells are trimmed.
    e.DataType = 0;
    e.SetColCount(2);
    e.SetColWidth(0, 2);
    e.RefitFixedWidths(false);
    e.BuildPreviewCells();
    // With column 0 two characters wide, "4 5" is cut into "4 " and " 5", and trimming leaves "4"
    // and "5".
    EXPECT_EQ(e.GetPreviewCell(0, 2), "4");
    EXPECT_EQ(e.GetPreviewCell(1, 2), "5");
    e.ClearPreviewCells();
    EXPECT_EQ(e.GetPreviewCell(1, 2), "");
}

TEST(ImportTextColumns, ATypeStaysOnOneColumn)
{
    TImportTextEngine e("");
    // Each call adds a column and returns the type's index, counted from 1. Passing true also
    // gives the new column that type, as column 1 shows, while column 0 stays untyped.
    EXPECT_EQ(e.AddColumnType("Номер", false), 1);
    EXPECT_EQ(e.AddColumnType("X", true), 2);
    EXPECT_EQ(e.GetColCount(), 2);
    EXPECT_EQ(e.GetColType(0), 0);
    EXPECT_EQ(e.GetColType(1), 2);
    EXPECT_EQ(e.GetColWidth(1), 5);
    e.SetColCount(3);
    // Column 1 loses type 2 when column 2 takes it.
    e.SetColType(2, 2);
    EXPECT_EQ(e.GetColType(1), 0);
    EXPECT_EQ(e.GetColType(2), 2);
    // Indices 3 and -1 lie outside the three columns and change nothing.
    e.SetColType(3, 1);
    e.SetColType(-1, 1);
    EXPECT_EQ(e.GetColType(0), 0);
    e.SetColCount(-4);
    EXPECT_EQ(e.GetColCount(), 0);
    // Caption 0 belongs to the unset type.
    EXPECT_EQ(e.TypeCaptions().front(), "Не задан");
}

TEST(ImportTextReader, BlankAndIndentedLinesAreSkipped)
{
    TImportTextEngine e(DataFile("indented.txt"));
    ASSERT_EQ(e.SampleLineCount(), 3);
    EXPECT_EQ(e.SampleLine(0), "header line");
    EXPECT_EQ(e.SampleLine(2), "2\t101.5 201.25");
    for (const char* type : {"Номер", "X", "Y"})
        e.AddColumnType(type, true);
    e.SetFirstLine(2);
    ProgressWatch progress;
    // Opening returns the file's line count, 3, and already reads the first data line. The
    // progress caption counts the total less the first line, 3 - 2 = 1.
    EXPECT_EQ(e.OpenImportFile(), 3);
    EXPECT_EQ(progress.LastMax, 3);
    EXPECT_EQ(progress.LastCaption, "Импорт 1 строк...");
    // GetFieldText takes a type's index, not a column: 1 is "Номер", 3 is "Y", and 0, the unset
    // type, gives an empty text.
    EXPECT_EQ(e.GetFieldText(1), "1");
    EXPECT_EQ(e.GetFieldText(3), "200.25");
    EXPECT_EQ(e.GetFieldText(0), "");
    EXPECT_FALSE(e.ImportEof());
    e.ReadNextLine();
    EXPECT_EQ(e.GetFieldText(2), "101.5");
    // Eof turns true once the last line has been read, not after a failed read.
    EXPECT_TRUE(e.ImportEof());
    e.CloseImportFile();
    EXPECT_EQ(progress.Ended, 1);
    EXPECT_TRUE(e.ImportEof());

    // Fixed widths count from the first visible character.
    e.DataType = 0;
    e.SetColWidth(0, 1);
    e.SetColWidth(1, 8);
    e.SetColWidth(2, 8);
    e.OpenImportFile();
    EXPECT_EQ(e.GetCurrentFields(), (Fields{"1", "100.5", "200.25"}));
    e.CloseImportFile();
}

TEST(ImportTextReader, TheOnlyDataLineComesFromOpening)
{
    TImportTextEngine e(DataFile("one_line.txt"));
    e.CheckDelimiter(';', true);
    e.AddColumnType("A", true);
    EXPECT_EQ(e.OpenImportFile(), 1);
    EXPECT_EQ(e.GetFieldText(1), "1");
    EXPECT_TRUE(e.ImportEof());
    e.CloseImportFile();
}

// The same lines written in UTF-8, in UTF-8 after the byte-order mark and
// in windows-1251 give the same names, in the sample, delimited and in
// fixed widths (counted in characters), and through the reader. A Cyrillic
// other delimiter cuts in each of them.
TEST_F(ImportTextSample, UTF8AndWindows1251FilesGiveTheSameNames)
{
    // "Rp-длинное_имя 1 2 3" holds 20 characters, 14 of the name and 6 of " 1 2 3"; the length
    // checked below counts characters, not bytes.
    const std::string text = "ПТ1 6105412.34 7412600.99 90°00'00\"\r\nRp-длинное_имя 1 2 3\r\n";
    const struct {
        const char* Kind;
        std::string Bytes;
        bool Utf8;
    } files[] = {
        {"UTF-8", text, true},
        {"UTF-8 with the byte-order mark", "\xEF\xBB\xBF" + text, true},
        {"windows-1251", Utf8ToAnsi(text), false},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.Kind);
        std::ofstream(Path("names.txt"), std::ios::binary) << file.Bytes;
        TImportTextEngine e(Path("names.txt"));
        EXPECT_EQ(e.ReadsUtf8(), file.Utf8);
        ASSERT_EQ(e.SampleLineCount(), 2);
        EXPECT_EQ(e.SampleLine(0), "ПТ1 6105412.34 7412600.99 90°00'00\"");
        EXPECT_EQ(e.SampleLineLength(1), 20);
        for (const char* type : {"Номер", "X", "Y", "Дир. угол"})
            e.AddColumnType(type, true);
        e.CutSampleByDelimiters();
        EXPECT_EQ(e.DelimitedCell(0, 0), "ПТ1");
        EXPECT_EQ(e.DelimitedCell(0, 3), "90°00'00\"");
        EXPECT_EQ(e.DelimitedCell(1, 0), "Rp-длинное_имя");
        e.OpenImportFile();
        EXPECT_EQ(e.GetFieldText(1), "ПТ1");
        EXPECT_EQ(e.GetFieldText(4), "90°00'00\"");
        e.ReadNextLine();
        EXPECT_EQ(e.GetFieldText(1), "Rp-длинное_имя");
        e.CloseImportFile();

        // Fixed widths of 3, 11 and 15 characters.
        e.DataType = 0;
        e.SetColCount(3);
        e.SetColWidth(0, 3);
        e.SetColWidth(1, 11);
        e.SetColWidth(2, 15);
        // The widths give "ПТ1" (3), " 6105412.34" (11) and " 7412600.99 90°" (15), with the
        // degree sign counted as one character.
        EXPECT_EQ(e.FixedWidthSampleText(0, 0), "ПТ1");
        EXPECT_EQ(e.FixedWidthSampleText(0, 1), " 6105412.34");
        EXPECT_EQ(e.FixedWidthSampleText(0, 2), " 7412600.99 90°");
        e.OpenImportFile();
        EXPECT_EQ(e.GetCurrentFields(), (Fields{"ПТ1", "6105412.34", "7412600.99 90°"}));
        e.CloseImportFile();

        // "д" as the other delimiter, blanks not.
        e.DataType = 1;
        e.CheckDelimiter(' ', false);
        e.SetOtherText("д");
        e.CheckOther(true);
        e.CutSampleByDelimiters();
        // Cut at "д", the second line gives "Rp-" and the rest after the letter, blanks kept
        // inside.
        EXPECT_EQ(e.DelimitedCell(1, 0), "Rp-");
        EXPECT_EQ(e.DelimitedCell(1, 1), "линное_имя 1 2 3");
    }
}

TEST_F(ImportTextSample, AThousandLinesPreviewThreeHundredImportAll)
{
    std::string text;
    for (int i = 1; i <= 1000; ++i)
        text += std::to_string(i) + " " + std::to_string(2 * i) + "\r\n";
    TImportTextEngine e(Write("long.txt", text));
    // Only the first 300 of 1000 lines go into the sample, and the first data line is held within
    // them.
    EXPECT_EQ(e.SampleLineCount(), 300);
    e.SetFirstLine(1000);
    EXPECT_EQ(e.GetFirstLine(), 300);
    e.SetFirstLine(3);
    e.AddColumnType("N", true);
    e.AddColumnType("V", true);
    ProgressWatch progress;
    // Opening counts all 1000 lines; the caption shows 1000 - 3 = 997.
    ASSERT_EQ(e.OpenImportFile(), 1000);
    EXPECT_EQ(progress.LastCaption, "Импорт 997 строк...");
    // Opening already delivered the first data row, so the count starts at 1 and rows 3 to 1000
    // make 998.
    int rows = 1;
    long sum = std::stol(e.GetFieldText(2));
    while (!e.ImportEof()) {
        e.ReadNextLine();
        sum += std::stol(e.GetFieldText(2));
        ++rows;
    }
    e.CloseImportFile();
    EXPECT_EQ(rows, 998);
    // 2 * (3 + ... + 1000)
    EXPECT_EQ(sum, 2 * (500500 - 3));
}

TEST_F(ImportTextSample, OpeningFailsWithItsThreeMessagesAndReadingNeedsAnOpenFile)
{
    // Returns the message of the exception opening throws, or "no error" when it throws none.
    const auto message = [](TImportTextEngine& e) {
        try {
            e.OpenImportFile();
        } catch (const Exception& error) {
            return error.Message;
        }
        return std::string("no error");
    };
    TImportTextEngine unnamed("");
    EXPECT_EQ(message(unnamed), "Файл для импорта не задан");
    TImportTextEngine missing(Path("missing.txt"));
    EXPECT_EQ(message(missing), "Файл для импорта " + Path("missing.txt") + " не найден");

    // A socket exists but cannot be opened as a file.
    const std::string socketPath = Path("socket");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // address{} zeroed the buffer, and copying at most its size less one keeps the path's
    // terminating zero.
    socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    TImportTextEngine closed(socketPath);
    EXPECT_EQ(message(closed), "Файл для импорта " + socketPath + " не удалось открыть");
    ::close(fd);

    try {
        // The failed open left no file open, so reading throws.
        closed.ReadNextLine();
        ADD_FAILURE();
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message, "Файл не открыт");
    }
}

TEST_F(ImportTextSample, AFirstLinePastTheEndDeliversNothing)
{
    const std::string path = Write("short.txt", "1\n2\n3\n4\n5\n");
    TImportTextEngine e(path);
    e.AddColumnType("N", true);
    e.SetFirstLine(5);
    Write("short.txt", "1\n2\n3\n");
    ProgressWatch progress;
    // Nothing is delivered: no line count, no fields, and Eof at once. Closing still ends the
    // progress that opening began.
    EXPECT_EQ(e.OpenImportFile(), 0);
    EXPECT_EQ(e.GetFieldText(1), "");
    EXPECT_TRUE(e.ImportEof());
    e.CloseImportFile();
    EXPECT_EQ(progress.Ended, 1);
}

TEST_F(ImportTextSample, ProgressEndsWhenProcessingFailsAndOpeningRestarts)
{
    TImportTextEngine e(Write("rows.txt", "1\n2\n3\n"));
    e.AddColumnType("N", true);
    ProgressWatch progress;
    try {
        e.OpenImportFile();
        e.ReadNextLine();
        e.OpenImportFile();  // restarts the reader at the first data line
        EXPECT_EQ(e.GetFieldText(1), "1");
        throw Exception("failed");
    } catch (const Exception&) {
        e.CloseImportFile();
    }
    // The second open ends the first progress operation before beginning its own, so two have
    // begun and two ended after a single close. The close after the catch ends nothing more.
    EXPECT_EQ(progress.Begun, 2);
    EXPECT_EQ(progress.Ended, 2);
    e.CloseImportFile();
    EXPECT_EQ(progress.Ended, 2);
}

} // namespace
