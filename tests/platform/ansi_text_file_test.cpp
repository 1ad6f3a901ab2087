// Lines of a windows-1251 text file, whatever ends them.

#include "platform/ansi_text_file.h"
#include "platform/stream_errors.h"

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
    std::vector<std::string> lines;
    std::string line;
    while (!file.SeekEof()) {
        ASSERT_TRUE(file.ReadNonBlankLine(line));
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a b ", "c", "d"}));
    EXPECT_FALSE(file.ReadNonBlankLine(line));
    EXPECT_EQ(line, "");
    file.Close();
    EXPECT_TRUE(file.SeekEof());
    EXPECT_THROW(file.ReadNonBlankLine(line), EStreamError);
}

TEST_F(AnsiTextFile, AMissingFileCannotBeOpened)
{
    TAnsiTextFile file(Path("missing.txt"));
    EXPECT_THROW(file.Reset(), EFOpenError);
    std::string line;
    EXPECT_THROW(file.ReadLine(line), EStreamError);
}

} // namespace
