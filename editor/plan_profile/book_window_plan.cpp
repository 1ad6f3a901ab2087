// The page "План": the redraw after edits and switch changes, the extent of
// the book on the plan, the view's events and status bar, its scale and
// modes, zooming to all, the previous view, docking, and the misclosure
// line of the stations page.

#include "editor/window/geodesy_book_form.h"

#include "containers/container.h"
#include "controls/text/ex_status_bar.h"
#include "controls/edits/scale_selector.h"
#include "editor/plan_profile/geo_point_tree.h"
#include "editor/plan_profile/geodesy_profiler.h"
#include "editor/plan_profile/labelled_fit.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/pages/misclosure_status.h"
#include "foundation/geometry/angles.h"
#include "foundation/geometry/length_units.h"
#include "foundation/numbers/number_format.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/forms/actions.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/canvas.h"
#include "platform/text/format.h"
#include "platform/widgets/page_control.h"
#include "platform/system/timers.h"
#include "survey/book_dependents.h"
#include "survey/custom_survey_point.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Each pair of switches stays consistent: "all" cannot be on while its
// switch is off. Only the switch just toggled decides which one follows.
void KeepPairConsistent(TObject* Sender, TAction& Switch, TAction& All)
{
    // A sender that is neither action, such as the null sender from the timer, matches no branch
    // and leaves both switches as they are.
    if (Sender == &Switch && !Switch.Checked())
        All.SetChecked(false);
    else if (Sender == &All && All.Checked())
        Switch.SetChecked(true);
}

// The aiming points of a traverse oriented by direction angles hold a
// direction, not a place.
bool IsDirectionOnly(TCustomGeoPoint& Point)
{
    // Anything that is not a survey point, or is a survey point with a role other than the two
    // aiming roles, counts as a placed point.
    auto* point = dynamic_cast<TCustomSurveyPoint*>(&Point);
    if (!point || (point->Role != prAimingBeginPoint && point->Role != prAimingEndPoint))
        return false;
    // An aiming point whose measuring is not a field traverse is also treated as a place.
    auto* traverse = dynamic_cast<TFieldTraverse*>(point->GetMeasuring());
    return traverse && traverse->IsAimingDirAngle;
}

} // namespace

// Fires only once for each time it is enabled, because it turns itself off before redrawing. It
// passes a null sender, so neither switch pair is changed.
void TGeodesyBookForm::TimerTimer(TObject*)
{
    Timer->SetEnabled(false);
    ToolButton23Click(nullptr);
}

// Shared handler for the redraw command and the drawing switches. The switch pairs are corrected
// first so the redraw already sees consistent settings. Then the host view, if there is one, is
// redrawn, followed only by the container of the active page. After the redraw, the point tree is
// emptied.
void TGeodesyBookForm::ToolButton23Click(TObject* Sender)
{
    KeepPairConsistent(Sender, *DrawSurveyPointsAction, *DrawAllSurveyPointsAction);
    KeepPairConsistent(Sender, *DrawFieldTraverseAction, *DrawAllFieldTraversiesAction);
    if (TCustomContainer* host = GetHostContainer())
        host->RedrawAll(true, true);
    // A page other than the plan or the profile gets no container redraw here.
    if (PageControl->ActivePage() == PlanTabSheet)
        SelfContainer->RedrawAll(true, true);
    else if (PageControl->ActivePage() == ProfileTabSheet)
        ProfileContainer->RedrawAll(true, true);
    PointTree->Clear();
}

// The extent stays empty when there is no book or the book has no traverses. ToolButton27Click and
// ZoomToLabelledPoints test for that emptiness and then do not zoom.
void TGeodesyBookForm::SelfContainerGetFullExtent(TObject*, TFlatRect& FullExtent)
{
    FullExtent = EmptyFlatRect;
    if (!GeodesyBook || GeodesyBook->GetFieldTraverseCount() == 0)
        return;
    // Transformator 0 turns model coordinates into the flat coordinates the extent is kept in.
    TContainerTransformator& transformator = SelfContainer->GetTransformator(0);
    // Computed positions of additional points ask what depends on their
    // links: one index serves the whole walk.
    const TDependentsScope dependents(GeodesyBook.get());
    ForEachDrawnPoint(
        [&](TCustomGeoPoint* Point) {
            const TModelPoint p = Point->GetCalcPosition();
            // A NaN coordinate would spread into the rectangle, and a direction-only aiming point
            // has no place. Both are skipped, so they never widen the extent.
            if (std::isnan(p.X) || std::isnan(p.Y) || IsDirectionOnly(*Point))
                return;
            FullExtent = ExtendFlatRect(FullExtent, transformator.ModelPointToFlat(p));
        },
        true);
}

void TGeodesyBookForm::SelfContainerAfterContentDraw(TObject*)
{
    // The book is drawn onto the freshly drawn content; the snap mark is drawn later, in the paint
    // handler.
    DrawOnContainer(nullptr);
    // The mark was drawn on the picture just replaced.
    SnapMarker.X = INT_MAX;
}

void TGeodesyBookForm::SelfContainerAfterPaint(TObject*)
{
    // The snap mark is drawn after every paint, on the container's canvas and on top of the
    // content.
    DrawSnapMarker(*SelfContainer->Canvas());
}

void TGeodesyBookForm::SelfContainerScaleChange(TObject*)
{
    // The view scale is in pixels. It is converted through the device resolution into metres, so
    // the selector shows a ground scale.
    ScaleSelector->UpdateScale(PixelsToLength(TDeviceResolution(SelfContainer), luMetre, SelfContainer->ViewScale()));
}

void TGeodesyBookForm::ScaleSelectorEnter(TObject* Sender)
{
    // This is the reverse of the conversion in SelfContainerScaleChange: the selector's metre
    // value becomes a pixel scale for the view. Focus is then handed back the same way as when the
    // value did not change.
    SelfContainer->SetScaleCentered(2, LengthToPixels(TDeviceResolution(SelfContainer), luMetre, ScaleSelector->Scale()));
    ScaleSelectorEnterNoChange(Sender);
}

void TGeodesyBookForm::ScaleSelectorEnterNoChange(TObject*)
{
    // Focus leaves the scale selector for the active page, so the keys that follow reach the page
    // instead of editing the scale.
    SetActiveControl(nullptr);
    SetActiveControl(PageControl->ActivePage());
}

// This button and the next three only set the view's mode. CreatePlanPage wires them to the plan
// tool bar.
void TGeodesyBookForm::ToolButton58Click(TObject*)
{
    SelfContainer->SetMode(cmPan);
}

void TGeodesyBookForm::ToolButton59Click(TObject*)
{
    SelfContainer->SetMode(cmZoomIn);
}

void TGeodesyBookForm::ToolButton60Click(TObject*)
{
    SelfContainer->SetMode(cmZoomOut);
}

void TGeodesyBookForm::ToolButton61Click(TObject*)
{
    SelfContainer->SetMode(cmMeasureDistance);
}

void TGeodesyBookForm::SelfContainerModeChange(TObject*)
{
    // Clears whatever the previous mode left in the cursor panel, for example a measured length.
    StatusBarSelf->Panels().Items(0)->SetText("");
    StatusBarSelf->Repaint();
}

void TGeodesyBookForm::SelfContainerCursorPosChange(TObject*, const TFlatPoint& FlatPos)
{
    // The shown coordinates come from p, which SnapTracking may move off the raw cursor position.
    // SnappedPoint decides whether a point name and height are added.
    TFlatPoint p = FlatPos;
    SnapTracking(SelfContainer, FlatPos, p);
    const TModelPoint m = SelfContainer->GetTransformator(0).FlatPointToModel(p);
    // d fills the precision of each %4.*f. With d = 3, an X of 12.3456 is shown as "12.346".
    const int d = DefaultNumberPrecision;
    if (SnappedPoint) {
        PlanStatusText = Format("№ = $i1%s$iw; X = $i1%4.*f$iw; Y = $i1%4.*f$iw",
                                {SnappedPoint->GetDisplayName(), d, m.X, d, m.Y});
        // The height is added only when it is not NaN, so a point without a calculated height
        // shows only its number, X and Y.
        const double h = SnappedPoint->GetCalcHeight();
        if (!std::isnan(h))
            PlanStatusText += Format("; H = $i1%4.*f$iw", {d, h});
    } else {
        PlanStatusText = Format("X = $i1%4.*f$iw; Y = $i1%4.*f$iw", {d, m.X, d, m.Y});
    }
    // A running measurement keeps its length in the panel.
    if (SelfContainer->Mode() == cmMeasureDistance && SelfContainer->Tracking)
        return;
    StatusBarSelf->Panels().Items(0)->SetText(PlanStatusText);
    StatusBarSelf->Repaint();
}

// Only the total horizontal length is shown; the other five measured values are ignored.
void TGeodesyBookForm::SelfContainerMeasureDistance(TObject*, double Length, double, double, double, double, double)
{
    // The measured length leads: a bar too narrow for the whole text cuts
    // the cursor's place, not the result of the measuring.
    StatusBarSelf->Panels().Items(0)->SetText(
        Format("Гор. длина = $i1%4.*f$iw м; ", {int(DefaultNumberPrecision), Length}) + PlanStatusText);
    StatusBarSelf->Repaint();
}

void TGeodesyBookForm::SelfContainerStatusMessage(TObject*, const std::string& Message)
{
    // Panel 1 holds the container's messages, while panel 0 is kept for the cursor and the
    // measurement.
    StatusBarSelf->Panels().Items(1)->SetText(Message);
    StatusBarSelf->Repaint();
}

void TGeodesyBookForm::ToolButton27Click(TObject*)
{
    // On the profile page only the profile view is zoomed. Otherwise the plan is zoomed, and then
    // the host view, if there is one, is zoomed to cover the same points.
    if (!GeodesyBook || GeodesyBook->GetFieldTraverseCount() == 0)
        return;
    if (PageControl->ActivePage() == ProfileTabSheet) {
        ZoomToLabelledPoints(*ProfileContainer, 2);
        return;
    }
    ZoomToLabelledPoints(*SelfContainer, 2);
    TCustomContainer* host = GetHostContainer();
    if (!host)
        return;
    TFlatRect extent;
    SelfContainer->GetFullExtent(extent);
    if (IsEmptyFlatRect(extent))
        return;
    // The plan's corners on the host, which may be turned against the plan.
    TContainerTransformator& plan = SelfContainer->GetTransformator(0);
    // All four corners are taken, not just two. After a rotation, the host rectangle around them
    // is larger: a square turned by 45° needs a box √2 times as wide.
    std::array<TModelPoint, 4> corners = {
        plan.FlatPointToModel({extent.Left, extent.Top}), plan.FlatPointToModel({extent.Right, extent.Top}),
        plan.FlatPointToModel({extent.Right, extent.Bottom}), plan.FlatPointToModel({extent.Left, extent.Bottom})};
    // From here on the corners are used as host model points, mapped through the host's own
    // transformator 0.
    Adapter->PlanToHostPoints(corners.data(), int(corners.size()));
    TFlatRect onHost = EmptyFlatRect;
    for (const TModelPoint& corner : corners)
        onHost = ExtendFlatRect(onHost, host->GetTransformator(0).ModelPointToFlat(corner));
    // The host zoom is not animated (0), unlike the plan zoom with 2.
    host->ZoomToRect(onHost, 0);
}

// The view's extent is widened by margins measured from the label texts, so labels of points on
// the edge stay inside the window.
void TGeodesyBookForm::ZoomToLabelledPoints(TCustomContainer& View, int Animation)
{
    TFlatRect extent;
    View.GetFullExtent(extent);
    if (IsEmptyFlatRect(extent))
        return;
    std::vector<std::string> labels;
    // Profile station labels are collected only while labels are drawn. Survey point labels
    // additionally need the survey point switch.
    if (&View == ProfileContainer) {
        // The profile labels its points only while labels are drawn.
        if (DrawLabelsAction->Checked())
            for (int i = 0; i < Profiler->GetStationPointCount(); ++i)
                labels.push_back(GetPointLabel(Profiler->GetStationPoint(i)->Point));
        if (DrawLabelsAction->Checked() && DrawSurveyPointsAction->Checked())
            for (int i = 0; i < Profiler->GetSurveyPointCount(); ++i)
                labels.push_back(GetPointLabel(Profiler->GetSurveyPoint(i)->Point));
    } else {
        // Labels come from every drawn point, including those the extent leaves out for a NaN
        // position or a direction only.
        const TDependentsScope dependents(GeodesyBook.get());
        ForEachDrawnPoint([&](TCustomGeoPoint* Point) { labels.push_back(GetPointLabel(Point)); }, true);
    }
    // The labels are measured in the font and on the picture the views
    // draw them on.
    TCanvas& canvas = View.GetContentBitmap().Canvas();
    // The canvas font is saved, replaced by Arial 8 regular for measuring, and restored
    // afterwards. This keeps the view's own drawing font unchanged.
    const TFont font = canvas.Font;
    canvas.Font.Name = "Arial";
    canvas.Font.SetSize(8);
    canvas.Font.Style = 0;
    const TFitMargins margins = LabelledPointMargins(canvas, labels);
    canvas.Font = font;
    View.ZoomToRect(RectWithMargins(extent, View.ClientWidth(), View.ClientHeight(), margins), Animation);
}

void TGeodesyBookForm::BackViewUpdate(TObject*)
{
    TTabSheet* page = PageControl->ActivePage();
    // The command is enabled only when the active page is the plan or the profile and its view has
    // a previous view to return to.
    BackView->SetEnabled((page == PlanTabSheet && SelfContainer->GetLastView()) ||
                         (page == ProfileTabSheet && ProfileContainer->GetLastView()));
}

void TGeodesyBookForm::BackViewExecute(TObject*)
{
    // Any page other than the plan goes to the profile; BackViewUpdate keeps the command disabled
    // on other pages.
    if (PageControl->ActivePage() == PlanTabSheet)
        SelfContainer->PreviousView();
    else
        ProfileContainer->PreviousView();
}

void TGeodesyBookForm::ViewFloatUpdate(TObject*)
{
    // The command is checked and disabled while the window floats, so it can only make a docked
    // window float. Docking again goes through the glue actions.
    ViewFloat->SetChecked(Floating());
    ViewFloat->SetEnabled(!ViewFloat->Checked());
}

void TGeodesyBookForm::ViewFloatExecute(TObject*)
{
    ManualFloat(ScreenRect());
}

void TGeodesyBookForm::ViewGlueUpdate(TObject* Sender)
{
    // The three glue actions share this handler and are told apart by their Tag, which is compared
    // with the adapter's dock mode.
    auto* action = static_cast<TAction*>(Sender);
    action->SetChecked(Adapter && Adapter->GetDockMode() == action->Tag);
}

void TGeodesyBookForm::ViewGlueExecute(TObject* Sender)
{
    auto* action = static_cast<TAction*>(Sender);
    // A mode already in effect is not requested again. Without an adapter, nothing happens.
    if (Adapter && !action->Checked())
        Adapter->Dock(uint8_t(action->Tag));
}

void TGeodesyBookForm::UpdateMisclosureStatus()
{
    // The hint is cleared first, so a book without an active traverse shows no hint.
    StatusBar->SetHint("");
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse)
        return;
    // AngleCount is one more than the station count; five stations give 6.
    const TMisclosures misclosures{.Angle = traverse->AngleDiscrepancy,
                                   .Absolute = traverse->AbsLengthDiscrepancy,
                                   .Relative = traverse->RelativeLengthDiscrepancy,
                                   .Height = traverse->HeightDiscrepancy,
                                   .AngleLimit = traverse->AngleDiscrepancyLimit,
                                   .RelativeLimit = traverse->LengthDiscrepancyLimit,
                                   .HeightLimit = traverse->HeightDiscrepancyLimit,
                                   .Length = traverse->FullLength,
                                   .AngleCount = traverse->GetStationCount() + 1};
    const TMisclosureStatus status = FormatMisclosures(misclosures, DefaultNumberPrecision, DefaultAngleMode);
    // Formatted panel i goes to status bar panel i + 1, leaving panel 0 untouched. Each panel's
    // font is copied, recoloured, and set back with its text.
    for (size_t i = 0; i < status.Panels.size(); ++i) {
        TExStatusPanel* panel = StatusBar->Panels().Items(int(i) + 1);
        TFont font = panel->DrawingFont();
        font.Color = status.Panels[i].Color;
        panel->SetFont(font);
        panel->SetText(status.Panels[i].Text);
    }
    StatusBar->SetHint(status.Hint);
}
