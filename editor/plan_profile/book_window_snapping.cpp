// Snapping tracked points onto book points: the index of the drawn points,
// the nearest-point search, the snap of a view's flat point with its mark,
// and the bracket around a pick on the plan or on a host view.

#include "editor/window/geodesy_book_form.h"

#include "containers/container.h"
#include "editor/plan_profile/geo_point_tree.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/window/scope_exit.h"
#include "foundation/geometry/point_operations.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/screen_image.h"
#include "platform/widgets/page_control.h"
#include "survey/book_dependents.h"
#include "survey/geo_point.h"
#include "survey/geodesy_book.h"

#include <cmath>

void TGeodesyBookForm::ForEachDrawnPoint(const std::function<void(TCustomGeoPoint*)>& Proc, bool AllStations)
{
    if (!GeodesyBook)
        return;
    const TDrawnPointsView view{
        .Switches = GetDrawSwitches(), .ActiveTraverse = GetActiveFieldTraverse(), .ActiveSurvey = GetActiveSurvey()};
    ::ForEachDrawnPoint(*GeodesyBook, view, Proc, AllStations);
}

void TGeodesyBookForm::RebuildPointTree()
{
    PointTree->Clear();
    // Corrected positions of additional points ask what depends on their
    // links: one index serves the whole walk.
    const TDependentsScope dependents(GeodesyBook.get());
    ForEachDrawnPoint([this](TCustomGeoPoint* Point) { PointTree->AddPoint(Point); }, false);
}

TCustomGeoPoint* TGeodesyBookForm::FindNearestPoint(const TModelPoint& Q, double Radius)
{
    if (PointTree->IsEmpty())
        RebuildPointTree();
    return PointTree->FindNearest(Q, Radius);
}

TCustomGeoPoint* TGeodesyBookForm::SnapToBookPoint(TFlatPoint& P, TCustomContainer& Host, double Radius)
{
    TModelPoint q;
    HostPointToPlan(Host, *SelfContainer, Host.GetTransformator(0).FlatPointToModel(P), q);
    TCustomGeoPoint* nearest = FindNearestPoint(q, Radius);
    if (!nearest)
        return nullptr;
    const TModelPoint corrected = nearest->GetCorrectedPosition();
    if (!(std::hypot(corrected.X - q.X, corrected.Y - q.Y) < Radius))
        return nullptr;
    TModelPoint onHost;
    PlanPointToHost(*SelfContainer, Host, corrected, onHost);
    P = Host.GetTransformator(0).ModelPointToFlat(onHost);
    return nearest;
}

void TGeodesyBookForm::BeginPlanPick()
{
    if (!GetHostContainer()) {
        PageControl->Tag = PageControl->ActivePageIndex();
        bool allow = true;
        if (PageControl->OnChanging)
            PageControl->OnChanging(PageControl, allow);
        PageControl->SetActivePage(PlanTabSheet);
        SelfContainer->RedrawAll(true, true);
    } else if (Floating()) {
        Hide();
    }
}

void TGeodesyBookForm::EndPlanPick()
{
    if (!GetHostContainer()) {
        PageControl->SetActivePageIndex(int(PageControl->Tag));
        if (PageControl->OnChange) {
            PageChangedByCode = true;
            const TOnExit changed([this] { PageChangedByCode = false; });
            PageControl->OnChange(PageControl);
        }
    } else if (Floating()) {
        Show();
    }
}

void TGeodesyBookForm::SnapTracked(TObject* Sender, TFlatPoint& P, bool& Continue)
{
    // The view that tracks gives the tolerance and the conversions: the
    // host view during a host command, the plan in the stand-alone program.
    if (auto* view = dynamic_cast<TCustomContainer*>(Sender); view && Adapter)
        SnapToBookPoint(P, *view, view->GetPickTolerance());
    if (SavedHostTracked)
        SavedHostTracked(Sender, P, Continue);
}

void TGeodesyBookForm::SnapTracking(TObject* Sender, const TFlatPoint&, TFlatPoint& P)
{
    SnappedPoint = nullptr;
    auto* view = dynamic_cast<TCustomContainer*>(Sender);
    if (!Adapter || !view)
        return;
    const HDC dc = GetDC(view);
    TCanvas canvas(dc);
    // Not-xor: drawing the mark a second time takes it away.
    DrawSnapMarker(canvas);
    SnapMarker.X = INT_MAX;
    TFlatPoint snapped = P;
    if (TCustomGeoPoint* point = SnapToBookPoint(snapped, *view, view->GetPickTolerance())) {
        SnappedPoint = point;
        P = snapped;
        SnapMarker = view->FlatToDevice(P);
        DrawSnapMarker(canvas);
    }
    canvas.SetHandle(0);
    ReleaseDC(view, dc);
}
