// The view of a container: origin, scale and axes, their setters, the
// conversions between device, flat and model coordinates, and the view
// history.

#include "containers/custom_container.h"

#include "containers/composition.h"
#include "containers/navigation_modes.h"
#include "containers/quick_info_mode.h"
#include "foundation/geometry/point_operations.h"
#include "foundation/geometry/rect_operations.h"
#include "foundation/numbers/values.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/gdi_state.h"

#include <QCursor>

#include <algorithm>
#include <cmath>

namespace {

// Bounds applied by ValidateScale before the DoValidateScale hook runs.
constexpr double SmallestScale = 1e-33;
constexpr double LargestScale = 1e33;
// Every conversion below maps FViewOrigin to client pixel (0, 0).
constexpr TPoint DeviceBase{0, 0};

// A mod 8 as a remainder of 0 .. 7, also for negative A.
int BrushPhase(int A) { return ((A % 8) + 8) % 8; }

} // namespace

// --- View state --------------------------------------------------------------

double TCustomContainer::ValidateScale(double Scale)
{
    // Clamping comes first, so DoValidateScale always receives a value within 1e-33 .. 1e33.
    if (Scale < SmallestScale)
        Scale = SmallestScale;
    else if (Scale > LargestScale)
        Scale = LargestScale;
    DoValidateScale(Scale);
    return Scale;
}

void TCustomContainer::SetViewScale(double Value)
{
    Value = ValidateScale(Value);
    // Exact comparison: any difference, however small, counts as a change and redraws.
    if (Value == FViewScale)
        return;
    FViewScale = Value;
    RedrawAll(true, true);
    ViewChanged();
}

void TCustomContainer::SetViewOrigin(const TFlatPoint& P)
{
    if (P.X == FViewOrigin.X && P.Y == FViewOrigin.Y)
        return;
    FViewOrigin = P;
    RedrawAll(true, true);
    ViewChanged();
}

void TCustomContainer::SetSystemAxes(TSystemAxes Value)
{
    if (Value == FSystemAxes)
        return;
    FSystemAxes = Value;
    ViewChanged();
    RedrawAll(true, true);
}

void TCustomContainer::SetSystemAxesRotation(double Value)
{
    if (Value == FSystemAxesRotation)
        return;
    FSystemAxesRotation = Value;
    // The cosine and sine are cached here for the axes step, which reads them at every
    // transformation.
    FRotationCos = std::cos(Value);
    FRotationSin = std::sin(Value);
    ViewChanged();
    RedrawAll(true, true);
}

// The rotation is stored only when it is non-zero within 1e-12.
bool TCustomContainer::IsSystemAxesRotationStored() const { return !IsZeroValue(FSystemAxesRotation); }

// Applies the view at once; the animated change with the shortest redraw
// belongs to the view operations.
void TCustomContainer::ViewChanged()
{
    DoViewChange();
    DoScaleChange();
    // When the pointer lies inside the client rectangle (right and bottom edges excluded), a mouse
    // move with no shift keys is replayed at its position, so whatever follows the pointer's flat
    // position catches up with the new view without the mouse moving.
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    const TRect client = ClientRect();
    if (pointer.x() >= client.Left && pointer.x() < client.Right && pointer.y() >= client.Top &&
        pointer.y() < client.Bottom)
        MouseMove(0, pointer.x(), pointer.y());
    // The mode handler hears of the change last, after the replayed move.
    if (FModeHandler)
        FModeHandler->ViewChanged();
}

void TCustomContainer::DoViewChange() {}

// --- Conversions ---------------------------------------------------------

TPoint TCustomContainer::FlatToDevice(const TFlatPoint& P) const
{
    return TCoordinateTransformator::CalcFlatPointToDevice(FViewOrigin, DeviceBase, FViewScale, P);
}

TFlatPoint TCustomContainer::DeviceToFlat(const TPoint& P) const
{
    return TCoordinateTransformator::CalcDevicePointToFlat(FViewOrigin, DeviceBase, FViewScale, P);
}

bool TCustomContainer::FlatRectToDevice(const TFlatRect& R, TRect& Result) const
{
    return TCoordinateTransformator::CalcFlatRectToDevice(FViewOrigin, DeviceBase, FViewScale, R, Result);
}

bool TCustomContainer::DeviceRectToFlat(const TRect& R, TFlatRect& Result) const
{
    return TCoordinateTransformator::CalcDeviceRectToFlat(FViewOrigin, DeviceBase, FViewScale, R, Result);
}

TFlatRect TCustomContainer::GetVisibleRect() const
{
    TFlatRect r;
    // The client area's pixels mapped back through the view; its size may differ from the content
    // bitmap's used below.
    DeviceRectToFlat({0, 0, ClientWidth(), ClientHeight()}, r);
    return r;
}

TFlatRect TCustomContainer::GetBufferRect() const
{
    TFlatRect r;
    DeviceRectToFlat({0, 0, ContentBitmap->GetWidth(), ContentBitmap->GetHeight()}, r);
    return r;
}

TFlatPoint TCustomContainer::GetViewCenter() const { return FlatRectCenter(GetVisibleRect()); }

// The pixel tolerance as a flat length at the current scale, the same everywhere on the plane.
double TCustomContainer::GetPickTolerance() const { return DeviceToFlatLength(PickTolerancePixels); }

double TCustomContainer::ModelToDeviceLength(const TModelPoint& P, TTransformKind Kind, double Length)
{
    if (IsZeroValue(Length))
        return 0;
    // A vertical step small against the coordinates, grown while the map
    // squeezes it to nothing.
    double eps = std::max(1e-20, std::max(std::fabs(P.X), std::fabs(P.Y)) * 1e-10);
    TContainerTransformator& transformator = GetTransformator(Kind);
    double r = 0;
    // The local scale is the device distance a small model step along Y covers, divided by that
    // step. Up to 20 tries, each with a step ten times larger. Example: P (1000, 5) gives eps
    // 1e-7; device points 0.0001 apart give r = 1000 pixels per model unit, and Length 3 gives
    // 3000.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const TDoublePoint a = transformator.ModelPointToFloatDevice(P);
        const TDoublePoint b = transformator.ModelPointToFloatDevice({P.X, P.Y + eps});
        r = std::hypot(b.X - a.X, b.Y - a.Y) / eps;
        if (!IsZeroValue(r))
            break;
        eps *= 10;
    }
    // When every try measured zero, the flat pick tolerance is returned.
    if (IsZeroValue(r))
        return GetPickTolerance();
    return r * Length;
}

double TCustomContainer::GetModelPickTolerance(const TModelPoint& P, TTransformKind Kind)
{
    // Floating-point traps are never enabled, so an unusable local scale
    // shows as a zero, infinite or NaN value rather than as an exception.
    try {
        // An undefined point is measured at the model origin. The tolerance is pixels over pixels
        // per model unit: 4 pixels at a local scale of 1000 give 0.004.
        const double local = ModelToDeviceLength(IsUndefinedModelPoint(P) ? ZeroModelPoint : P, Kind, 1);
        const double tolerance = PickTolerancePixels / local;
        // A zero local scale makes the quotient infinite rather than trapping, so the checks after
        // the division catch it, as they catch infinite and NaN values.
        if (local != 0 && std::isfinite(local) && std::isfinite(tolerance))
            return tolerance;
    } catch (const std::exception&) {
        // A failing transformation step leaves the flat tolerance.
    }
    return GetPickTolerance();
}

void TCustomContainer::AlignBrushOrigin(TCanvas& Canvas, const TFlatPoint& Origin, double Scale)
{
    // The device position of flat (0, 0) under the given origin and scale. The brush origin is set
    // to its negated position mod 8, so 8-pixel brush patterns stay fixed to the flat plane as the
    // view moves; zero at x = 13 gives BrushPhase(-13) = 3.
    const TPoint zero = TCoordinateTransformator::CalcFlatPointToDevice(Origin, DeviceBase, Scale, ZeroFlatPoint);
    SetBrushOrgEx(Canvas.GetHandle(), BrushPhase(-zero.X), BrushPhase(-zero.Y));
    Canvas.GetHandle();
}

TContainerTransformator& TCustomContainer::GetTransformator(TTransformKind Kind)
{
    // One transformator serves every kind: setting the kind here changes it for every holder of
    // the returned reference.
    Transformator->Kind = Kind;
    return *Transformator;
}

void TCustomContainer::SetComposition(TComposition* Value)
{
    if (Value == FComposition)
        return;
    // The container leaves the old composition's list before the swap and joins the new one's
    // after the redraw request.
    if (FComposition)
        std::erase(FComposition->Containers, this);
    FComposition = Value;
    RedrawAll(true, true);
    if (FComposition)
        FComposition->Containers.push_back(this);
    // A container with a composition switches to the quick info mode, one without to the pan mode.
    const TContainerModeHandlerClass mode =
        FComposition ? ModeHandlerClass<TContainerModeQuickInfo>() : ModeHandlerClass<TContainerModePan>();
    SetModeByClass(&mode, 0, -1, -1);
    CompositionChanged();
}

void TCustomContainer::CompositionChanged() {}

// --- View history --------------------------------------------------------

void TCustomContainer::PushView()
{
    // While PreviousView restores an entry, SetView's own push is skipped, so going back records
    // nothing.
    if (HistorySuppressed)
        return;
    // A view exactly equal to the last entry is not pushed again.
    if (!ViewHistory.empty()) {
        const TContainerView& last = *ViewHistory.back();
        if (last.ViewScale == FViewScale && last.Origin.X == FViewOrigin.X && last.Origin.Y == FViewOrigin.Y)
            return;
    }
    auto view = std::make_unique<TContainerView>();
    view->ViewScale = FViewScale;
    view->Origin = FViewOrigin;
    ViewHistory.push_back(std::move(view));
    // Past the limit the oldest entry is dropped.
    if (int(ViewHistory.size()) > ViewHistoryLimit)
        ViewHistory.erase(ViewHistory.begin());
}

void TCustomContainer::PreviousView()
{
    if (ViewHistory.empty())
        return;
    // The entry leaves the history before SetView runs; the flag is cleared on both the normal and
    // the failing path.
    const std::unique_ptr<TContainerView> view = std::move(ViewHistory.back());
    ViewHistory.pop_back();
    HistorySuppressed = true;
    try {
        SetView(view->Origin, 2, view->ViewScale);
    } catch (...) {
        HistorySuppressed = false;
        throw;
    }
    HistorySuppressed = false;
}

const TContainerView* TCustomContainer::GetLastView() const
{
    // Null when the history is empty.
    return ViewHistory.empty() ? nullptr : ViewHistory.back().get();
}
