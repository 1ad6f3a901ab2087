// Lines of a windows-1251 text file, whatever ends them.

#include "platform/files/ansi_text_file.h"
#include "platform/files/stream_errors.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class AnsiTextFile : public ScratchFolderTest {
protected:
    std::vector<std::string> Lines(const std::string& Bytes)
    {
        const std::string name = Path("lines.txt");
        std::ofstream(name, std::ios::binary) << Bytes;
        TAnsiTextFile file(name);
        file.Reset();
        std::vector<std::string> lines;
        std::string line;
        while (file.ReadLine(line))
            lines.push_back(line);
        file.Close();
        return lines;
    }
};

TEST_F(AnsiTextFile, LinesEndAtCrLfOrCrLf)
{
    using L = std::vector<std::string>;
    EXPECT_EQ(Lines("a\r\nb\nc\rd"), (L{"a", "b", "c", "d"}));
    EXPECT_EQ(Lines("a\r\n\r\n\n\rb\r"), (L{"a", "", "", "", "b"}));
    EXPECT_EQ(Lines(""), L{});
    EXPECT_EQ(Lines("\xc0\xe1\r\n"), L{"\xc0\xe1"});
    // A line longer than the reading buffer.
    const std::string longLine(200000, 'x');
    EXPECT_EQ(Lines(longLine + "\r\n" + longLine), (L{longLine, longLine}));
}

TEST_F(AnsiTextFile, NonBlankLinesSkipBlankLinesAndIndentation)
{
    const std::string name = Path("blank.txt");
    const std::string bytes("\r\n  \t a b \r\n\r\n\x01\x00\tc\rd\n\n \t\r\n", 26);
    std::ofstream(name, std::ios::binary) << bytes;
    TAnsiTextFile file(name);
    file.Reset();
    EXPECT_EQ(file.LineNumber(), 0);
    std::vector<std::string> lines;
    std::vector<int64_t> numbers;
    std::string line;
    while (!file.SeekEof()) {
        ASSERT_TRUE(file.ReadNonBlankLine(line));
        lines.push_back(line);
        numbers.push_back(file.LineNumber());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a b ", "c", "d"}));
    // Lines 1 and 3 are empty (CR LF each), "c" ends at a lone CR on line 4.
    EXPECT_EQ(numbers, (std::vector<int64_t>{2, 4, 5}));
    EXPECT_FALSE(file.ReadNonBlankLine(line));
    EXPECT_EQ(line, "");
    file.Close();
    EXPECT_TRUE(file.SeekEof());
    EXPECT_THROW(file.ReadNonBlankLine(line), EStreamError);
}

// The count is the number of lines the non-blank reading delivers, over
// texts whose lines and blank runs fall on and across the eight-byte steps
// and the reading buffer's end.
TEST_F(AnsiTextFile, NonBlankLinesAreCounted)
{
    const auto delivered = [](TAnsiTextFile& file) {
        int64_t lines = 0;
        std::string line;
        while (!file.SeekEof() && file.ReadNonBlankLine(line))
            ++lines;
        return lines;
    };
    std::string wide;
    for (int i = 0; i < 9000; ++i)
        wide += i % 3 == 0 ? std::string(i % 23, ' ') + "\r\n" : "P" + std::to_string(i) + " 12.5\t\xc0\r\n";
    const struct {
        std::string Bytes;
        int64_t Lines;
    } cases[] = {
        {"", 0},
        {"abc", 1},
        {"\r\n\r\n\n\r", 0},
        {std::string("\r\n  \t a b \r\n\r\n\x01\x00\tc\rd\n\n \t\r\n", 26), 3},
        {"                    \r\n                x", 1},
        {"\xa1 \r\n        \r\n\xc0", 2},
        {"12345678\r\n1234567\n123456789\r", 3},
        {wide, 6000},
    };
    for (const auto& c : cases) {
        const std::string name = Path("count.txt");
        std::ofstream(name, std::ios::binary | std::ios::trunc) << c.Bytes;
        TAnsiTextFile file(name);
        file.Reset();
        EXPECT_EQ(delivered(file), c.Lines) << c.Bytes.substr(0, 40);
        file.Reset();
        EXPECT_EQ(file.CountNonBlankLines(), c.Lines) << c.Bytes.substr(0, 40);
        EXPECT_TRUE(file.SeekEof());
    }
    TAnsiTextFile closed(Path("count.txt"));
    EXPECT_THROW(closed.CountNonBlankLines(), EStreamError);
}

// Line numbers count every line end once, a CR LF pair split by the
// reading buffer's end too.
TEST_F(AnsiTextFile, LineNumbersCountBlankLines)
{
    const std::string name = Path("numbers.txt");
    const std::string first(64 * 1024 - 1, 'x');  // its CR ends the first buffer
    std::ofstream(name, std::ios::binary) << first << "\r\n\n\r\ny\r\n\r\r\nz";
    TAnsiTextFile file(name);
    file.Reset();
    std::vector<int64_t> numbers;
    std::string line;
    while (!file.SeekEof() && file.ReadNonBlankLine(line))
        numbers.push_back(file.LineNumber());
    // x on 1; 2 and 3 empty; y on 4; 5 and 6 empty; z on 7.
    EXPECT_EQ(numbers, (std::vector<int64_t>{1, 4, 7}));
    file.Reset();
    for (int expected = 1; file.ReadLine(line); ++expected)
        EXPECT_EQ(file.LineNumber(), expected);
    EXPECT_EQ(file.LineNumber(), 7);
}

TEST_F(AnsiTextFile, AMissingFileCannotBeOpened)
{
    TAnsiTextFile file(Path("missing.txt"));
    EXPECT_THROW(file.Reset(), EFOpenError);
    std::string line;
    EXPECT_THROW(file.ReadLine(line), EStreamError);
}

} // namespace

namespace {

// Which files are UTF-8 text: the byte-order mark, or well-formed UTF-8
// that is not ASCII alone; a character split over the reader's 64 KiB
// pieces still counts as well-formed. The byte-order mark is no text of
// the first line.
TEST_F(AnsiTextFile, UTF8FilesAreKnownByTheirBytes)
{
    const struct {
        const char* Kind;
        std::string Bytes;
        bool Utf8;
    } cases[] = {
        {"ASCII", "1 100.5 200.25\r\n", false},
        {"Cyrillic in UTF-8", "\xD0\x9F\xD0\xA2" "1 100\r\n", true},
        {"Cyrillic in windows-1251", "\xCF\xD2" "1 100\r\n", false},
        {"the byte-order mark before ASCII", "\xEF\xBB\xBF" "1 100\r\n", true},
        {"an overlong slash", "a\xC0\xAF", false},
        {"a character cut at the end", "a\xD0", false},
        {"a surrogate", "a\xED\xA0\x80", false},
        {"four bytes", "a\xF0\x9F\x98\x80", true},
        {"beyond U+10FFFF", "a\xF4\x90\x80\x80", false},
        {"a character over two pieces", std::string(65535, 'a') + "\xD0\x9F", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        const std::string name = Path("case.txt");
        std::ofstream(name, std::ios::binary) << c.Bytes;
        EXPECT_EQ(IsUtf8TextFile(name), c.Utf8);
    }
    EXPECT_FALSE(IsUtf8TextFile(Path("missing.txt")));

    std::ofstream(Path("bom.txt"), std::ios::binary) << "\xEF\xBB\xBF" "1 100\r\n";
    TAnsiTextFile file(Path("bom.txt"));
    file.Reset();
    file.SkipUtf8ByteOrderMark();
    std::string line;
    ASSERT_TRUE(file.ReadNonBlankLine(line));
    EXPECT_EQ(line, "1 100");
}

} // namespace
