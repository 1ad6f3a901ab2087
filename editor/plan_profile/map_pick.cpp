/*
 * Runs an interactive pick on a view and returns its points in plan coordinates. PickOnView sets
 * up the book window's pick environment through TMapPickScope, puts in an optional OnTracked
 * handler and sets aside any track in progress, then tracks a point, a segment or a polyline.
 * ShapePoints joins a tracked polyline's parts into one list. All of this set-up is undone by
 * scope guards before the result is checked and converted, so it is put back even when tracking
 * throws.
 */
#include "editor/plan_profile/map_pick.h"

#include "containers/custom_container.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/plan_profile/map_pick_scope.h"
#include "editor/window/scope_exit.h"
#include "graphics/shape_multipart.h"
#include "platform/system/exceptions.h"

namespace {

// The points of a tracked polyline.
std::vector<TModelPoint> ShapePoints(TShapeFigure* Shape)
{
    std::vector<TModelPoint> points;
    // A shape that is not a multipart polyline, a null one included, gives no points.
    if (auto* polyline = dynamic_cast<TShapeMultipart*>(Shape))
        for (int part = 0; part < polyline->GetPartCount(); ++part)
            for (int i = 0; i < polyline->GetPartPointCount(part); ++i)
                points.push_back(polyline->GetPoint(part, i));
    return points;
}

} // namespace

std::vector<TModelPoint> PickOnView(TGeodesyAdapter* Adapter, TCustomContainer& View, TPickTrack Track,
                                    const std::string& Prompt, TTrackedPosEvent OwnTracked)
{
    std::vector<TModelPoint> points;
    {
        const TMapPickScope pick(Adapter ? Adapter->Form() : nullptr, View,
                                 mpoNodeSnapping | mpoEditMode | mpoArrowCursor);
        const TTrackedPosEvent savedTracked = View.OnTracked;
        const TOnExit tracked([&] { View.OnTracked = savedTracked; });
        if (OwnTracked)
            View.OnTracked = std::move(OwnTracked);
        View.PushTrackState();
        // The guards run in reverse order at the block's end: the track state is popped first,
        // then OnTracked is restored, then the pick scope is undone.
        const TOnExit track([&] { View.PopTrackState(); });
        View.StatusMessage(Prompt);
        switch (Track) {
        case TPickTrack::Point: points.push_back(View.TrackModelPoint(0)); break;
        case TPickTrack::Segment: points = ShapePoints(View.TrackModelSegment(stPolyLine, 0).get()); break;
        case TPickTrack::ThreePoints: points = ShapePoints(View.TrackModelPolyline(stPolyLine, 0).get()); break;
        }
    }
    // The view is already restored here, so this abort leaves no pick set-up behind.
    if (Track == TPickTrack::Segment && points.size() < 2)
        throw EAbort();
    if (Adapter && !points.empty())
        Adapter->HostToPlanPoints(points.data(), int(points.size()));
    return points;
}
