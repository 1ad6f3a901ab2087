#pragma once
// The export of book points to a text file ("Экспорт точек в текстовый
// файл..."): one line per point with coordinates, in windows-1251 and CR
// LF, without a header:
//
//   X (or Y) in 15 characters, a blank, Y (or X) in 15, a blank, the
//   height in 16, a blank, the display name in double quotes, a blank,
//   the kind description in double quotes
//
// with DefaultNumberPrecision decimals and '.' whatever the locale.

#include <string>

class TExchangeHost;
class TStream;
struct TExportedPoint;

// The command: the options dialog, the host's ExportSaveDialog for text
// files, then the file. Cancel in either dialog writes nothing. An
// interruption (Escape) or an error while writing leaves the lines written
// until then in the file and then passes on; a file that cannot be written
// keeps its previous content.
void ExportPointsToText(TExchangeHost& Host);

// The line of one point with Decimals decimals.
std::string PointTextLine(const TExportedPoint& Point, int Decimals);
