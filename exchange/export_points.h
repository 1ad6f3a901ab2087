#pragma once
// What the point exports share: the choice made in the options dialog,
// the traverses it names, the walk over the chosen points that the text
// and shapefile exports write, and the progress operation an export runs
// under.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TCustomGeoPoint;
class TExchangeHost;
class TFieldTraverse;

// The options dialog's choice.
struct TPointExportChoice {
    bool AllTraverses = false;     // every traverse, else the current one
    bool Stations = false;         // begin point, stations, end point
    bool Pickets = true;           // the points of the traverse's surveys
    bool AdditionalPoints = true;
    bool Geodetic = true;          // X before Y; "Математическая": Y before X
};

// Runs TExportToTextOptionsForm; True with Choice set when the user
// confirmed with OK.
bool AskPointExportChoice(TPointExportChoice& Choice);

// Every traverse of the host's book in book order, or only the current
// one (none when there is none).
std::vector<TFieldTraverse*> ChosenTraverses(TExchangeHost& Host, const TPointExportChoice& Choice);

// The count of points the walk passes: per traverse the station count,
// the points of its surveys, its additional points, as chosen.
int32_t CountExportedPoints(const std::vector<TFieldTraverse*>& Traverses, const TPointExportChoice& Choice);

// The height every export writes for a point: the one the book shows for
// it (GetCorrectedH, which follows a traverse point's link to the point it
// stands on), 0 when that is unknown.
double ExportedHeight(TCustomGeoPoint& Point);

// A point as the text and shapefile exports write it: its plan
// coordinates in the chosen order and its height (ExportedHeight).
struct TExportedPoint {
    TCustomGeoPoint* Point;
    double First;
    double Second;
    double Height;
};

// Calls Visit for each chosen point that has both coordinates: per
// traverse the begin point, the stations but the list's last element, the
// end point; the survey points survey by survey; the additional points.
// The progress advances after every point, with or without coordinates,
// but the end point.
void ForEachExportedPoint(const std::vector<TFieldTraverse*>& Traverses, const TPointExportChoice& Choice,
                          const std::function<void(const TExportedPoint&)>& Visit);

// The progress of an export, for as long as it lives: Escape may
// interrupt it; the previous setting comes back at its end.
class TExportProgress {
public:
    TExportProgress(int32_t Max, const std::string& Caption);
    ~TExportProgress();
    TExportProgress(const TExportProgress&) = delete;
    TExportProgress& operator=(const TExportProgress&) = delete;

private:
    bool FAbortWasEnabled;
};
