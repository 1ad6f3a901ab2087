#pragma once
// The window-free heart of the text import wizard: how a text file of
// survey data is cut into columns, which column carries which data type,
// the sample the wizard shows, and the line reader the import driver walks
// the file with afterwards.
//
// Every line of the file, in the sample and in the import alike, is read
// without the blank lines and control characters before it (so indentation
// vanishes), and cut as the file's bytes: a delimiter may be any character,
// also a Cyrillic letter. A file that is UTF-8 (it starts with the UTF-8
// byte-order mark, or all of it is well-formed UTF-8 and not ASCII alone)
// is read as UTF-8, fixed widths counting its characters; every other file
// as windows-1251. Texts handed out are UTF-8.

#include "platform/files/ansi_text_file.h"
#include "platform/text/utf8_text.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

// A column data type: an index into the list of type captions; 0 is "Не задан".
using TColumnType = int32_t;

class TImportTextEngine {
public:
    // Loads the sample of FileName (at most PreviewLimit lines); a file that
    // cannot be read gives an empty sample.
    explicit TImportTextEngine(std::string FileName);
    ~TImportTextEngine();
    TImportTextEngine(const TImportTextEngine&) = delete;
    TImportTextEngine& operator=(const TImportTextEngine&) = delete;

    static constexpr int PreviewLimit = 300;
    static constexpr int NewColumnWidth = 5;
    // The widths in characters the width edit offers.
    static constexpr int MinColWidth = 1;
    static constexpr int MaxColWidth = 1000;
    // More columns than a text line of survey data ever has fields; with
    // widths up to MaxColWidth their sum stays far inside an int.
    static constexpr int MaxColCount = 10000;

    const std::string& FileName() const { return fileName_; }
    // Whether the file is read as UTF-8 (else as windows-1251).
    bool ReadsUtf8() const { return utf8_; }

    // --- Column data types and columns ---
    // Appends a type caption and one column; with AssignToNewColumn the new
    // column gets the new type. Returns the new type.
    TColumnType AddColumnType(const std::string& Caption, bool AssignToNewColumn);
    const std::vector<std::string>& TypeCaptions() const { return typeCaptions_; }
    int GetColCount() const { return static_cast<int>(ColTypes.size()); }
    // A negative count counts as 0; new columns get type 0 and width 5,
    // columns past Value are dropped from the end.
    void SetColCount(int Value);
    TColumnType GetColType(int Index) const;
    // Ignored for an Index out of range; a non-zero Type is first taken from
    // every column that carries it, so it stays on one column.
    void SetColType(int Index, TColumnType Type);
    int GetColWidth(int Index) const;
    void SetColWidth(int Index, int Width);

    // --- Format ---
    // 0 fixed-width columns, 1 columns separated by delimiters.
    int DataType = 1;
    int GetFirstLine() const { return firstLine_; }
    // 1-based number of the first sample line that holds data, kept within
    // 1 .. max(1, sample lines) so that it never points past the sample.
    void SetFirstLine(int Value);

    // The delimiter bytes (the delimiter boxes' characters); LF and CR
    // always stay in. A change cuts the sample again.
    bool HasDelimiter(unsigned char Byte) const { return delimiters_[Byte]; }
    void CheckDelimiter(unsigned char Byte, bool On);
    // The "other" delimiter: its box, its edit's text (UTF-8) and the byte
    // in force, the text's first character while the box is checked, else
    // 0. A change cuts the sample again.
    bool OtherChecked() const { return otherChecked_; }
    void CheckOther(bool On);
    const std::string& OtherText() const { return otherText_; }
    void SetOtherText(const std::string& Text);
    unsigned char OtherDelimiter() const { return otherDelimiter_; }

    // --- Sample ---
    int SampleLineCount() const { return static_cast<int>(PreviewLines.size()); }
    // Sample line Index (0-based) as UTF-8 text.
    std::string SampleLine(int Index) const;
    // Its length in characters.
    int SampleLineLength(int Index) const
    {
        return static_cast<int>(utf8_ ? Utf8Length(PreviewLines[Index]) : PreviewLines[Index].size());
    }
    // Sample rows from the first data line plus the header row.
    int GetPreviewRowCount() const { return previewRowCount_; }

    // Cuts the sample rows by the delimiters into DelimitedCells; the column
    // count becomes the largest field count of a row.
    void CutSampleByDelimiters();
    // Field Col of delimited sample row Row (0-based, from the first data
    // line); empty past the row's fields.
    std::string DelimitedCell(int Row, int Col) const;
    // Fits the fixed widths to the longest sample line from the first data
    // line on: surplus columns are dropped and the last one is stretched or
    // shrunk to end there; with ExtendLast a last column made narrower gets
    // a new column after it for the rest.
    void RefitFixedWidths(bool ExtendLast);
    // The part of sample row Row (0-based, from the first data line) that
    // fixed-width column Col covers, as it stands.
    std::string FixedWidthSampleText(int Row, int Col) const;
    // Splits the last column in two halves (the new one takes the odd
    // character) and refits; returns the new column's index.
    int AddColumnSplit();
    // Drops the last column and refits, which stretches the new last one.
    void DeleteLastColumn();
    // Sets column Index's width and refits, extending when it is the last
    // column; returns the width the column ends with.
    int ChangeColumnWidth(int Index, int Width);

    // Builds the cells of the typed sample (entering step 3).
    void BuildPreviewCells();
    // Empties them (going back to step 2).
    void ClearPreviewCells() { PreviewCells.clear(); }
    // The cell of sample row Row - 1 (Row counts the header row) and column
    // Col; empty outside the built cells.
    std::string GetPreviewCell(int Col, int Row) const;

    // --- Line reader ---
    // Opens the file, counts its non-blank lines, starts progress and
    // delivers the first data line; returns the count, or 0 (delivering
    // nothing) when the file has fewer lines than the first data line's
    // number. An open reader is restarted.
    int OpenImportFile();
    // True when no file is open or nothing but blanks is left.
    bool ImportEof();
    // Reads and cuts the next line and steps the progress.
    void ReadNextLine();
    // The field of the current line in the first column of type ColType;
    // empty when no column has it or the line is shorter.
    const std::string& GetFieldText(TColumnType ColType) const
    {
        static const std::string none;
        for (size_t index = 0; index < ColTypes.size(); ++index)
            if (ColTypes[index] == ColType)
                return index < CurrentFields.size() ? CurrentFields[index] : none;
        return none;
    }
    // Ends the progress and closes the file; nothing when it is closed.
    void CloseImportFile();
    bool IsImportOpen() const { return importOpen_; }
    const std::string& GetCurrentLine() const { return CurrentLine; }
    // The number in the file of the current line, from 1, blank lines
    // counted: the line an editor shows it on.
    int64_t CurrentLineNumber() const { return ImportFile.LineNumber(); }
    const std::vector<std::string>& GetCurrentFields() const { return CurrentFields; }

    // Cuts a line of the file by the delimiters (runs count as one, no
    // empty fields); the fields come out as UTF-8 when Convert is set.
    void CutByDelimiters(const std::string& Line, std::vector<std::string>& Fields, bool Convert = true) const;
    // Cuts a line of the file into one field per column by the widths in
    // characters: control characters become blanks and each field is
    // trimmed.
    void CutFixedWidth(const std::string& Line, std::vector<std::string>& Fields) const;

private:
    void LoadPreview();
    // Opens File at the start of its text (past a UTF-8 byte-order mark).
    void Rewind(TAnsiTextFile& File) const;
    // Bytes of the file as the program's text.
    std::string ToText(std::string_view Bytes) const;
    // The byte index Count characters on from byte Start of Line.
    size_t CharactersOn(std::string_view Line, size_t Start, int Count) const;
    void CutLine(const std::string& Line, std::vector<std::string>& Fields) const;
    bool FitStep(int MaxLen, bool ExtendLast);
    void TakeOtherDelimiter();
    void UpdateCutBytes();
    // The end of the field that starts at Start of the N bytes at Data: the
    // first cut byte after it, or N; Bits gets the bits of its bytes.
    size_t FieldEnd(const char* Data, size_t Start, size_t N, unsigned char& Bits) const;
    // The high bit of every byte of Word (eight bytes in memory order) that
    // may be a cut byte: below 33, above 127 or a printable delimiter. The
    // lowest byte marked is always such a byte; those above it may be
    // marked wrongly.
    uint64_t CutCandidates(uint64_t Word) const;
    int SampleRowsFromFirstLine() const;

    std::string fileName_;
    bool utf8_ = false;
    std::vector<std::string> typeCaptions_;
    std::vector<TColumnType> ColTypes;
    std::vector<int> ColWidths;
    int firstLine_ = 1;
    std::bitset<256> delimiters_;
    bool otherChecked_ = false;
    std::string otherText_;
    unsigned char otherDelimiter_ = 0;
    // The other delimiter of a UTF-8 file when it takes several bytes.
    std::string otherSequence_;
    // Every byte that ends a field (the delimiters and the other one), a
    // table the cutter looks bytes up in.
    std::array<bool, 256> cutBytes_{};
    // The cut bytes from 33 to 127, each repeated over a 64-bit word, for
    // the cutter's test of eight bytes at a time.
    std::vector<uint64_t> printableCutWords_;

    std::vector<std::string> PreviewLines;          // the file's bytes
    std::vector<std::string> DelimitedCells;        // UTF-8
    std::vector<int> RowStarts;
    int previewRowCount_ = 0;
    std::vector<std::vector<std::string>> PreviewCells;

    TAnsiTextFile ImportFile;
    bool importOpen_ = false;
    std::string CurrentLine;                        // the file's bytes
    std::vector<std::string> CurrentFields;         // UTF-8
};
