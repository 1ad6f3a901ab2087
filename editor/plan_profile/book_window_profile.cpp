// The page "Профиль": its controls, the profile rebuilt along the traverse
// or along an axis drawn on the plan, the profile drawn, snapped to and
// reported in its status bar, and its scales and modes.

#include "editor/window/geodesy_book_form.h"

#include "containers/container.h"
#include "controls/text/ex_status_bar.h"
#include "controls/edits/float_edit.h"
#include "controls/images/kelvo_image_indices.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/edits/scale_selector.h"
#include "editor/window/aligned_control.h"
#include "editor/window/book_window_settings.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/plan_profile/geodesy_profiler.h"
#include "editor/plan_profile/map_pick_scope.h"
#include "editor/window/menu_building.h"
#include "foundation/geometry/length_units.h"
#include "foundation/numbers/number_format.h"
#include "foundation/geometry/rect_operations.h"
#include "graphics/shape_figure.h"
#include "graphics/shape_types.h"
#include "platform/forms/actions.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/screen_image.h"
#include "platform/text/format.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Creates a scale selector owned by Owner, fills its list with Rows, shows Scale through
// UpdateScale and puts it on Bar at 90 pixels wide; the caller wires its events.
TScaleSelector* AddScaleSelector(TComponent* Owner, TToolBar* Bar, const std::string& Name,
                                 const std::vector<std::string>& Rows, double Scale)
{
    auto* selector = new TScaleSelector(Owner);
    selector->SetName(Name);
    selector->SetItems(Rows);
    selector->UpdateScale(Scale);
    AddToolBarControl(Owner, Bar, selector, 90);
    return selector;
}

const std::vector<std::string> VerticalScales = {"1:1",  "1:2",   "1:3",   "1:5",   "1:10",  "1:25",
                                                 "1:50", "1:100", "1:250", "1:500", "1:1000"};

} // namespace

// Builds the profile page: a tool bar on top, a one-panel status bar at the bottom and the profile
// view filling the rest, with each view event routed to a handler below.
void TGeodesyBookForm::CreateProfilePage()
{
    ToolBarProfile = AlignedControl<TToolBar>(this, ProfileTabSheet, "ToolBarProfile", alTop, 26);
    ToolBarProfile->SetFlat(true);
    ToolBarProfile->SetImages(ImageResources()->ImageList.get());
    ToolButton81 = AddModeButton(this, ToolBarProfile, "ToolButton81", "Ось профиля - теодолитный ход",
                                  kiProfileAlongTraverse, [this](TObject* s) { ToolButton81Click(s); });
    ToolButton82 = AddModeButton(this, ToolBarProfile, "ToolButton82", "Задать ось профиля по плану",
                                  kiProfileFromPlan, [this](TObject* s) { ToolButton82Click(s); });
    // Build reads this button's Down state to choose the traverse as the axis, so the page starts
    // with the profile along the traverse.
    ToolButton81->SetDown(true);
    AddToolButton(this, ToolBarProfile, "ToolButtonProfileAxisSeparator", nullptr);
    ScaleSelectorZ = AddScaleSelector(this, ToolBarProfile, "ScaleSelectorZ", VerticalScales, ProfileVerticalScale);
    ScaleSelectorZ->SetHint("Коэффициент растяжение по вертикали");
    ScaleSelectorZ->OnChange = [this](TObject* s) { ParameterChange(s); };
    ScaleSelectorZ->OnEnter = [this](TObject* s) { ScaleSelectorZEnter(s); };
    ScaleSelectorZ->OnEnterNoChange = [this](TObject* s) { ProfileScaleSelectorEnterNoChange(s); };
    ProfileWidthFloatEdit = new TFloatEdit(this);
    ProfileWidthFloatEdit->SetName("ProfileWidthFloatEdit");
    // The corridor width that Build passes on as the projection limit for survey points; stations
    // are projected with no limit.
    ProfileWidthFloatEdit->SetValue(10.0);
    ProfileWidthFloatEdit->SetHint("Ширина коридора вдоль оси, в котором отображать пикетажные точки ");
    AddToolBarControl(this, ToolBarProfile, ProfileWidthFloatEdit, 70);
    ProfileWidthFloatEdit->OnChange = [this](TObject* s) { ProfileWidthFloatEditChange(s); };
    AddToolButton(this, ToolBarProfile, "ToolButtonProfileModeSeparator", nullptr);
    ToolButton75 = AddModeButton(this, ToolBarProfile, "ToolButton75", "Режим панорамирования", kiModePan,
                                  [this](TObject*) { ProfileContainer->SetMode(cmPan); });
    ToolButton76 = AddModeButton(this, ToolBarProfile, "ToolButton76", "Режим увеличения", kiModeZoomIn,
                                  [this](TObject*) { ProfileContainer->SetMode(cmZoomIn); });
    ToolButton77 = AddModeButton(this, ToolBarProfile, "ToolButton77", "Режим уменьшения", kiModeZoomOut,
                                  [this](TObject*) { ProfileContainer->SetMode(cmZoomOut); });
    ToolButton79 = AddModeButton(this, ToolBarProfile, "ToolButton79", "Режим измерения расстояний",
                                  kiModeMeasureDistance, [this](TObject*) { ProfileContainer->SetMode(cmMeasureDistance); });
    ToolButton75->SetDown(true);
    AddToolButton(this, ToolBarProfile, "ToolButtonProfileScaleSeparator", nullptr);
    // ProfileScaleSelectorEnter converts this value through LengthToPixels for the view, and
    // ProfileContainerScaleChange converts the view scale back, keeping the two in step.
    ProfileScaleSelector = AddScaleSelector(this, ToolBarProfile, "ProfileScaleSelector", ViewScales, 0.002);
    ProfileScaleSelector->OnChange = [this](TObject* s) { ParameterChange(s); };
    ProfileScaleSelector->OnEnter = [this](TObject* s) { ProfileScaleSelectorEnter(s); };
    ProfileScaleSelector->OnEnterNoChange = [this](TObject* s) { ProfileScaleSelectorEnterNoChange(s); };

    StatusBarProfile = AlignedControl<TExStatusBar>(this, ProfileTabSheet, "StatusBarProfile", alBottom);
    // This single panel, item 0, is where ProfileContainerCursorPosChange writes the chainage and
    // height under the cursor.
    StatusBarProfile->Panels().Add()->SetFloatSize(true);

    ProfileContainer = AlignedControl<TContainer>(this, ProfileTabSheet, "ProfileContainer", alClient);
    // Heights are placed at Height / ProfileVerticalScale, so a grid step of 1 / scale in flat
    // units is one unit of height; ScaleSelectorZEnter resets it when the scale changes.
    ProfileContainer->SetGridSizeY(1 / ProfileVerticalScale);
    ProfileContainer->SetMode(cmPan);
    ProfileContainer->OnGetFullExtent = [this](TObject* s, TFlatRect& r) { ProfileContainerGetFullExtent(s, r); };
    ProfileContainer->OnAfterContentDraw = [this](TObject* s) { ProfileContainerAfterContentDraw(s); };
    ProfileContainer->OnAfterPaint = [this](TObject* s) { ProfileContainerAfterPaint(s); };
    ProfileContainer->OnScaleChange = [this](TObject* s) { ProfileContainerScaleChange(s); };
    ProfileContainer->OnTracking = [this](TObject* s, const TFlatPoint& previous, TFlatPoint& p) {
        ProfileContainerTracking(s, previous, p);
    };
    ProfileContainer->OnTracked = [this](TObject* s, TFlatPoint& p, bool& go) { ProfileContainerTracked(s, p, go); };
    ProfileContainer->OnCursorPosChange = [this](TObject* s, const TFlatPoint& p) {
        ProfileContainerCursorPosChange(s, p);
    };
}

void TGeodesyBookForm::ToolButton81Click(TObject*)
{
    Profiler->Build(*this);
}

// Lets the user draw the axis as a polyline, on the host view when there is one and otherwise on
// the plan, then rebuilds the profile along it.
void TGeodesyBookForm::ToolButton82Click(TObject*)
{
    TCustomContainer* host = GetHostContainer();
    TCustomContainer& view = host ? *host : static_cast<TCustomContainer&>(*SelfContainer);
    std::vector<TModelPoint> axis;
    {
        // The pick scope ends with this block, before the axis is used; only the first part of the
        // tracked polyline becomes the axis, and a polyline with no parts leaves the axis empty.
        const TMapPickScope pick(*this, view, mpoNodeSnapping | mpoArrowCursor);
        view.StatusMessage(
            "Укажите вершины полилинии. Завершение - правая кнопка. Используйте $i1Alt$iw для привязки к узлам");
        const std::unique_ptr<TShapeFigure> shape = view.TrackModelPolyline(stPolyLine, 0);
        const TShapeGeometry geometry = shape->GetGeometry();
        if (!geometry.Parts.empty())
            axis = geometry.Parts[0];
    }
    // Points picked on a host view are in that view's model coordinates, so they are moved into
    // the plan's coordinates before the profiler keeps them.
    if (host)
        Adapter->HostToPlanPoints(axis.data(), int(axis.size()));
    // The count is set first so the axis has a slot for each point written; fewer than two points
    // leave Build with no profile.
    Profiler->SetAxisCount(int(axis.size()));
    for (size_t i = 0; i < axis.size(); ++i)
        Profiler->AxisPoint(int(i)) = axis[i];
    Profiler->Build(*this);
}

void TGeodesyBookForm::ProfileWidthFloatEditChange(TObject*)
{
    Profiler->Build(*this);
}

void TGeodesyBookForm::ScaleSelectorZEnter(TObject* Sender)
{
    // A scale that cannot place heights is refused: the previous one stays.
    const double s = ScaleSelectorZ->Scale();
    if (!IsProfileScaleValid(s)) {
        ScaleSelectorZ->UpdateScale(ProfileVerticalScale);
        return;
    }
    ProfileVerticalScale = s;
    ProfileContainer->SetGridSizeY(1 / s);
    ToolButton27Click(nullptr);
    ProfileScaleSelectorEnterNoChange(Sender);
}

void TGeodesyBookForm::ProfileScaleSelectorEnter(TObject* Sender)
{
    // Converts the chosen scale through LengthToPixels at the view's device resolution, applies it
    // with SetScaleCentered, then takes the focus off the selector.
    ProfileContainer->SetScaleCentered(
        2, LengthToPixels(TDeviceResolution(ProfileContainer), luMetre, ProfileScaleSelector->Scale()));
    ProfileScaleSelectorEnterNoChange(Sender);
}

// Clearing the active control and then activating the current page takes the focus off a selector,
// so typing goes back to the page once a scale is entered.
void TGeodesyBookForm::ProfileScaleSelectorEnterNoChange(TObject*)
{
    SetActiveControl(nullptr);
    SetActiveControl(PageControl->ActivePage());
}

// Follows zooming done in the view itself: the view scale goes back through PixelsToLength, so the
// selector shows the scale now in use.
void TGeodesyBookForm::ProfileContainerScaleChange(TObject*)
{
    ProfileScaleSelector->UpdateScale(
        PixelsToLength(TDeviceResolution(ProfileContainer), luMetre, ProfileContainer->ViewScale()));
}

// The full extent is the profiler's chainage-height box with heights divided by the vertical
// scale, as they are drawn; for example, heights 100 to 120 at scale 10 give 10 to 12. Without a
// profile, or with an unusable scale, it stays empty.
void TGeodesyBookForm::ProfileContainerGetFullExtent(TObject*, TFlatRect& FullExtent)
{
    FullExtent = EmptyFlatRect;
    const TFlatRect& extent = Profiler->GetExtent();
    const double s = ProfileVerticalScale;
    if (IsEmptyFlatRect(extent) || !IsProfileScaleValid(s))
        return;
    FullExtent = {extent.Left, extent.Top / s, extent.Right, extent.Bottom / s};
}

namespace {

// Draws the profile onto a canvas in device pixels.
class TProfilePainter {
public:
    TProfilePainter(TCanvas& Canvas, TContainer& View, double S) : C(Canvas), V(View), S(S) {}

    // Maps a profile point to device pixels: chainage is the flat X and height divided by S is the
    // flat Y, the same mapping the full extent and the snapping search use.
    TPoint At(double Chainage, double Height) const { return V.FlatToDevice({Chainage, Height / S}); }
    void Pen(TColor Color, TPenStyle Style)
    {
        C.Pen.Color = Color;
        C.Pen.Width = 1;
        C.Pen.Style = Style;
    }
    // GDI leaves the right and bottom edges of the ellipse box out, so one pixel more after P than
    // before centres the circle on P.
    void Circle(TPoint P, int Before, int After)
    {
        C.Brush.Style = bsClear;
        C.Ellipse(P.X - Before, P.Y - Before, P.X + After, P.Y + After);
    }
    void Line(TPoint A, TPoint B)
    {
        C.MoveTo(A.X, A.Y);
        C.LineTo(B.X, B.Y);
    }
    void Label(TPoint P, const std::string& Text)
    {
        C.Brush.Style = bsClear;
        C.RequireBrush();
        C.RequireFont().TextOut(P.X + 5, P.Y, Text);
    }

    TCanvas& C;
    TContainer& V;
    double S;
};

} // namespace

// Draws into the view's content bitmap: survey points with their rays, the traverse at field
// heights, then the traverse at adjusted heights. Each layer depends on the same actions
// FindNearestPoint checks, so only drawn points can be snapped to.
void TGeodesyBookForm::ProfileContainerAfterContentDraw(TObject*)
{
    if (!IsProfileScaleValid(ProfileVerticalScale))
        return;
    TCanvas& canvas = ProfileContainer->GetContentBitmap().Canvas();
    TProfilePainter paint(canvas, *ProfileContainer, ProfileVerticalScale);
    SetTextAlign(canvas.GetHandle(), TA_LEFT | TA_TOP);
    canvas.Pen.Mode = pmCopy;
    canvas.Font.Name = "Arial";
    canvas.Font.SetSize(8);
    canvas.Font.Style = 0;
    const bool labels = DrawLabelsAction->Checked();

    if (DrawSurveyPointsAction->Checked()) {
        canvas.Font.Color = SurveyPointColor;
        for (int i = 0; i < Profiler->GetSurveyPointCount(); ++i) {
            const TProfilePoint& p = *Profiler->GetSurveyPoint(i);
            const TPoint at = paint.At(p.Chainage, p.Height);
            // The dotted ray joins a survey point to the station it was taken from; Owner is null
            // when that station did not project onto the axis, and then no ray is drawn.
            if (DrawLinesAction->Checked() && p.Owner) {
                paint.Pen(SurveyLinesColor, psDot);
                paint.Line(paint.At(p.Owner->Chainage, p.Owner->Height), at);
            }
            paint.Pen(SurveyPointColor, psSolid);
            paint.Circle(at, 3, 4);
            if (labels)
                paint.Label(at, GetPointLabel(p.Point));
        }
    }
    if (DrawFieldTraverseAction->Checked()) {
        const int count = Profiler->GetStationPointCount();
        paint.Pen(TraverseColor, psSolid);
        canvas.Font.Color = TraverseColor;
        for (int i = 0; i < count; ++i) {
            const TProfilePoint& p = *Profiler->GetStationPoint(i);
            const TPoint at = paint.At(p.Chainage, p.Height);
            if (i > 0) {
                const TProfilePoint& before = *Profiler->GetStationPoint(i - 1);
                paint.Line(paint.At(before.Chainage, before.Height), at);
            }
            paint.Circle(at, 3, 4);
            if (labels)
                paint.Label(at, GetPointLabel(p.Point));
        }
        // The second pass draws the traverse again at adjusted heights, smaller and without
        // labels; adjusted height i belongs to station i because ProjectStation fills both lists
        // together.
        paint.Pen(CorrectTraverseColor, psSolid);
        canvas.Font.Color = CorrectTraverseColor;
        for (int i = 0; i < count; ++i) {
            const TPoint at = paint.At(Profiler->GetStationPoint(i)->Chainage, Profiler->GetAdjustedHeight(i));
            if (i > 0)
                paint.Line(paint.At(Profiler->GetStationPoint(i - 1)->Chainage, Profiler->GetAdjustedHeight(i - 1)),
                           at);
            paint.Circle(at, 2, 3);
        }
    }
}

// Painting covers the snap mark, so it is drawn again at its kept position; the next toggle in
// ProfileContainerCursorPosChange then erases it instead of adding a second mark.
void TGeodesyBookForm::ProfileContainerAfterPaint(TObject*)
{
    DrawSnapMarker(*ProfileContainer->Canvas());
}

// Pulls the tracked point onto the nearest drawn profile point within the pick tolerance; a NaN X
// means nothing was close enough, and the point stays as given.
void TGeodesyBookForm::ProfileContainerTracking(TObject*, const TFlatPoint&, TFlatPoint& CurrentPos)
{
    TFlatPoint q;
    Profiler->FindNearestPoint(*this, CurrentPos, q, ProfileContainer->GetPickTolerance());
    if (!std::isnan(q.X))
        CurrentPos = q;
}

void TGeodesyBookForm::ProfileContainerTracked(TObject* Sender, TFlatPoint& FlatPos, bool&)
{
    ProfileContainerTracking(Sender, FlatPos, FlatPos);
}

void TGeodesyBookForm::ProfileContainerCursorPosChange(TObject*, const TFlatPoint& FlatPos)
{
    TExStatusPanel* panel = StatusBarProfile->Panels().Items(0);
    TFlatRect extent;
    ProfileContainer->GetFullExtent(extent);
    if (IsEmptyFlatRect(extent)) {
        panel->SetText("");
        StatusBarProfile->Repaint();
        return;
    }
    TFlatPoint q;
    {
        const HDC dc = GetDC(ProfileContainer);
        TCanvas canvas(dc);
        // Not-xor: the mark drawn again goes away.
        DrawSnapMarker(canvas);
        // The old mark is erased before the search, and its X is set to INT_MAX, the value it
        // keeps when nothing snaps.
        SnapMarker.X = INT_MAX;
        Profiler->FindNearestPoint(*this, FlatPos, q, ProfileContainer->GetPickTolerance());
        if (std::isnan(q.X)) {
            q = FlatPos;
        } else {
            SnapMarker = ProfileContainer->FlatToDevice(q);
            DrawSnapMarker(canvas);
        }
        // The canvas lets go of the handle before ReleaseDC, so it keeps no released device
        // context.
        canvas.SetHandle(0);
        ReleaseDC(ProfileContainer, dc);
    }
    const int d = DefaultNumberPrecision;
    const double s = ProfileVerticalScale;
    const int tracked = ProfileContainer->GetTrackPointCount();
    // While measuring, the length sums only the chainage differences between tracked points and
    // then to the cursor, a distance along the axis rather than a slope. For example, points at 0
    // and 30 with the cursor at 25 give 30 + 5 = 35. Flat Y differences times the scale turn back
    // into heights.
    if (ProfileContainer->Mode() == cmMeasureDistance && ProfileContainer->Tracking && tracked > 0) {
        double length = 0;
        TFlatPoint last;
        ProfileContainer->GetTrackPoint(0, last);
        for (int i = 1; i < tracked; ++i) {
            TFlatPoint next;
            ProfileContainer->GetTrackPoint(i, next);
            length += std::fabs(next.X - last.X);
            last = next;
        }
        length += std::fabs(q.X - last.X);
        panel->SetText(Format("Длина = $i1%4.*f$iw м; превышение $dH = $i1%4.*f$iw м",
                              {d, length, d, s * (q.Y - last.Y)}));
    } else {
        panel->SetText(Format("От начала = $i1%4.*f$iw; высота = $i1%4.*f$iw", {d, q.X, d, s * q.Y}));
    }
    StatusBarProfile->Repaint();
}
