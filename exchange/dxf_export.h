#pragma once
// The export of the book to an ASCII DXF drawing ("Экспорт в DXF..."): per
// chosen traverse named N, a POINT on layer N for its begin point,
// stations and end point and a POLYLINE through them, POINTs on
// N-Пикеты for the survey points and on N-Засечки for the additional
// points, and a TEXT label of each on N-Подписи in the drawing's
// standard text style. With "Геодезическая" the
// drawing's user axes put X up and Y to the right, as surveyors draw.

class TAutoCadDrawing;
class TExchangeHost;
struct TPointExportChoice;

// The command: the options dialog, the host's ExportSaveDialog for DXF,
// then the file. Cancel in either dialog writes nothing. The entities
// gathered until an interruption (Escape) or an error are written, then it
// passes on; a file that cannot be written keeps its previous content.
void ExportBookToDxf(TExchangeHost& Host);

// Fills Drawing with the chosen points of the host's book as the command
// does, the progress advancing as it goes; what was stored stays in the
// drawing when it stops early.
void FillBookDrawing(TExchangeHost& Host, const TPointExportChoice& Choice, TAutoCadDrawing& Drawing);
