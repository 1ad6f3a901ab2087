#pragma once
// Tracks: the interactive input of points on a container. A track has a
// kind (a point, a rectangle, a polyline ...); its state holds the points
// entered so far, the settings some kinds need, the last pointer position,
// and draws the inverted feedback of the figure being entered.

#include "containers/container_types.h"
#include "foundation/geometry/geometry_records.h"
#include "foundation/collections/local_heap.h"
#include "platform/system/exceptions.h"
#include "platform/drawing/point_rect.h"

#include <cstdint>
#include <vector>

class TCanvas;
class TCustomContainer;

enum TTrackKind : uint8_t {
    tkNone,
    tkPoint,           // ends after 1 point
    tkMultipoint,      // finished by the user
    tkDividedRect,     // the rest end after 2 points, except
    tkFilledRect,
    tkAspectRect,
    tkCell,            // 1 point
    tkCircle,
    tkFilledCircle,
    tkEllipse,
    tkFilledEllipse,
    tkSegment,
    tkPolyline,        // and the polygons: finished by the user
    tkPolygon,
    tkFilledPolygon,
};

// A set of track kinds, one bit per kind.
using TTrackKinds = uint32_t;

constexpr TTrackKinds TrackKindBit(TTrackKind Kind) { return TTrackKinds(1) << Kind; }

constexpr bool TrackKindIn(TTrackKind Kind, TTrackKinds Kinds) { return (Kinds & TrackKindBit(Kind)) != 0; }

// A press and a release far enough apart give both points.
inline constexpr TTrackKinds DragTrackKinds =
    TrackKindBit(tkDividedRect) | TrackKindBit(tkFilledRect) | TrackKindBit(tkAspectRect) |
    TrackKindBit(tkCircle) | TrackKindBit(tkFilledCircle) | TrackKindBit(tkEllipse) |
    TrackKindBit(tkFilledEllipse) | TrackKindBit(tkSegment);
// The user finishes them.
inline constexpr TTrackKinds MultipointTrackKinds = TrackKindBit(tkMultipoint) | TrackKindBit(tkPolyline) |
                                                    TrackKindBit(tkPolygon) | TrackKindBit(tkFilledPolygon);
// Drawn filled; no feedback while the content is still being drawn.
inline constexpr TTrackKinds FilledTrackKinds = TrackKindBit(tkFilledRect) | TrackKindBit(tkFilledCircle) |
                                                TrackKindBit(tkFilledEllipse) | TrackKindBit(tkFilledPolygon);
// The pointer snaps to 15-degree steps from the last point with Ctrl.
inline constexpr TTrackKinds AngleStepTrackKinds = TrackKindBit(tkMultipoint) | TrackKindBit(tkSegment) |
                                                   TrackKindBit(tkPolyline) | TrackKindBit(tkPolygon) |
                                                   TrackKindBit(tkFilledPolygon);

// The user cancelled the track (Esc, the menu's cancel, a right click on a
// point track). Silent, like every abort.
class EEscapeAbort : public EAbort {
public:
    EEscapeAbort() : EAbort("") {}
};

// The track degenerated to a click where a drag was wanted. Silent.
class EPointTracked : public EAbort {
public:
    EPointTracked() : EAbort("") {}
};

class TTrackState {
public:
    // Raises Exception without a container.
    explicit TTrackState(TCustomContainer* AContainer);
    TTrackState(const TTrackState&) = delete;
    TTrackState& operator=(const TTrackState&) = delete;

    TCustomContainer* Container() const { return FContainer; }

    TTrackKind Kind = tkNone;
    // Cell width and height of a cell track.
    TFlatPoint CellSize{0, 0};
    // Inner division lines of a divided rectangle.
    int DivisionsX = 0;
    int DivisionsY = 0;
    // The last processed pointer position; undefined at the start.
    TFlatPoint CursorPos = UndefinedFlatPoint;

    // Copies Source (of the same container, else Exception): its points in
    // order, its kind, cell size, divisions and pointer position.
    void Assign(const TTrackState& Source);
    // Removes every point and releases their memory.
    void Clear();
    // A new zeroed point at the end, for the caller to fill.
    TFlatPoint& AddPoint();
    // Takes the last point off (its memory goes with the next Clear).
    void DeleteLastPoint();
    int GetPointCount() const { return int(Points.size()); }
    const TFlatPoint& GetPoint(int Index) const { return *Points.at(Index); }
    TPoint GetDevicePoint(int Index) const;
    const std::vector<TFlatPoint*>& GetPoints() const { return Points; }

    // The inverted feedback of this state on Canvas.
    void Draw(TCanvas& Canvas) const;

private:
    void DrawFigure(TCanvas& Canvas, TPoint C) const;
    void DrawDivisions(TCanvas& Canvas, TPoint P0, TPoint C) const;

    TCustomContainer* FContainer;
    std::vector<TFlatPoint*> Points;
    TLocalHeap Heap;
};

// The rectangle from the first point to the pointer (Wa x Ha the aspect,
// all device pixels) fitted to the aspect of (Wa - 4) x (Ha - 4), keeping the
// direction of the drag; (Left, Top, Left, Top + 1) when R or the aspect is
// too small.
TRect AspectFittedRect(const TRect& R, int Wa, int Ha);

// The mark of a multipoint track at (X, Y): clear brush, the canvas's pen.
void DrawMultipointMark(TCanvas& Canvas, TMultipointTracker Mark, int X, int Y);
