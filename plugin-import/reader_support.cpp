// What every instrument reader does with its file: choosing it, reading it
// line by line, and converting its fields with a clear message for a field
// that is no number.

#include "plugin-import/fixed_columns.h"
#include "plugin-import/import_angles.h"
#include "plugin-import/survey_imports.h"

#include "platform/files/ansi_text_file.h"
#include "platform/system/exceptions.h"
#include "platform/text/trim.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

// A line that begins with a control character other than the tab holds no
// record: a transmission's trailer (ETX and a checksum) looks like one.
bool IsRecordLine(std::string_view Line)
{
    // An empty line passes, so blank lines still reach the reader. Bytes of 0x80 and above pass
    // too, since the test is on the unsigned value. A skipped line still counts in LineNumber.
    return Line.empty() || Line.front() == '\t' || static_cast<unsigned char>(Line.front()) >= 0x20;
}

} // namespace

bool TSurveyImports::ChooseFile(const std::string& Filter, int FilterIndex)
{
    OpenDialog.Filter = Filter;
    OpenDialog.FilterIndex = FilterIndex;
    std::string name;
    if (!PromptForOpenFileName(OpenDialog, name))
        return false;
    FileName = name;
    return true;
}

void TSurveyImports::ReadLines(TAnsiTextFile& F, const std::function<void(std::string_view)>& Line)
{
    // LineNumber counts every line, skipped ones included, so messages name the line as it stands
    // in the file.
    LineNumber = 0;
    // The kept lines serve one further pass only. They are taken out and emptied here, so a pass
    // that replays them leaves nothing kept, and the pass after it reads the file again.
    TKeptLines kept = std::move(KeptLines);
    KeptLines = {};
    // A replay needs the same file object and the same name, as when the pre-scan and the main
    // pass share one file.
    if (kept.File == &F && kept.FileName == F.FileName()) {
        const std::string_view bytes = kept.Bytes;
        size_t start = 0;
        // Ends are running offsets into Bytes, which holds the lines without their breaks, so each
        // line runs from the previous end to its own.
        for (const size_t end : kept.Ends) {
            ++LineNumber;
            if (const std::string_view line = bytes.substr(start, end - start); IsRecordLine(line))
                Line(line);
            start = end;
        }
        return;
    }
    TKeptLines read{&F, F.FileName(), {}, {}};
    std::error_code error;
    // The size only reserves room; an error getting it is ignored and the read goes on.
    if (const auto size = std::filesystem::file_size(F.FileName(), error); !error)
        read.Bytes.reserve(size);
    F.Reset();
    try {
        std::string line;
        while (F.ReadLine(line)) {
            read.Bytes += line;
            read.Ends.push_back(read.Bytes.size());
            ++LineNumber;
            if (IsRecordLine(line))
                Line(line);
        }
    } catch (...) {
        F.Close();
        throw;
    }
    F.Close();
    // Kept only after a complete read: a read or callback that throws leaves nothing kept.
    KeptLines = std::move(read);
}

void TSurveyImports::CheckFormatFound(int Records, const std::string& Format)
{
    FormatName = Format;
    if (Records == 0)
        throw Exception("Файл " + FileName + " не содержит данных в формате " + Format);
}

void TSurveyImports::RaiseNotNumber(std::string_view Text) const
{
    throw Exception("Ошибка в строке " + std::to_string(LineNumber) + ": \"" + std::string(Text) +
                    "\" не является числом");
}

double TSurveyImports::NumberField(std::string_view Text) const
{
    const std::string_view text = TrimmedView(Text);
    const double value = StrToValue(text);
    // An empty field is no error: it yields whatever StrToValue makes of empty text.
    if (std::isnan(value) && !text.empty())
        RaiseNotNumber(text);
    return value;
}

double TSurveyImports::AngleField(std::string_view Text, TAngleUnit Unit) const
{
    const std::string text = Trim(Text);
    if (text.empty())
        return UndefinedValue;
    if (Unit == TAngleUnit::DDDMMSS) {
        const double value = ParseDDDMMSS(text);
        if (value != UndefinedValue)
            return value;
        // A number of another angle unit, read as DDD.MMSS, would be an
        // angle silently wrong: it is named for what it is not.
        if (std::isnan(ReadNumber(text)))
            RaiseNotNumber(text);
        throw Exception("Ошибка в строке " + std::to_string(LineNumber) + ": \"" + text +
                        "\" не является углом в формате ГГГ.ММСС");
    }
    const double value = ReadNumber(text);
    if (std::isnan(value))
        RaiseNotNumber(text);
    // Every unit other than gon and DDD.MMSS is converted as degrees.
    return Unit == TAngleUnit::Gon ? GonToRadians(value) : DegreesToRadians(value);
}

TAngleUnit TSurveyImports::AngleUnitField(std::string_view Name) const
{
    const std::string_view name = TrimmedView(Name);
    // A blank unit field means DDD.MMSS.
    if (name.empty())
        return TAngleUnit::DDDMMSS;
    if (const std::optional<TAngleUnit> unit = AngleUnitNamed(name))
        return *unit;
    throw Exception("Ошибка в строке " + std::to_string(LineNumber) + ": единицы измерения \"" + std::string(name) +
                    "\" не поддерживаются");
}

double TSurveyImports::DegreesField(std::string_view Text) const
{
    const std::string_view text = TrimmedView(Text);
    // Unlike AngleField, a blank field here gives NaN, not UndefinedValue.
    if (text.empty())
        return NaN;
    const double value = ReadNumber(text);
    if (std::isnan(value))
        RaiseNotNumber(text);
    return DegreesToRadians(value);
}

int TSurveyImports::WholeField(std::string_view Text) const
{
    const std::string text = Trim(Text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be one int: "12.5" stops at the point, "+7" fails in from_chars,
    // and a value beyond int's range reports an error; each of these raises.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        RaiseNotNumber(text);
    return value;
}
