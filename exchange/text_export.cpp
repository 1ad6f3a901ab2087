/*
 * Writes the chosen points of the book to a text file, one fixed-width line per point from
 * PointTextLine. After the options dialog and the file dialog, the lines collect in a buffer. The
 * buffer is written to the stream whenever it reaches FlushSize bytes, and once more at the end. A
 * failed write is rethrown inside WriteExportFile. Any other exception from the point loop is held
 * until the rest of the buffer is written and WriteExportFile returns, and then it is rethrown.
 */
#include "exchange/text_export.h"

#include "exchange/exchange_host.h"
#include "exchange/export_file.h"
#include "exchange/export_names.h"
#include "exchange/export_points.h"
#include "foundation/numbers/number_format.h"
#include "platform/text/ansi_codec.h"
#include "platform/forms/file_dialogs.h"
#include "platform/files/stream.h"
#include "survey/book_dependents.h"
#include "survey/geo_point.h"

#include <charconv>
#include <exception>

namespace {

// The buffer is written once it holds at least 64 KiB, so each write carries many lines.
constexpr size_t FlushSize = 1 << 16;

// Value in fixed-point with Decimals decimals and '.', right-aligned in
// Width characters (more when it needs them).
void AppendNumber(std::string& Line, double Value, int Decimals, size_t Width)
{
    char digits[400];
    const auto end = std::to_chars(digits, digits + sizeof digits, Value, std::chars_format::fixed, Decimals).ptr;
    const auto length = size_t(end - digits);
    // Padding goes in front: 12.345 with Width 15 is 6 characters and gets 9 blanks. A longer
    // value is appended whole and widens its column.
    if (length < Width)
        Line.append(Width - length, ' ');
    Line.append(digits, length);
}

} // namespace

std::string PointTextLine(const TExportedPoint& Point, int Decimals)
{
    std::string line;
    AppendNumber(line, Point.First, Decimals, 15);
    line += ' ';
    AppendNumber(line, Point.Second, Decimals, 15);
    line += ' ';
    AppendNumber(line, Point.Height, Decimals, 16);
    line += " \"";
    line += Utf8ToAnsi(Point.Point->GetDisplayName());
    line += "\" \"";
    line += Utf8ToAnsi(Point.Point->KindDescription);
    line += "\"\r\n";
    return line;
}

void ExportPointsToText(TExchangeHost& Host)
{
    TPointExportChoice choice;
    if (!AskPointExportChoice(choice))
        return;
    TFileDialogOptions& dialog = Host.ExportSaveDialog;
    dialog.Filter = "Текстовые файлы (*.txt)|*.txt";
    dialog.DefaultExt.clear();
    std::string fileName;
    if (!PromptForExportFileName(Host, ".txt", fileName))
        return;

    const int decimals = DefaultNumberPrecision;
    const std::vector<TFieldTraverse*> traverses = ChosenTraverses(Host, choice);
    // Holds an interruption, or an error other than a failed write, from the point loop so that it
    // surfaces only after the file is finished.
    std::exception_ptr stopped;
    WriteExportFile(fileName, [&](TStream& Stream) {
        const TExportProgress progress(CountExportedPoints(traverses, choice), "Экспорт в текстовый файл...");
        const TDependentsScope dependents(Host.GetGeodesyBook());
        std::string buffer;
        std::exception_ptr writeError;
        const auto flush = [&] {
            Stream.WriteBuffer(buffer.data(), int32_t(buffer.size()));
            buffer.clear();
        };
        try {
            ForEachExportedPoint(traverses, choice, [&](const TExportedPoint& Point) {
                buffer += PointTextLine(Point, decimals);
                if (buffer.size() < FlushSize)
                    return;
                // A failure here is the stream's own. writeError marks it so the outer handler can
                // tell it apart from an interruption or an error while building lines.
                try {
                    flush();
                } catch (...) {
                    writeError = std::current_exception();
                    throw;
                }
            });
        } catch (...) {
            // A file that cannot be written keeps its previous content.
            if (writeError)
                throw;
            // Otherwise the lines collected stay in the file, and the
            // interruption or error passes on once it is written.
            stopped = std::current_exception();
        }
        // Runs after a normal end and after a held exception, writing the lines collected since
        // the last flush.
        flush();
    });
    if (stopped)
        std::rethrow_exception(stopped);
}
