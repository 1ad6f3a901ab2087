/*
 * Lets the user pick a point, a segment or a polyline on a view, then returns the picked points
 * converted into plan coordinates. For the length of the pick, PickOnView puts the view into a
 * picking state: the form's snapping handlers or the caller's tracked handler, node snapping, the
 * vector edit mode, a fixed cursor and a prompt. Each change is paired with a TOnExit guard that
 * puts the old state back. The guards run in reverse order when the inner block ends, on an
 * exception too, so the view is whole again before any abort or conversion happens.
 */
#include "editor/map_pick.h"

#include "containers/container_mode_handler.h"
#include "containers/custom_container.h"
#include "containers/vector_container.h"
#include "containers/vector_edit_modes.h"
#include "editor/geodesy_adapter.h"
#include "editor/geodesy_book_form.h"
#include "editor/scope_exit.h"
#include "graphics/shape_multipart.h"
#include "platform/exceptions.h"

namespace {

// The points of a tracked polyline.
std::vector<TModelPoint> ShapePoints(TShapeFigure* Shape)
{
    // Any shape that is not a TShapeMultipart, a null one included, gives an empty vector.
    std::vector<TModelPoint> points;
    // The points of all parts go into one flat list, part by part and in order within each part.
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
    TCustomContainer* view = &View;
    TGeodesyBookForm* window = Adapter ? Adapter->Form() : nullptr;
    std::vector<TModelPoint> points;
    {
        // The form's plan pick starts before any view state changes, and its guard is declared
        // first, so EndPlanPick runs last, after every other restore.
        if (window)
            window->BeginPlanPick();
        const TOnExit endPick([&] {
            if (window)
                window->EndPlanPick();
        });
        // The handlers and the snap flag are copied so that the handlers guard can restore exactly
        // what the caller had.
        const TTrackingPosEvent savedTracking = view->OnTracking;
        const TTrackedPosEvent savedTracked = view->OnTracked;
        const bool savedSnap = view->SnapToNodes;
        const TOnExit handlers([&] {
            view->OnTracking = savedTracking;
            view->OnTracked = savedTracked;
            view->SnapToNodes = savedSnap;
        });
        if (window) {
            // With a form, tracking always snaps through the form, while the tracked step uses the
            // caller's OwnTracked when one is given. Without a form, only OwnTracked, if any, is
            // installed.
            view->OnTracking = [window](TObject* s, const TFlatPoint& previous, TFlatPoint& p) {
                window->SnapTracking(s, previous, p);
            };
            if (OwnTracked)
                view->OnTracked = OwnTracked;
            else
                view->OnTracked = [window](TObject* s, TFlatPoint& p, bool& go) { window->SnapTracked(s, p, go); };
        } else if (OwnTracked) {
            view->OnTracked = OwnTracked;
        }
        view->SnapToNodes = true;
        // The mode guard puts the saved handler back even when the view was not switched, for
        // example on a view that is not a TVectorContainer.
        TContainerModeHandler* savedMode = view->ModeHandler();
        const TOnExit mode([&] { view->SetModeHandler(savedMode, -1, -1); });
        if (dynamic_cast<TVectorContainer*>(view)) {
            const TContainerModeHandlerClass edit = ModeHandlerClass<TContainerModeEdit>();
            view->SetModeByClass(&edit, 0, -1, -1);
        }
        // The track state is pushed after the mode change and popped before the mode is restored.
        view->PushTrackState();
        const TOnExit track([&] { view->PopTrackState(); });
        view->SetFixedCursor(-2);
        const TOnExit cursor([&] { view->SetFixedCursor(0); });
        view->StatusMessage(Prompt);
        const TOnExit status([&] { view->ClearStatusMessage(); });
        // Only the point case always yields exactly one point. The segment and polyline cases
        // flatten whatever shape the tracking returned.
        switch (Track) {
        case TPickTrack::Point: points.push_back(view->TrackModelPoint(0)); break;
        case TPickTrack::Segment: points = ShapePoints(view->TrackModelSegment(stPolyLine, 0).get()); break;
        case TPickTrack::ThreePoints: points = ShapePoints(view->TrackModelPolyline(stPolyLine, 0).get()); break;
        }
    }
    // This runs after the block, with the view already restored. A segment with fewer than two
    // points, such as an empty or non-polyline result, counts as a cancelled pick. The other cases
    // are not checked here.
    if (Track == TPickTrack::Segment && points.size() < 2)
        throw EAbort();
    // The conversion rewrites the points in place and is skipped when there is no adapter or no
    // point.
    if (Adapter && !points.empty())
        Adapter->HostToPlanPoints(points.data(), int(points.size()));
    return points;
}

