#pragma once
// The import of stations and pickets from a text file into the book: the
// command asks for a file, runs the import wizard with the survey column
// types and the import frame (optionally pre-set from a saved setting),
// then reads the file row by row into the book through the host's commands
// and the model's setters.
//
// Modes: 1 each row is a station of a traverse, 2 each row is a picket of
// one survey, 3 each row is a picket measured from some station, the
// stations found by computing back from the pickets.

#include "exchange/import_frame_state.h"
#include "exchange/import_text_engine.h"

#include <string>

class TExchangeHost;
class TFieldTraverse;
class TSurvey;
class TUnreadableCells;

enum TImportMode { imStations = 1, imPickets = 2, imStationsAndPickets = 3 };

// The command: file, wizard, mode.
void ImportTextFile(TExchangeHost& Host, int Mode);

// The values of the current row, evaluated through the frame's expressions;
// NaN or UndefinedValue stand for empty values.
struct TImportRow {
    double X, Y, L, Vane, H;
    double A;  // direction angle
    double V;  // vertical angle as read
    double B;  // measured angle, mirrored for left angles
    std::string Name;
};
// Cells whose text gave no value go to Unreadable when it is given, left
// to right along the row.
TImportRow ReadImportRow(TImportTextEngine& Reader, TImportFrameState& Frame,
                         TUnreadableCells* Unreadable = nullptr);
// The vertical angle as the measuring keeps it: turned between zenith
// distance and elevation when the file's convention differs.
double StoredVertAngle(double V, bool FileFromZenith, bool MeasuringFromZenith);
// The elevation that reduces slope lengths; 0 for an undefined angle.
double ElevationAngle(double V, bool FileFromZenith);

// The sort order of single-precision values: the sign of A - B.
int CompareSingles(float A, float B);
// The instrument height of a survey standing on a station of known height
// and without one yet: the median (the upper one of an even count) of the
// heights the pickets of known height give. With FallBackToStation a survey
// whose pickets give none takes the instrument height of its traverse
// station.
void EstimateSurveyInstrumentHeight(TSurvey& Survey, bool FallBackToStation);
// Turns the first and last imported stations into the traverse's special
// points as the frame says they are in the file.
void ApplyFilePointsToTraverse(TFieldTraverse& Traverse, TImportFrameState& Frame);

// The modes, after the wizard closed with OK.
void ImportStations(TExchangeHost& Host, TImportTextEngine& Reader, TImportFrameState& Frame);
void ImportPickets(TExchangeHost& Host, TImportTextEngine& Reader, TImportFrameState& Frame);
void ImportStationsAndPickets(TExchangeHost& Host, TImportTextEngine& Reader, TImportFrameState& Frame);
