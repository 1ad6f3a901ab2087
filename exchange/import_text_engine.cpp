/*
 * Implements the text import engine. It reads a sample of the file's non-blank lines, cuts lines
 * into fields either at delimiter bytes or by fixed column widths, keeps a type and a width per
 * column, and reads the whole file line by line for the import. Each delimiter change goes through
 * UpdateCutBytes, which rebuilds the byte table and the word patterns of the fast scanner, and
 * then the sample is cut again. RefitFixedWidths keeps fixed widths summing to the longest sample
 * line. OpenImportFile must come before ReadNextLine, and CloseImportFile, which the destructor
 * also calls, ends the run.
 */
#include "exchange/import_text_engine.h"

#include "foundation/progress.h"
#include "platform/text/ansi_codec.h"
#include "platform/system/exceptions.h"
#include "platform/files/file_operations.h"
#include "platform/text/format.h"
#include "platform/text/trim.h"
#include "platform/text/utf8_text.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {

// Bytes below 32 only; the blank itself is left to Trim.
bool IsControl(unsigned char c) { return c < 32; }

// A byte repeated over a 64-bit word, and the high bit of each byte.
constexpr uint64_t EveryByte = 0x0101010101010101ull;
constexpr uint64_t HighBits = 0x8080808080808080ull;

// Control characters to blanks, then trimmed (codes up to 32 at both ends).
std::string CleanField(std::string_view Text)
{
    std::string s(Text);
    for (char& c : s)
        if (IsControl(static_cast<unsigned char>(c)))
            c = ' ';
    // Trim cuts only at the ends, so control characters inside the field stay as blanks.
    return Trim(s);
}

} // namespace

TImportTextEngine::TImportTextEngine(std::string FileName) : fileName_(std::move(FileName))
{
    // Tab, both line ends and the blank delimit from the start.
    for (const unsigned char c : {'\t', '\n', '\r', ' '})
        delimiters_.set(c);
    // The cut table must match delimiters_ before any line is cut.
    UpdateCutBytes();
    // Type 0 is the "none" caption, so the first type added gets 1.
    typeCaptions_.push_back("Не задан");
    // The encoding is set before the preview, since Rewind skips a UTF-8 byte order mark only when
    // utf8_ is set.
    utf8_ = IsUtf8TextFile(fileName_);
    LoadPreview();
}

TImportTextEngine::~TImportTextEngine()
{
    CloseImportFile();
}

void TImportTextEngine::LoadPreview()
{
    TAnsiTextFile file(fileName_);
    try {
        Rewind(file);
        std::string line;
        // Stops at PreviewLimit lines. NUL bytes become blanks, and lines that trim to nothing are
        // not kept, so sample indices count non-blank lines only.
        while (static_cast<int>(PreviewLines.size()) < PreviewLimit && !file.SeekEof()) {
            file.ReadNonBlankLine(line);
            std::replace(line.begin(), line.end(), '\0', ' ');
            line = Trim(line);
            if (!line.empty())
                PreviewLines.push_back(line);
        }
    } catch (const std::exception&) {
        // A file that cannot be read leaves an empty sample: the wizard then
        // says "Файл пуст!" and cannot go on.
    }
}

// --- Column data types and columns ---

TColumnType TImportTextEngine::AddColumnType(const std::string& Caption, bool AssignToNewColumn)
{
    typeCaptions_.push_back(Caption);
    // The type's number is its caption's index. With only "none" present and no columns, the first
    // type is 1, the count goes to 1, and column 0 gets type 1.
    const TColumnType type = static_cast<TColumnType>(typeCaptions_.size()) - 1;
    SetColCount(GetColCount() + 1);
    if (AssignToNewColumn)
        SetColType(type - 1, type);
    return type;
}

void TImportTextEngine::SetColCount(int Value)
{
    // Negative counts become 0. New columns get type 0 and NewColumnWidth, and shrinking drops the
    // last columns.
    Value = std::max(Value, 0);
    ColTypes.resize(Value, 0);
    ColWidths.resize(Value, NewColumnWidth);
}

TColumnType TImportTextEngine::GetColType(int Index) const
{
    return Index >= 0 && Index < GetColCount() ? ColTypes[Index] : 0;
}

void TImportTextEngine::SetColType(int Index, TColumnType Type)
{
    if (Index < 0 || Index >= GetColCount())
        return;
    // A nonzero type belongs to one column at most, so giving it to Index takes it from any other
    // column. Type 0 may repeat.
    if (Type != 0)
        std::replace(ColTypes.begin(), ColTypes.end(), Type, TColumnType(0));
    ColTypes[Index] = Type;
}

int TImportTextEngine::GetColWidth(int Index) const
{
    return Index >= 0 && Index < GetColCount() ? ColWidths[Index] : 0;
}

void TImportTextEngine::SetColWidth(int Index, int Width)
{
    if (Index >= 0 && Index < GetColCount())
        ColWidths[Index] = Width;
}

// --- Format ---

void TImportTextEngine::SetFirstLine(int Value)
{
    // firstLine_ is 1-based and stays within the sample, and it is at least 1 even when the sample
    // is empty.
    firstLine_ = std::clamp(Value, 1, std::max(1, SampleLineCount()));
}

void TImportTextEngine::CheckDelimiter(unsigned char Byte, bool On)
{
    // Line ends stay delimiters, as no line holds them. An unchanged state cuts nothing again.
    if (Byte == '\n' || Byte == '\r' || delimiters_[Byte] == On)
        return;
    delimiters_.set(Byte, On);
    UpdateCutBytes();
    CutSampleByDelimiters();
}

void TImportTextEngine::TakeOtherDelimiter()
{
    otherDelimiter_ = 0;
    otherSequence_.clear();
    if (otherChecked_ && !otherText_.empty()) {
        if (!utf8_) {
            // In an ANSI file the delimiter is the first byte of the text converted to ANSI.
            otherDelimiter_ = static_cast<unsigned char>(Utf8ToAnsi(otherText_)[0]);
        } else {
            // A UTF-8 file: the first character, one byte or several.
            const std::string first = otherText_.substr(0, Utf8Advance(otherText_, 0, 1));
            // A one-byte character joins the byte table; a longer one is kept as a sequence that
            // CutByDelimiters turns into line ends before cutting.
            if (first.size() == 1)
                otherDelimiter_ = static_cast<unsigned char>(first[0]);
            else
                otherSequence_ = first;
        }
    }
    UpdateCutBytes();
}

void TImportTextEngine::UpdateCutBytes()
{
    printableCutWords_.clear();
    for (size_t b = 0; b < cutBytes_.size(); ++b) {
        // An otherDelimiter_ of 0 means there is none, so byte 0 is marked only when delimiters_
        // marks it.
        cutBytes_[b] = delimiters_[b] || (otherDelimiter_ != 0 && b == otherDelimiter_);
        // Only printable ASCII delimiters need a word pattern, because bytes up to 32 and from 128
        // on are already candidates in CutCandidates.
        if (cutBytes_[b] && b > 32 && b < 128)
            printableCutWords_.push_back(EveryByte * b);
    }
}

void TImportTextEngine::CheckOther(bool On)
{
    if (otherChecked_ == On)
        return;
    otherChecked_ = On;
    TakeOtherDelimiter();
    CutSampleByDelimiters();
}

void TImportTextEngine::SetOtherText(const std::string& Text)
{
    if (otherText_ == Text)
        return;
    otherText_ = Text;
    TakeOtherDelimiter();
    CutSampleByDelimiters();
}

// --- Cutting ---

void TImportTextEngine::CutByDelimiters(const std::string& Line, std::vector<std::string>& Fields,
                                        bool Convert) const
{
    // A delimiter of several bytes (a non-ASCII character of a UTF-8 file)
    // cuts as a line end would, which no line holds.
    std::string joined;
    if (!otherSequence_.empty() && Line.find(otherSequence_) != std::string::npos) {
        joined = Line;
        // Searching on from at + 1 after a one-byte replacement steps over the line end just
        // written.
        for (size_t at = joined.find(otherSequence_); at != std::string::npos; at = joined.find(otherSequence_, at + 1))
            joined.replace(at, otherSequence_.size(), "\n");
    }
    const std::string& line = joined.empty() ? Line : joined;
    // The fields of the previous line are overwritten in place, so that the
    // reader, cutting line after line into one vector, keeps their storage.
    const char* const data = line.data();
    const size_t n = line.size();
    size_t count = 0;
    size_t i = 0;
    for (;;) {
        // Runs of delimiters are skipped, so consecutive delimiters make no empty field and
        // leading ones are dropped.
        while (i < n && cutBytes_[static_cast<unsigned char>(data[i])])
            ++i;
        if (i == n)
            break;
        const size_t start = i;
        // Without 0x80 in its bits the field is ASCII, the same in UTF-8,
        // and is copied as it stands.
        unsigned char bits = 0;
        // Bits collects the OR of the field's bytes, so any byte from 128 on sets its high bit.
        i = FieldEnd(data, start, n, bits);
        if (count == Fields.size())
            Fields.emplace_back();
        const std::string_view field(data + start, i - start);
        // Without conversion, or in a UTF-8 file, raw bytes are copied; only a non-ASCII field of
        // an ANSI file is converted.
        if (!Convert || bits < 0x80 || utf8_)
            Fields[count].assign(field);
        else
            AnsiToUtf8(field, Fields[count]);
        ++count;
    }
    // Drops the fields left over from a longer previous line.
    Fields.resize(count);
}

size_t TImportTextEngine::FieldEnd(const char* Data, size_t Start, size_t N, unsigned char& Bits) const
{
    // Eight bytes at a time: a word of them goes to its first candidate,
    // which is then looked up. Near the end the word is the line's last
    // eight bytes shifted past those already passed; the zeros shifted in
    // are candidates beyond the end.
    size_t i = Start;
    while (i < N) {
        // Lines shorter than 8 bytes use only the byte loop, as no whole word fits.
        if (N >= 8) {
            uint64_t word = 0;
            const size_t left = N - i;
            if (left >= 8) {
                std::memcpy(&word, Data + i, sizeof word);
            } else {
                std::memcpy(&word, Data + N - 8, sizeof word);
                // N = 10 and i = 7 give left 3: the word is bytes 2 to 9, shifted so that bytes 7
                // to 9 stay and five zero bytes come in.
                word >>= 8 * (8 - left);
            }
            const uint64_t candidates = CutCandidates(word);
            if (candidates == 0) {
                // With no candidate, none of the 8 bytes has its high bit set, so skipping them
                // leaves Bits correct.
                i += 8;
                continue;
            }
            const size_t step = static_cast<size_t>(std::countr_zero(candidates)) / 8;
            // A candidate that lies in the zero fill means no cut byte is left, so the field runs
            // to the line end.
            if (step >= left)
                return N;
            i += step;
        }
        const unsigned char byte = static_cast<unsigned char>(Data[i]);
        // A candidate is only possible: the table decides. A candidate that does not cut, such as
        // a non-delimiter byte from 128 on, is passed by one byte, and the word scan resumes.
        if (cutBytes_[byte])
            return i;
        Bits |= byte;
        ++i;
    }
    return N;
}

uint64_t TImportTextEngine::CutCandidates(uint64_t Word) const
{
    // Subtracting 33 from each byte borrows from the high bit of those
    // below 33; bytes above 127 have it already. A borrow only runs upward,
    // so the lowest byte marked is right.
    uint64_t candidates = ((Word - EveryByte * 33) | Word) & HighBits;
    for (const uint64_t cut : printableCutWords_) {
        const uint64_t zeroWhereCut = Word ^ cut;
        // XOR leaves a zero byte where the byte equals the delimiter, and the subtract-and-mask
        // test sets the high bit of such zero bytes. Each printable delimiter costs one more pass.
        candidates |= (zeroWhereCut - EveryByte) & ~zeroWhereCut & HighBits;
    }
    return candidates;
}

void TImportTextEngine::CutFixedWidth(const std::string& Line, std::vector<std::string>& Fields) const
{
    Fields.clear();
    size_t start = 0;
    // One field per column, even past the line's end, where the fields come out empty; negative
    // widths count as 0.
    for (const int width : ColWidths) {
        const size_t end = CharactersOn(Line, start, std::max(width, 0));
        Fields.push_back(ToText(CleanField(std::string_view(Line).substr(start, end - start))));
        start = end;
    }
}

size_t TImportTextEngine::CharactersOn(std::string_view Line, size_t Start, int Count) const
{
    // Widths count characters: whole UTF-8 characters in a UTF-8 file, single bytes in an ANSI
    // file, capped at the line end.
    if (utf8_)
        return Utf8Advance(Line, Start, size_t(Count));
    return std::min(Line.size(), Start + size_t(Count));
}

std::string TImportTextEngine::ToText(std::string_view Bytes) const
{
    return utf8_ ? std::string(Bytes) : AnsiToUtf8(Bytes);
}

void TImportTextEngine::Rewind(TAnsiTextFile& File) const
{
    File.Reset();
    if (utf8_)
        File.SkipUtf8ByteOrderMark();
}

void TImportTextEngine::CutLine(const std::string& Line, std::vector<std::string>& Fields) const
{
    // DataType 1 cuts at delimiters; any other value cuts by fixed widths.
    if (DataType == 1)
        CutByDelimiters(Line, Fields);
    else
        CutFixedWidth(Line, Fields);
}

// --- Sample ---

std::string TImportTextEngine::SampleLine(int Index) const
{
    return Index >= 0 && Index < SampleLineCount() ? ToText(PreviewLines[Index]) : std::string();
}

int TImportTextEngine::SampleRowsFromFirstLine() const
{
    // 10 sample lines with firstLine_ 3 give 8 rows.
    return std::max(0, SampleLineCount() - firstLine_ + 1);
}

void TImportTextEngine::CutSampleByDelimiters()
{
    DelimitedCells.clear();
    // RowStarts holds each row's first cell index and a final end, so row r spans RowStarts[r] to
    // RowStarts[r + 1].
    RowStarts.assign(1, 0);
    size_t widest = 0;
    std::vector<std::string> fields;
    for (int line = firstLine_ - 1; line < SampleLineCount(); ++line) {
        CutByDelimiters(PreviewLines[line], fields);
        widest = std::max(widest, fields.size());
        DelimitedCells.insert(DelimitedCells.end(), fields.begin(), fields.end());
        RowStarts.push_back(static_cast<int>(DelimitedCells.size()));
    }
    // The count is one more than the rows cut, and BuildPreviewCells takes that one off again.
    previewRowCount_ = static_cast<int>(RowStarts.size());
    // The column count follows the widest row, which adds or drops columns.
    SetColCount(static_cast<int>(widest));
}

std::string TImportTextEngine::DelimitedCell(int Row, int Col) const
{
    // Row needs a following entry in RowStarts. Columns past the row's own fields read as empty.
    if (Row < 0 || Row + 1 >= static_cast<int>(RowStarts.size()) || Col < 0)
        return {};
    const int index = RowStarts[Row] + Col;
    return index < RowStarts[Row + 1] ? DelimitedCells[index] : std::string();
}

// Makes one adjustment toward widths summing to MaxLen and returns true when something changed, so
// RefitFixedWidths repeats it.
bool TImportTextEngine::FitStep(int MaxLen, bool ExtendLast)
{
    const int last = GetColCount() - 1;
    int sum = 0;
    for (int k = 0; k < last; ++k) {
        sum += ColWidths[k];
        // When the columns before the last already reach MaxLen, the rest are cut off, and the
        // reaching column becomes the last.
        if (sum >= MaxLen) {
            SetColCount(k + 1);
            return true;
        }
    }
    const int rest = MaxLen - sum;
    // Widths {5, 5}, MaxLen 20, extending: rest is 15, so a third column of 10 is added. On the
    // next pass rest is 10, which equals the new last width, so the fitting stops.
    if (ExtendLast && ColWidths[last] < rest) {
        SetColCount(last + 2);
        ColWidths[last + 1] = rest - ColWidths[last];
        return true;
    }
    if (ColWidths[last] == rest)
        return false;
    // Otherwise the last column takes exactly what remains, whether it shrinks or grows.
    ColWidths[last] = rest;
    return true;
}

void TImportTextEngine::RefitFixedWidths(bool ExtendLast)
{
    // Kept one past the sample rows, as CutSampleByDelimiters keeps it.
    previewRowCount_ = SampleLineCount() - firstLine_ + 2;
    int maxLen = 0;
    for (int line = firstLine_ - 1; line < SampleLineCount(); ++line)
        maxLen = std::max(maxLen, SampleLineLength(line));
    // The fitting needs a column to stretch.
    if (GetColCount() == 0)
        SetColCount(1);
    while (FitStep(maxLen, ExtendLast)) {
    }
}

std::string TImportTextEngine::FixedWidthSampleText(int Row, int Col) const
{
    const int line = firstLine_ - 1 + Row;
    if (line < 0 || line >= SampleLineCount() || Col < 0 || Col >= GetColCount())
        return {};
    const std::string& text = PreviewLines[line];
    size_t start = 0;
    // The start is summed over the preceding widths in characters, so each column begins where the
    // one before it ends.
    for (int k = 0; k < Col; ++k)
        start = CharactersOn(text, start, std::max(ColWidths[k], 0));
    const size_t end = CharactersOn(text, start, std::max(ColWidths[Col], 0));
    return ToText(std::string_view(text).substr(start, end - start));
}

int TImportTextEngine::AddColumnSplit()
{
    if (GetColCount() == 0)
        SetColCount(1);
    const int last = GetColCount() - 1;
    const int w = ColWidths[last];
    // The last column is halved, and the new one takes the odd character: 7 splits into 3 and 4.
    ColWidths[last] = w / 2;
    SetColCount(last + 2);
    ColWidths[last + 1] = w - w / 2;
    RefitFixedWidths(false);
    // The refit may remove columns, so the returned index is capped at the last one.
    return std::min(last + 1, GetColCount() - 1);
}

void TImportTextEngine::DeleteLastColumn()
{
    // From a single column the count drops to 0, and the refit restores one column to stretch.
    SetColCount(GetColCount() - 1);
    RefitFixedWidths(false);
}

int TImportTextEngine::ChangeColumnWidth(int Index, int Width)
{
    if (Index < 0 || Index >= GetColCount())
        return 0;
    ColWidths[Index] = Width;
    // Only a change to the last column lets the refit add a column after it; the width returned is
    // the one the refit left.
    RefitFixedWidths(Index == GetColCount() - 1);
    return GetColWidth(Index);
}

void TImportTextEngine::BuildPreviewCells()
{
    const int rows = std::max(0, previewRowCount_ - 1);
    PreviewCells.assign(rows, std::vector<std::string>(GetColCount()));
    std::vector<std::string> fields;
    for (int r = 0; r < rows; ++r) {
        if (DataType == 1) {
            for (int c = 0; c < GetColCount(); ++c)
                PreviewCells[r][c] = DelimitedCell(r, c);
        } else {
            const int line = firstLine_ - 1 + r;
            // A line past the sample is cut as empty, which gives empty fields.
            CutFixedWidth(line < SampleLineCount() ? PreviewLines[line] : std::string(), fields);
            for (int c = 0; c < GetColCount(); ++c)
                PreviewCells[r][c] = fields[c];
        }
    }
}

std::string TImportTextEngine::GetPreviewCell(int Col, int Row) const
{
    // Row 1 is the first preview row; row 0 and cells out of range give empty text.
    const int r = Row - 1;
    if (r < 0 || r >= static_cast<int>(PreviewCells.size()) || Col < 0 ||
        Col >= static_cast<int>(PreviewCells[r].size()))
        return {};
    return PreviewCells[r][Col];
}

// --- Line reader ---

int TImportTextEngine::OpenImportFile()
{
    if (fileName_.empty())
        throw Exception("Файл для импорта не задан");
    if (!FileExists(fileName_))
        throw Exception(Format("Файл для импорта %s не найден", {fileName_}));
    CloseImportFile();
    ImportFile.Assign(fileName_);
    // Any failure to rewind is rethrown as a single open error naming the file.
    const auto reset = [&] {
        try {
            Rewind(ImportFile);
        } catch (const std::exception&) {
            throw Exception(Format("Файл для импорта %s не удалось открыть", {fileName_}));
        }
    };
    reset();
    // The lines are counted in a first pass, capped at int's range, and the file is then closed
    // and rewound for reading.
    const int count = static_cast<int>(
        std::min<int64_t>(ImportFile.CountNonBlankLines(), std::numeric_limits<int>::max()));
    ImportFile.Close();

    BeginProgress(count, Format("Импорт %d строк...", {count - firstLine_}), 50);
    try {
        reset();
    } catch (...) {
        EndProgress();
        throw;
    }
    importOpen_ = true;
    CurrentFields.clear();
    CurrentLine.clear();
    if (count < firstLine_) {
        // The first data line lies past the end: deliver nothing, and leave
        // the reader at its end.
        ImportFile.Close();
        return 0;
    }
    // Reads firstLine_ non-blank lines, so firstLine_ 2 skips one header line and stops on the
    // first data line. That line is cut at once, so the caller sees the first record before any
    // ReadNextLine.
    for (int read = 0; read < firstLine_ && ImportFile.ReadNonBlankLine(CurrentLine); ++read) {
    }
    CutLine(CurrentLine, CurrentFields);
    return count;
}

bool TImportTextEngine::ImportEof()
{
    // Also true when no file is open.
    return !importOpen_ || ImportFile.SeekEof();
}

void TImportTextEngine::ReadNextLine()
{
    if (!importOpen_)
        throw Exception("Файл не открыт");
    // Each call replaces CurrentLine, cuts it again into CurrentFields, and steps the progress by
    // one line.
    ImportFile.ReadNonBlankLine(CurrentLine);
    CutLine(CurrentLine, CurrentFields);
    StepProgress(1);
}

void TImportTextEngine::CloseImportFile()
{
    // Without an open file it does nothing, so a second call, such as the destructor's after an
    // explicit close, changes nothing.
    if (!importOpen_)
        return;
    importOpen_ = false;
    CurrentFields.clear();
    EndProgress();
    ImportFile.Close();
}
