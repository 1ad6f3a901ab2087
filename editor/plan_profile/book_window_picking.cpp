// Points from the plan: the pick set-up on the plan or the host's view,
// the one-point pick, the link offered to a book point found there, the
// begin and end sides and survey stations taken from the plan, stations
// and pickets traced with the mouse, and the commands that hand figures to
// a host map.

#include "editor/window/geodesy_book_form.h"
#include "editor/plan_profile/map_pick_scope.h"

#include "containers/container.h"
#include "containers/vector_container.h"
#include "containers/vector_edit_modes.h"
#include "controls/images/kelvo_image_indices.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/grids/rich_grid.h"
#include "controls/trees/tree_selector.h"
#include "editor/plan_profile/adjoining_angle_fills.h"
#include "editor/plan_profile/geo_point_tree.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/window/aligned_control.h"
#include "editor/window/menu_building.h"
#include "foundation/geometry/angles.h"
#include "foundation/geometry/directions.h"
#include "foundation/numbers/values.h"
#include "graphics/shape_figure.h"
#include "graphics/shape_types.h"
#include "platform/forms/actions.h"
#include "platform/widgets/check_list_box.h"
#include "platform/forms/control_canvas.h"
#include "platform/forms/message_dialogs.h"
#include "platform/text/format.h"
#include "platform/forms/menus.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_references.h"
#include "survey/survey.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

TMapPickScope::TMapPickScope(TGeodesyBookForm& AForm, TCustomContainer& AView, unsigned AOptions)
    : TMapPickScope(&AForm, AView, AOptions)
{
}

// Sets a view up for picking, and the destructor restores it. OnHost holds only when the view is
// the form's host container, and the view's snap flag and cursor are saved before anything
// changes.
TMapPickScope::TMapPickScope(TGeodesyBookForm* AForm, TCustomContainer& AView, unsigned AOptions)
    : Form(AForm), View(AView), Options(AOptions), OnHost(AForm && &AView == AForm->GetHostContainer()),
      SavedSnapToNodes(AView.SnapToNodes), SavedCursor(AView.GetFixedCursor())
{
    // BeginPlanPick comes before any change to the view, and the destructor calls EndPlanPick
    // after every restore.
    if (Form)
        Form->BeginPlanPick();
    if (Options & mpoNodeSnapping)
        View.SnapToNodes = true;
    // The tracking and paint handlers are replaced only on the host. The old handlers are kept
    // here for restoring and also on the form, where HostAfterPaint chains to the saved paint
    // handler.
    if (OnHost && (Options & (mpoNodeSnapping | mpoSnapHandlers))) {
        SavedTracking = View.OnTracking;
        SavedTracked = View.OnTracked;
        SavedAfterPaint = View.OnAfterPaint;
        Form->SavedHostTracked = SavedTracked;
        Form->SavedHostAfterPaint = SavedAfterPaint;
        // The lambdas capture the form pointer rather than the scope, because the view calls them
        // while it tracks.
        View.OnTracking = [F = Form](TObject* s, const TFlatPoint& previous, TFlatPoint& p) {
            F->SnapTracking(s, previous, p);
        };
        View.OnTracked = [F = Form](TObject* s, TFlatPoint& p, bool& go) { F->SnapTracked(s, p, go); };
        View.OnAfterPaint = [F = Form](TObject* s) { F->HostAfterPaint(s); };
    }
    if (Options & mpoEditMode) {
        SavedMode = View.ModeHandler();
        // A vector view switches to its edit mode; any other view gets a null mode class.
        if (dynamic_cast<TVectorContainer*>(&View)) {
            const TContainerModeHandlerClass edit = ModeHandlerClass<TContainerModeEdit>();
            View.SetModeByClass(&edit, 0, -1, -1);
        } else {
            View.SetModeByClass(nullptr, 0, -1, -1);
        }
    }
    if (Options & mpoArrowCursor)
        View.SetFixedCursor(crArrow);
}

TMapPickScope::~TMapPickScope()
{
    // Undoes the set-up: the cursor and status message first, then the handlers, the snap flag and
    // the mode, with EndPlanPick last.
    View.SetFixedCursor(SavedCursor);
    View.ClearStatusMessage();
    if (OnHost && (Options & (mpoNodeSnapping | mpoSnapHandlers))) {
        View.OnTracking = SavedTracking;
        View.OnTracked = SavedTracked;
        View.OnAfterPaint = SavedAfterPaint;
        // Clearing the form's copies stops HostAfterPaint from calling a handler that is no longer
        // the view's.
        Form->SavedHostTracked = nullptr;
        Form->SavedHostAfterPaint = nullptr;
    }
    View.SnapToNodes = SavedSnapToNodes;
    if (Options & mpoEditMode)
        View.SetModeHandler(SavedMode, -1, -1);
    if (Form)
        Form->EndPlanPick();
}

TCustomContainer& TGeodesyBookForm::GetPickView() const
{
    // Picks go to the host view when there is one, and otherwise to the plan's own container.
    TCustomContainer* host = GetHostContainer();
    return host ? *host : static_cast<TCustomContainer&>(*SelfContainer);
}

void TGeodesyBookForm::SelfContainerTracking(TObject* Sender, const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos)
{
    SnapTracking(Sender, PreviousPos, CurrentPos);
}

void TGeodesyBookForm::SelfContainerTracked(TObject* Sender, TFlatPoint& FlatPos, bool& Continue)
{
    SnapTracked(Sender, FlatPos, Continue);
}

// Runs the host's earlier paint handler first, so the snap marker is drawn over its output.
void TGeodesyBookForm::HostAfterPaint(TObject* Sender)
{
    if (SavedHostAfterPaint)
        SavedHostAfterPaint(Sender);
    if (TCustomContainer* host = GetHostContainer())
        DrawSnapMarker(*host->Canvas());
}

void TGeodesyBookForm::PickPointOnMap(TModelPoint& P)
{
    TCustomContainer& view = GetPickView();
    {
        const TMapPickScope pick(*this, view, mpoNodeSnapping | mpoEditMode | mpoArrowCursor);
        view.StatusMessage("Укажите точку. Используйте $i1Alt$iw для привязки к узлам");
        P = view.TrackModelPoint(0);
    }
    if (&view != SelfContainer) {
        // P is copied first, so the conversion does not read from its own output.
        const TModelPoint onHost = P;
        HostPointToPlan(view, *SelfContainer, onHost, P);
    }
}

// Finds the book point nearest P within the view's pick tolerance and asks whether to link to it.
// It returns that point on Yes, and null on No, when nothing is near, or when a traverse point is
// required and none is found in the allowed traverses.
TCustomGeoPoint* TGeodesyBookForm::ConfirmLinkToPointNear(const TModelPoint& P, bool EarlierTraversesOnly,
                                                          bool TraversePointsOnly)
{
    const double tolerance = GetPickView().GetPickTolerance();
    TCustomGeoPoint* found = FindNearestPoint(P, tolerance);
    if (!found)
        return nullptr;
    const TModelPoint at = found->GetCorrectedPosition();
    // The corrected position must lie strictly within the tolerance; this negated form also
    // rejects a NaN distance.
    if (!(std::hypot(at.X - P.X, at.Y - P.Y) < tolerance))
        return nullptr;
    std::string suffix;
    if (TraversePointsOnly) {
        auto* point = dynamic_cast<TCustomSurveyPoint*>(found);
        // owner stays null for anything other than a traverse point.
        auto* owner = point && IsTraversePoint(point) ? dynamic_cast<TFieldTraverse*>(point->GetMeasuring()) : nullptr;
        const int count = GeodesyBook->GetFieldTraverseCount();
        // With EarlierTraversesOnly, only the traverses before the one selected in the list count;
        // with ItemIndex 2, traverses 0 and 1 are searched.
        const int end = EarlierTraversesOnly ? FieldTraverseList->ItemIndex() : count;
        int index = -1;
        for (int i = 0; i < std::min(end, count) && index < 0; ++i)
            if (GeodesyBook->GetFieldTraverse(i) == owner)
                index = i;
        if (index < 0)
            return nullptr;
        // The suffix names the owning traverse in the question.
        suffix = " хода \"" + owner->Name + "\"";
    }
    if (auto* linked = dynamic_cast<TTraversePoint*>(found)) {
        // A chain of links ends on the point that holds the position; a
        // chain can be no longer than the book has traverse points.
        for (int guard = 0; linked->GetLinkedPoint() && guard < 1000000; ++guard)
            linked = linked->GetLinkedPoint();
        found = linked;
    }
    const std::string question =
        Format("Найдена точка \"%s\"%s. Установить ссылку на нее?", {found->GetDisplayName(), suffix});
    // Only an answer of Yes returns the point.
    return MessageDlg(question, mtConfirmation, mbYes | mbNo) == mrYes ? found : nullptr;
}

namespace {

// The number of a new point after the point numbered Previous: the next
// integer; Count (the points with the new one) when Previous is no integer.
std::string NextNumber(const std::string& Previous, int Count)
{
    int value = 0;
    const char* end = Previous.data() + Previous.size();
    const auto [rest, error] = std::from_chars(Previous.data(), end, value);
    // A text with trailing characters, such as "12a", or a number too large for int gives Count
    // instead; "12" gives "13".
    if (error != std::errc() || rest != end)
        value = Count - 1;
    return std::to_string(value + 1);
}

// The direction from From's computed position to P, rounded to the step
// of the default angle mode.
double RoundedDirection(TCustomGeoPoint& From, const TModelPoint& P)
{
    return double(RoundAngle(AngleModeDefault, DirectionAngle(From.GetCalcPosition(), P, true)));
}

// With Q a link, else P as a free position.
void LinkOrPlace(TTraversePoint& Point, TCustomGeoPoint* Q, const TModelPoint& P)
{
    if (auto* q = dynamic_cast<TTraversePoint*>(Q)) {
        Point.SetLinkedPoint(q);
    } else {
        // Any old link is cleared so that the new position holds.
        Point.SetLinkedPoint(nullptr);
        Point.SetPosition(P);
    }
}

} // namespace

// Applies a plan point to the begin side, by the start grid's row. Row 0 with a direction-angle
// aiming sets the aiming's direction or link, row 1 the begin point, and every other case the
// aiming begin point. A NaN point or no active traverse changes nothing.
void TGeodesyBookForm::SetStartFromMap(const TModelPoint& P)
{
    TFieldTraverse* t = GetActiveFieldTraverse();
    if (std::isnan(P.X) || std::isnan(P.Y) || !t)
        return;
    // The link is asked for before any change; declining it still places the point at P.
    TCustomGeoPoint* q = ConfirmLinkToPointNear(P, true, true);
    TTraversePoint& aiming = *t->AimingBeginPoint;
    if (StartPointsGrid->Row() == 0 && t->IsAimingDirAngle) {
        if (auto* linked = dynamic_cast<TTraversePoint*>(q)) {
            aiming.SetLinkedPoint(linked);
        } else {
            // Without a linked point, the direction from the begin point to P is rounded to the
            // angle mode's step, and any old link is dropped.
            aiming.SetDirAngle(RoundedDirection(*t->BeginPoint, P));
            aiming.SetLinkedPoint(nullptr);
        }
        // Each branch recalculates from the point it changed.
        t->Recalculate(&aiming);
    } else if (StartPointsGrid->Row() == 1) {
        LinkOrPlace(*t->BeginPoint, q, P);
        t->Recalculate(t->BeginPoint.get());
    } else {
        LinkOrPlace(aiming, q, P);
        // The adjoining angles are filled from the first and the last
        // station; a traverse without stations takes the aiming point alone.
        if (t->GetStationCount() > 0) {
            const double b = t->BeginPoint->GetDirAngle();
            TTraversePoint& first = *t->GetStation(0);
            const double d1 = first.GetDirAngle();
            // Angles are filled only while they are empty and both directions are defined; b = 0
            // and d1 = pi/2 give 2 pi - (pi/2 - pi) = 5 pi / 2.
            if (!IsUndefined(b) && IsUndefined(first.GetHorzAngle()) && !IsUndefined(d1))
                first.SetHorzAngle(FirstStationAngleFill(b, d1));
            TTraversePoint& last = *t->GetStation(t->GetStationCount() - 1);
            const double dn = last.GetDirAngle();
            TTraversePoint& aimingEnd = *t->AimingEndPoint;
            // The aiming end angle is filled for closed and locked traverses only; other types
            // leave it empty.
            if (!IsUndefined(b) && IsUndefined(aimingEnd.GetHorzAngle()) && !IsUndefined(dn)) {
                if (t->GetFieldTraverseType() == FieldTraverseClosed)
                    aimingEnd.SetHorzAngle(ClosedAimingEndAngleFill(b, dn));
                else if (t->GetFieldTraverseType() == FieldTraverseLocked)
                    aimingEnd.SetHorzAngle(LockedAimingEndAngleFill(b, dn));
            }
        }
        t->Recalculate(&aiming);
    }
    // Refreshes the traverse and survey pages and redraws the host.
    SidesChangedFromMap();
}

// Mirrors SetStartFromMap with the end grid: row 1 is the aiming end point, set by direction or
// link for a direction-angle aiming, and every other row is the end point.
void TGeodesyBookForm::SetEndFromMap(const TModelPoint& P)
{
    TFieldTraverse* t = GetActiveFieldTraverse();
    if (std::isnan(P.X) || std::isnan(P.Y) || !t)
        return;
    TCustomGeoPoint* q = ConfirmLinkToPointNear(P, true, true);
    TTraversePoint& aiming = *t->AimingEndPoint;
    if (EndPointsGrid->Row() == 1 && t->IsAimingDirAngle) {
        if (auto* linked = dynamic_cast<TTraversePoint*>(q)) {
            aiming.SetLinkedPoint(linked);
        } else {
            aiming.SetDirAngle(RoundedDirection(*t->EndPoint, P));
            aiming.SetLinkedPoint(nullptr);
        }
        t->Recalculate(&aiming);
    } else if (EndPointsGrid->Row() == 1) {
        LinkOrPlace(aiming, q, P);
        // The angle is filled from the last station's direction; a
        // traverse without stations takes the aiming point alone.
        const double e = aiming.GetDirAngle();
        // e = pi/2 with a last-station direction of 0 gives pi - pi/2 + 0 = pi/2.
        if (t->GetStationCount() > 0 && !IsUndefined(e) && IsUndefined(aiming.GetHorzAngle()))
            aiming.SetHorzAngle(AimingEndAngleFill(e, t->GetStation(t->GetStationCount() - 1)->GetDirAngle()));
        t->Recalculate(&aiming);
    } else {
        LinkOrPlace(*t->EndPoint, q, P);
        t->Recalculate(t->EndPoint.get());
    }
    SidesChangedFromMap();
}

void TGeodesyBookForm::SidesChangedFromMap()
{
    ShowFieldTraverse(FieldTraverseList->ItemIndex());
    RefillSurveyPage();
    if (TCustomContainer* host = GetHostContainer())
        host->RedrawAll(true, true);
}

// Sets the active survey's standing station (Standing true) or its aiming station to a traverse
// point of any traverse near P. With no active survey, no point found or the link declined,
// nothing changes.
void TGeodesyBookForm::SetSurveyStationFromMap(const TModelPoint& P, bool Standing)
{
    TSurvey* survey = GetActiveSurvey();
    TCustomGeoPoint* q = survey ? ConfirmLinkToPointNear(P, false, true) : nullptr;
    if (!q)
        return;
    if (Standing)
        survey->SetFromStation(q);
    else
        survey->AimingStation = q;
    survey->Recalculate();
    RefillSurveyPage();
    DataChanged();
    // The change would otherwise go without the question on closing.
    SetModified(true);
}

// Serves the stations action and the survey points action. Stations trace a polyline that replaces
// the traverse's stations; survey points trace a multipoint that is added to the active survey.
void TGeodesyBookForm::TraversePointsFromMapExecute(TObject* Sender)
{
    auto* action = static_cast<TAction*>(Sender);
    const bool stations = action == TraversePointsFromMap;
    TFieldTraverse* t = GetActiveFieldTraverse();
    TSurvey* survey = GetActiveSurvey();
    // The survey points action also needs an active survey.
    if (!t || (!stations && !survey))
        return;
    if (SurveyPointRichGrid->IsEditing())
        SurveyPointRichGrid->StopEdit(true);
    // The guard unchecks the action on every exit, a cancelled removal included.
    struct TChecked {
        TAction& Action;
        ~TChecked() { Action.SetChecked(false); }
    } checked{*action};
    action->SetChecked(true);
    TCustomContainer& view = GetPickView();
    std::vector<TModelPoint> points;
    {
        // Node snapping is used for stations only, and the scope ends with the block, before any
        // dialog below.
        const TMapPickScope pick(*this, view, stations ? mpoArrowCursor | mpoNodeSnapping : mpoArrowCursor);
        std::unique_ptr<TShapeFigure> shape;
        if (stations) {
            view.StatusMessage(
                "Укажите станции хода. Завершение - правая кнопка. Используйте $i1Alt$iw для привязки к узлам");
            shape = view.TrackModelPolyline(stPolyLine, 0);
        } else {
            view.StatusMessage(
                "Укажите несколько точек. Завершение - правая кнопка. Используйте $i1Alt$iw для привязки к узлам");
            shape = view.TrackModelMultipoint(stMultiPoint, 0);
        }
        // The points of all parts are joined into one list.
        for (const auto& part : shape->GetGeometry().Parts)
            points.insert(points.end(), part.begin(), part.end());
    }
    if (stations) {
        // With more than one station the user must confirm removing the old ones; cancelling
        // leaves the traverse as it was.
        if (t->GetStationCount() > 1 && MessageDlg("Удалить старые точки теодолитного хода?", mtConfirmation,
                                                   mbOK | mbCancel) != mrOk)
            return;
        // ReferencesYesToAll is reset before the removal questions for these stations.
        ReferencesYesToAll = false;
        for (const auto& station : t->Stations) {
            ConfirmPointReferencesRemoval(station.get(), GeodesyBook.get(), t->Name);
            RemovePointReferences(station.get(), GeodesyBook.get());
        }
        t->Stations.clear();
        t->RelinkSources();
    }
    if (Adapter)
        Adapter->HostToPlanPoints(points.data(), int(points.size()));
    for (const TModelPoint& p : points) {
        if (stations) {
            const int before = t->GetStationCount();
            TTraversePoint* station = t->AddStation();
            station->SetPosition(p);
            // Each number continues the previous one, so "8" follows "7"; the first point gets
            // "1".
            station->SetNumber(before > 0 ? NextNumber(t->GetStation(before - 1)->Number, before + 1)
                                          : std::to_string(before + 1));
        } else {
            const int before = int(survey->SurveyPoints.size());
            TSurveyPoint* point = survey->AddSurveyPoint();
            point->SetPosition(p);
            point->SetNumber(before > 0 ? NextNumber(survey->SurveyPoints[size_t(before - 1)]->Number, before + 1)
                                        : std::to_string(before + 1));
        }
    }
    if (stations) {
        const TModelPoint end = t->EndPoint->GetCalcPosition();
        // The end point's position is added as the final station when it has one, and always for a
        // hanging traverse.
        if ((!std::isnan(end.X) && !std::isnan(end.Y)) || t->GetFieldTraverseType() == FieldTraverseHanging)
            t->AddStation()->SetPosition(end);
        const double e = t->AimingEndPoint->GetDirAngle();
        // The aiming end angle is filled from the new last station whenever the aiming direction
        // is defined, replacing any angle it had.
        if (!IsUndefined(e) && t->GetStationCount() > 0)
            t->AimingEndPoint->SetHorzAngle(AimingEndAngleFill(e, t->GetStation(t->GetStationCount() - 1)->GetDirAngle()));
        // Recalculates from the begin point, since every station changed.
        t->Recalculate(t->BeginPoint.get());
        UpdateStationGrids(t, false);
        FocusGrid(PointsRichGrid);
    }
    RefillSurveyPage();
    DataChanged();
    SetModified(true);
}

void TGeodesyBookForm::RefillSurveyPage()
{
    ShowSurvey(GetActiveSurvey(), false);
}


// Enabled only when the focused control has a point to take. On the surveys page these are the
// survey's station editors or its points grid; on the stations page they are the start grid, the
// end grid, or a stations row whose source is not the begin point.
void TGeodesyBookForm::PointFromMapUpdate(TObject*)
{
    TFieldTraverse* t = GetActiveFieldTraverse();
    const TWinControl* focused = GetFocusedGrid();
    bool enabled = false;
    if (!t) {
        enabled = false;
    } else if (PageControl->ActivePage() == SurveysTabSheet) {
        const TTabSheet* tab = SurveyPageControl->ActivePage();
        enabled = (tab == SurveyParamsTabSheet &&
                   (focused == SurveyFromPointComboEdit || focused == SurveyAimingPointTreeSelector)) ||
                  (tab == SurveyPointsTabSheet && focused == SurveyPointRichGrid);
    } else if (PageControl->ActivePage() == TraversePointsTabSheet) {
        // A traverse without adjoining keeps only the begin point row (1) of the start grid and
        // the end point row (0) of the end grid.
        const bool adjoining = t->GetFieldTraverseType() != FieldTraverseWithoutAdjoining;
        if (focused == StartPointsGrid)
            enabled = adjoining || StartPointsGrid->Row() == 1;
        else if (focused == EndPointsGrid)
            enabled = adjoining || EndPointsGrid->Row() == 0;
        else if (focused == PointsRichGrid)
            if (auto* station = dynamic_cast<TCustomSurveyPoint*>(GetActiveStation()))
                enabled = station->GetSourceStation() != t->BeginPoint.get();
    }
    PointFromMap->SetEnabled(enabled);
}

void TGeodesyBookForm::PointFromMapExecute(TObject*)
{
    TFieldTraverse* t = GetActiveFieldTraverse();
    if (!t)
        return;
    // The tool button stays down while picking, and the guard raises it again on every exit.
    struct TDown {
        TToolButton& Button;
        ~TDown() { Button.SetDown(false); }
    } down{*ToolButton32};
    ToolButton32->SetDown(true);
    // Edits in progress in the three station grids end before the point is taken.
    for (TRichGrid* grid : {StartPointsGrid, EndPointsGrid, PointsRichGrid})
        if (grid->IsEditing())
            grid->StopEdit(true);
    TWinControl* focused = GetFocusedGrid();
    TModelPoint p;
    // The survey's station editors pick and link at once, without the grid handling below.
    if (focused == SurveyFromPointComboEdit || focused == SurveyAimingPointTreeSelector) {
        PickPointOnMap(p);
        SetSurveyStationFromMap(p, focused == SurveyFromPointComboEdit);
        return;
    }
    const bool onSurvey = focused == SurveyPointRichGrid;
    TCustomGeoPoint* target = nullptr;
    TCustomGeoPoint* rowSource = nullptr;  // the source station of the stations grid's row
    // On the survey grid the target is the point at the current row, when that row is valid.
    if (onSurvey) {
        TSurvey* survey = GetActiveSurvey();
        const int row = SurveyPointRichGrid->Row();
        if (survey && row >= 0 && row < int(survey->SurveyPoints.size()))
            target = survey->SurveyPoints[size_t(row)].get();
        SurveyPointRichGrid->Repaint();
    } else {
        // Elsewhere the target is the begin point or the end point, or the source station of the
        // stations grid's current row.
        if (auto* station = dynamic_cast<TCustomSurveyPoint*>(GetActiveStation()))
            rowSource = station->GetSourceStation();
        if (focused == StartPointsGrid)
            target = t->BeginPoint.get();
        else if (focused == EndPointsGrid)
            target = t->EndPoint.get();
        else if (focused == PointsRichGrid)
            target = rowSource;
        if (auto* grid = dynamic_cast<TRichGrid*>(focused))
            grid->Repaint();
    }
    // Nothing is picked without a target.
    if (!target)
        return;
    PickPointOnMap(p);
    if (onSurvey) {
        target->SetPosition(p);
        RefillSurveyPage();
        SurveyPointRichGrid->Repaint();
    } else {
        // The begin point, and the end point picked through the end grid, go through the side
        // handlers, which may link. The end point reached as a row source moves its own source
        // station, and any other target just takes the position.
        if (target == t->BeginPoint.get())
            SetStartFromMap(p);
        else if (target == t->EndPoint.get() && focused == EndPointsGrid)
            SetEndFromMap(p);
        else if (target == t->EndPoint.get())
            t->EndPoint->GetSourceStation()->SetPosition(p);
        else
            target->SetPosition(p);
        ShowFieldTraverse(FieldTraverseList->ItemIndex());
        // Recalculation starts from the row's source when there is one, and otherwise from the
        // begin point.
        t->Recalculate(rowSource ? rowSource : t->BeginPoint.get());
        UpdateStationGrids(t, false);
        RefillSurveyPage();
        if (target != t->BeginPoint.get() && target != t->EndPoint.get())
            PointsRichGrid->Repaint();
    }
    DataChanged();
    SetModified(true);
}

void TGeodesyBookForm::TraversePointsFromMapUpdate(TObject*)
{
    TFieldTraverse* t = GetActiveFieldTraverse();
    bool enabled = false;
    // Tracing stations needs the stations page, a begin point with a position and a first station
    // with a defined base direction.
    if (t && PageControl->ActivePage() == TraversePointsTabSheet) {
        const TModelPoint begin = t->BeginPoint->GetCalcPosition();
        enabled = !std::isnan(begin.X) && !std::isnan(begin.Y) && t->GetStationCount() > 0 &&
                  !IsUndefined(t->GetStation(0)->GetBaseDirAngle());
    }
    TraversePointsFromMap->SetEnabled(enabled);
}

void TGeodesyBookForm::SurveyPointsFromMapUpdate(TObject*)
{
    const TSurvey* survey = GetActiveSurvey();
    // A null station counts as unknown, and so does one with a NaN coordinate.
    const auto known = [](TCustomGeoPoint* p) {
        if (!p)
            return false;
        const TModelPoint c = p->GetCalcPosition();
        return !std::isnan(c.X) && !std::isnan(c.Y);
    };
    SurveyPointsFromMap->SetEnabled(survey && PageControl->ActivePage() == SurveysTabSheet &&
                                    SurveyPageControl->ActivePage() == SurveyPointsTabSheet &&
                                    known(survey->GetFromStation()) && known(survey->AimingStation));
}

// Creates the pick and host-figure actions with their execute and update handlers, gives them
// pictures and puts the pick button on ToolBar1. It then builds the surveys page's tool bar and
// popup menu. The stations and survey points actions share TraversePointsFromMapExecute, which
// tells them apart by the sender.
void TGeodesyBookForm::CreatePickCommands()
{
    PointFromMap = AddAction("PointFromMap", "Взять координаты точки карты", [this](TObject* s) { PointFromMapExecute(s); },
                             [this](TObject* s) { PointFromMapUpdate(s); });
    TraversePointsFromMap =
        AddAction("TraversePointsFromMap", "Указать ход по карте", [this](TObject* s) { TraversePointsFromMapExecute(s); },
                  [this](TObject* s) { TraversePointsFromMapUpdate(s); });
    SurveyPointsFromMap =
        AddAction("SurveyPointsFromMap", "Указать точки на плане", [this](TObject* s) { TraversePointsFromMapExecute(s); },
                  [this](TObject* s) { SurveyPointsFromMapUpdate(s); });
    SurveyPointsFromFeatures = AddAction("SurveyPointsFromFeatures", "Снять с выделенной фигуры",
                                         [this](TObject* s) { SurveyPointsFromFeaturesExecute(s); },
                                         [this](TObject* s) { SurveyPointsFromFeaturesUpdate(s); });
    PlaceSurveyPoints = AddAction("PlaceSurveyPoints", "Поместить точки на карту",
                                  [this](TObject* s) { PlaceSurveyPointsExecute(s); },
                                  [this](TObject* s) { PlaceSurveyPointsUpdate(s); });
    const auto track = [this](TObject* s) { TrackLineExecute(s); };
    const auto trackUpdate = [this](TObject* s) { TrackLineUpdate(s); };
    // The four tracing actions share one execute handler that branches on the sender; TrackPolygon
    // has its own update.
    TrackLine = AddAction("TrackLine", "Соединить две точки линией", track, trackUpdate);
    TrackPolyline = AddAction("TrackPolyline", "Соединить точки полилинией", track, trackUpdate);
    TrackLines = AddAction("TrackLines", "Соединить точки отрезками", track, trackUpdate);
    TrackPolygon = AddAction("TrackPolygon", "Построить полигон", track, [this](TObject* s) { TrackPolygonUpdate(s); });
    const std::pair<TAction*, int> pictures[] = {
        {PointFromMap, kiPointFromMap},         {TraversePointsFromMap, kiPointsFromPlan},
        {SurveyPointsFromMap, kiPointsFromPlan}, {SurveyPointsFromFeatures, kiPointsFromFigure},
        {PlaceSurveyPoints, kiPlaceSurveyPoints}, {TrackLine, kiTrackLine},
        {TrackPolyline, kiTrackPolyline},        {TrackLines, kiTrackLines},
        {TrackPolygon, kiTrackPolygon},
    };
    for (const auto& [action, image] : pictures)
        action->ImageIndex = image;

    ToolButton32 = AddToolButton(this, ToolBar1, "ToolButton32", PointFromMap);

    // The surveys page's commands; all but "Указать точки на плане" need a
    // host map.
    struct TCommand {
        TAction* Action;
        const char* Name;  // of the tool button, and of the menu items without "ToolButton"
    };
    // A null action stands for a separator, in the tool bar and in both menus.
    const TCommand commands[] = {
        {nullptr, "PlaceSeparator"},  {PlaceSurveyPoints, "PlaceSurveyPoints"},
        {TrackLine, "TrackLine"},     {TrackPolyline, "TrackPolyline"},
        {TrackLines, "TrackLines"},   {TrackPolygon, "TrackPolygon"},
        {SurveyPointsFromMap, "FromMap"}, {SurveyPointsFromFeatures, "FromFeatures"},
    };
    // A 26-pixel tool bar docked at the top of the surveys page.
    ToolBarSurveyPoints = AlignedControl<TToolBar>(this, SurveysTabSheet, "ToolBarSurveyPoints", alTop, 26);
    ToolBarSurveyPoints->SetFlat(true);
    ToolBarSurveyPoints->SetImages(ImageResources()->ImageList.get());
    PopupMenuSurveyPoints = new TPopupMenu(this);
    PopupMenuSurveyPoints->SetName("PopupMenuSurveyPoints");
    SurveyPointRichGrid->SetPopupMenu(PopupMenuSurveyPoints);
    for (const TCommand& c : commands) {
        const std::string name = c.Name;
        TToolButton* button = AddToolButton(this, ToolBarSurveyPoints, "ToolButton" + name, c.Action);
        if (c.Action == SurveyPointsFromMap)
            ToolButtonFromMap = button;
        if (c.Action) {
            AddActionItem(this, MenuItemBook, "MenuItem" + name, c.Action);
            // The popup items take a trailing "_" so that their names differ from those in the
            // book menu.
            AddActionItem(this, PopupMenuSurveyPoints->Items(), "MenuItem" + name + "_", c.Action);
        } else {
            AddMenuItem(this, MenuItemBook, "MenuItem" + name, "-");
            AddMenuItem(this, PopupMenuSurveyPoints->Items(), "MenuItem" + name + "_", "-");
        }
    }
    // The plan's own container sends its tracking to the same snapping that the pick scope
    // installs on a host.
    SelfContainer->OnTracking = [this](TObject* s, const TFlatPoint& previous, TFlatPoint& p) {
        SelfContainerTracking(s, previous, p);
    };
    SelfContainer->OnTracked = [this](TObject* s, TFlatPoint& p, bool& go) { SelfContainerTracked(s, p, go); };
}
