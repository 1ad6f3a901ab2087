/*
 * Keeps the process-wide table that maps HDC ids to device contexts, and implements a context's
 * state, its stack of saved states and the setting up of its shared QPainter. Drawing calls reach
 * the painter through BeginGdi or BeginGdiBlit, which run SetUpPainter. It reapplies transform,
 * clip, brush origin and the plain-fill shortcut only when setUpFor_ no longer names this context;
 * another user's Claim, a restarted painter or a geometry setter brings that about. The applied*
 * fields record what the painter already holds, so UsePen, UseBrush and UseBackground skip
 * unchanged tools; Claim and a change of mix mode empty them.
 */
#include "platform/drawing/device_context.h"

#include "platform/drawing/bitmap.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/system_colors.h"
#include "platform/system/live_object_table.h"

namespace {

// Kept for the life of the process: bitmaps and canvases held in statics
// may release their contexts after other statics are gone.
TLiveObjectTable<TDeviceContext>& Contexts()
{
    static auto* table = new TLiveObjectTable<TDeviceContext>;
    return *table;
}

}  // namespace

HDC CreateImageDC(QImage& Image) { return Contexts().Add(std::make_unique<TDeviceContext>(Image)); }

bool DeleteDC(HDC DC) { return Contexts().Remove(DC) != nullptr; }

TDeviceContext* FindDeviceContext(HDC DC) { return Contexts().Find(DC); }

TDeviceContext& DeviceContext(HDC DC)
{
    if (TDeviceContext* dc = Contexts().Find(DC))
        return *dc;
    throw EInvalidGraphicOperation("Недопустимый контекст устройства: " + std::to_string(DC));
}

void EndPaintingOn(const QImage& Image)
{
    // The contexts stay in the table; the next Painter() call begins again on the image, and
    // because that clears setUpFor_ the full setup is redone.
    Contexts().ForEach([&](TDeviceContext& dc) {
        if (dc.IsDrawingOn(Image))
            dc.EndPainting();
    });
}

void DeleteContextsOn(const QImage& Image)
{
    // IsDrawingOn compares addresses, so only contexts made on this very QImage object match, not
    // those on a copy of it.
    Contexts().RemoveIf([&](TDeviceContext& dc) { return dc.IsDrawingOn(Image); });
}

QPainter::CompositionMode CompositionForRop2(int Rop2)
{
    // R2_COPYPEN, R2_BLACK and R2_WHITE all fall to plain source-over; the black and white modes
    // get their colour from ForcedColor in UsePen and UseBrush instead. R2_NOP never arrives here,
    // as SetUpPainter refuses it first.
    switch (Rop2) {
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;  // copy, black, white
    }
}

QBrush ToQBrush(const TBrush& Brush)
{
    // A non-empty bitmap wins over colour and style; an empty one falls back to them.
    if (Brush.Bitmap && !Brush.Bitmap->Empty())
        return QBrush(Brush.Bitmap->Image());
    const QColor color = ToQColor(Brush.Color);
    switch (Brush.Style) {
    case bsSolid: return QBrush(color);
    case bsHorizontal: return QBrush(color, Qt::HorPattern);
    case bsVertical: return QBrush(color, Qt::VerPattern);
    case bsFDiagonal: return QBrush(color, Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(color, Qt::BDiagPattern);
    case bsCross: return QBrush(color, Qt::CrossPattern);
    case bsDiagCross: return QBrush(color, Qt::DiagCrossPattern);
    default: return QBrush(Qt::NoBrush);
    }
}

QPen ToQPen(const TPen& Pen, bool SquareCap)
{
    if (Pen.Style == psClear)
        return QPen(Qt::NoPen);
    const QColor color = ToQColor(Pen.Color);
    // Wider pens are always solid with round ends and joins, so the dash styles take effect only
    // at widths 0 and 1, both of which become Qt's cosmetic width 0: one device pixel whatever the
    // transform.
    if (Pen.Width > 1)
        return QPen(color, Pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The one-pixel pen: a flat end leaves the end point unpainted.
    QPen pen(color, 0, Qt::SolidLine, SquareCap ? Qt::SquareCap : Qt::FlatCap, Qt::MiterJoin);
    switch (Pen.Style) {
    case psDash: pen.setDashPattern({18, 6}); break;
    case psDot: pen.setDashPattern({3, 3}); break;
    case psDashDot: pen.setDashPattern({9, 6, 3, 6}); break;
    case psDashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    default: break;
    }
    return pen;
}

TDeviceContext::TDeviceContext(QImage& Device) : device_(Device) {}

TDeviceContext::~TDeviceContext()
{
    // The painter is ended before the context goes, and the bound canvas is told that its context
    // is gone.
    EndPainting();
    if (BoundCanvas)
        BoundCanvas->ContextDeleted();
}

void TDeviceContext::SelectPen(const TPen& Pen) { state_.Pen = Pen; }
void TDeviceContext::SelectBrush(const TBrush& Brush) { state_.Brush = Brush; }
void TDeviceContext::SelectFont(const TFont& Font) { state_.Font = Font; }

bool TDeviceContext::SetGraphicsMode(int Mode)
{
    if (Mode != GM_COMPATIBLE && Mode != GM_ADVANCED)
        return false;
    if (Mode == GM_COMPATIBLE && !state_.World.isIdentity())
        return false;
    state_.GraphicsMode = Mode;
    return true;
}

bool TDeviceContext::SetWorldTransform(const QTransform& World)
{
    if (state_.GraphicsMode != GM_ADVANCED)
        return false;
    state_.World = World;
    // Clearing the setup makes the next SetUpPainter apply the new transform; the other geometry
    // setters rely on the same step.
    GeometryChanged();
    return true;
}

void TDeviceContext::SetWindowOrigin(TPoint Origin)
{
    state_.WindowOrigin = Origin;
    GeometryChanged();
}

void TDeviceContext::SetViewportOrigin(TPoint Origin)
{
    state_.ViewportOrigin = Origin;
    GeometryChanged();
}

void TDeviceContext::SetClip(std::optional<QRegion> DeviceRegion)
{
    state_.Clip = std::move(DeviceRegion);
    GeometryChanged();
}

int TDeviceContext::Save()
{
    saved_.push_back(state_);
    return int(saved_.size());
}

bool TDeviceContext::Restore(int Level)
{
    const int depth = int(saved_.size());
    // Negative levels count back from the top: with three saved states, -1 gives 3 and -3 gives 1,
    // while -4 gives 0 and is refused. Restoring level n keeps only the states below it:
    // Restore(2) at depth 3 takes saved_[1] and leaves one saved state.
    const int target = Level < 0 ? depth + Level + 1 : Level;
    if (Level == 0 || target < 1 || target > depth)
        return false;
    state_ = saved_[target - 1];
    saved_.resize(target - 1);
    GeometryChanged();
    // The canvas is told after the state is replaced, so it reads the restored pen, brush and
    // font.
    if (BoundCanvas)
        BoundCanvas->ToolsRestored(state_);
    return true;
}

QTransform TDeviceContext::DeviceTransform() const
{
    // The world transform applies first, then the shift: with an identity world, window origin
    // (10, 0) and viewport origin (0, 5), logical (12, 3) maps to device (2, 8).
    return state_.World * QTransform::fromTranslate(state_.ViewportOrigin.X - state_.WindowOrigin.X,
                                                    state_.ViewportOrigin.Y - state_.WindowOrigin.Y);
}

QRegion TDeviceContext::DrawableRegion()
{
    return state_.Clip ? *state_.Clip & DeviceBounds() : QRegion(DeviceBounds());
}

QPainter& TDeviceContext::Painter()
{
    if (!painter_.isActive() && !Device().isNull()) {
        painter_.begin(&Device());
        // A freshly begun painter has default settings, so no earlier setup holds any more.
        setUpFor_ = nullptr;
    }
    return painter_;
}

bool TDeviceContext::Claim(const void* User)
{
    Painter();
    if (setUpFor_ == User)
        return false;
    setUpFor_ = User;
    // Another user may have left its own pen, brush, mix mode and background on the painter, so
    // the records are emptied and the next Use* calls set everything again.
    appliedPen_.reset();
    appliedBrush_.reset();
    appliedRop2_ = 0;
    appliedBkMode_ = 0;
    return true;
}

void TDeviceContext::EndPainting()
{
    if (painter_.isActive())
        painter_.end();
    setUpFor_ = nullptr;
}

bool TDeviceContext::BeginGdi(int Rop2)
{
    if (!SetUpPainter(Rop2))
        return false;
    UseBackground(state_.BkMode);
    return true;
}

bool TDeviceContext::SetUpPainter(int Rop2)
{
    if (Rop2 == R2_NOP || !Painter().isActive())
        return false;
    if (setUpFor_ != this && Claim(this)) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // The clip is set while the transform is the identity, so the painter takes the region in
        // device pixels; setting the transform first would map it as logical coordinates.
        painter_.resetTransform();
        if (state_.Clip)
            painter_.setClipRegion(*state_.Clip);
        else
            painter_.setClipping(false);
        const QTransform transform = DeviceTransform();
        painter_.setTransform(transform);
        SetUpPlainFill(transform);
        // The brush origin is a device position; the painter takes it in
        // logical coordinates.
        painter_.setBrushOrigin(transform.inverted().map(QPointF(state_.BrushOrigin.X, state_.BrushOrigin.Y)));
    }
    // UsePen and UseBrush force black or white according to appliedRop2_, so a tool applied under
    // one mix mode may be wrong under another and must be set again.
    if (appliedRop2_ != Rop2) {
        painter_.setCompositionMode(CompositionForRop2(Rop2));
        appliedRop2_ = Rop2;
        appliedPen_.reset();
        appliedBrush_.reset();
    }
    return true;
}

// A solid fill writes its own pixels where that gives what the painter
// would: pixels that hold an opaque colour as it is, logical pixels that
// are device pixels shifted, and a clip that is a plain rectangle. Small
// marks by the thousand then cost a few stores each instead of a trip
// through the painter's general machinery.
void TDeviceContext::SetUpPlainFill(const QTransform& Transform)
{
    plainFill_.reset();
    // Any format other than RGB32, or a transform that scales, rotates or shears, leaves fills to
    // the painter.
    if (device_.format() != QImage::Format_RGB32 || Transform.type() > QTransform::TxTranslate)
        return;
    const QPoint shift(int(Transform.dx()), int(Transform.dy()));
    // A fractional shift such as dx = 2.5 truncates to 2 and fails the comparison, as does a clip
    // made of more than one rectangle.
    if (shift.x() != Transform.dx() || shift.y() != Transform.dy() || (state_.Clip && state_.Clip->rectCount() > 1))
        return;
    // Reading the pixels through constBits never detaches the image from
    // the painter's buffer.
    plainFill_ = TPlainFill{const_cast<uchar*>(device_.constBits()), device_.bytesPerLine(), shift,
                            state_.Clip ? state_.Clip->boundingRect() & device_.rect() : device_.rect()};
}

void TDeviceContext::UseBackground(int Mode)
{
    if (appliedBkMode_ == Mode && appliedBkColor_ == state_.BkColor)
        return;
    painter_.setBackgroundMode(Mode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(ToQColor(state_.BkColor));
    appliedBkMode_ = Mode;
    appliedBkColor_ = state_.BkColor;
}

QPainter* TDeviceContext::BeginGdiBlit(QPainter::CompositionMode Mode)
{
    if (!BeginGdi(R2_COPYPEN))
        return nullptr;
    painter_.setCompositionMode(Mode);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, state_.StretchMode == HALFTONE);
    // The composition set above replaces the one for R2_COPYPEN; 0 matches no mix mode, so the
    // next SetUpPainter sets its composition again and empties the pen and brush records.
    appliedRop2_ = 0;
    return &painter_;
}

namespace {

// The colour that the black and white mix modes force.
std::optional<QColor> ForcedColor(int Rop2)
{
    if (Rop2 == R2_BLACK)
        return QColor(Qt::black);
    if (Rop2 == R2_WHITE)
        return QColor(Qt::white);
    return std::nullopt;
}

}  // namespace

void TDeviceContext::Stroke(const std::function<void()>& Draw)
{
    const TPenStyle style = state_.Pen.Style;
    const bool dashed = style == psDash || style == psDot || style == psDashDot || style == psDashDotDot;
    // Only thin dashed pens get the gap pass, as ToQPen draws wider pens solid. The records are
    // emptied before and after because they do not note gapPass_, so UsePen builds the
    // background-coloured pen for the first run and the real pen for the second.
    if (dashed && PenIsThin() && state_.BkMode == OPAQUE) {
        gapPass_ = true;
        appliedPen_.reset();
        appliedBrush_.reset();
        Draw();
        gapPass_ = false;
        appliedPen_.reset();
        appliedBrush_.reset();
    }
    Draw();
}

void TDeviceContext::UsePen(bool SquareCap)
{
    if (appliedPen_ && *appliedPen_ == state_.Pen && appliedSquareCap_ == SquareCap)
        return;
    QPen pen = ToQPen(state_.Pen, SquareCap);
    if (gapPass_) {
        pen.setStyle(Qt::SolidLine);
        pen.setColor(ToQColor(state_.BkColor));
    }
    // A forced colour overrides even the gap pass's background colour; a pen with no stroke is
    // left alone.
    if (const auto forced = ForcedColor(appliedRop2_); forced && pen.style() != Qt::NoPen)
        pen.setColor(*forced);
    painter_.setPen(pen);
    appliedPen_ = state_.Pen;
    appliedSquareCap_ = SquareCap;
}

void TDeviceContext::UseNoPen()
{
    TPen none;
    none.Style = psClear;
    if (appliedPen_ && appliedPen_->Style == psClear)
        return;
    painter_.setPen(Qt::NoPen);
    appliedPen_ = none;
}

void TDeviceContext::UseBrush()
{
    // The gap pass fills nothing, so an interior is painted once, in the second run.
    if (gapPass_) {
        UseNoBrush();
        return;
    }
    if (appliedBrush_ && *appliedBrush_ == state_.Brush)
        return;
    QBrush brush = ToQBrush(state_.Brush);
    // The black and white modes turn patterns and bitmap brushes into a plain solid fill.
    if (const auto forced = ForcedColor(appliedRop2_); forced && brush.style() != Qt::NoBrush)
        brush = QBrush(*forced);
    painter_.setBrush(brush);
    appliedBrush_ = state_.Brush;
}

void TDeviceContext::UseNoBrush()
{
    if (appliedBrush_ && appliedBrush_->Style == bsClear && !appliedBrush_->Bitmap)
        return;
    painter_.setBrush(Qt::NoBrush);
    appliedBrush_ = TBrush{clWhite, bsClear, nullptr};
}

bool TDeviceContext::PenIsThin() const { return state_.Pen.Width <= 1; }

double TDeviceContext::PenMargin() const { return state_.Pen.Width / 2.0 + 1; }

void TDeviceContext::MarkTouched(const QRectF& Logical)
{
    // The device rectangle is aligned outward and grown by a pixel on each side: logical (0, 0,
    // 10, 10) under an identity transform becomes (-1, -1) sized 12 by 12, then clipped to the
    // device, leaving (0, 0) sized 11 by 11.
    if (trackTouched_)
        MarkTouchedDevice(DeviceTransform().mapRect(Logical).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void TDeviceContext::MarkTouchedDevice(const QRect& Device)
{
    // QRect's union is the bounding rectangle, so touched_ stays a single rectangle covering every
    // mark; an empty touched_ simply takes the new one.
    if (trackTouched_)
        touched_ |= Device & DeviceBounds();
}

QRect TDeviceContext::TakeTouched()
{
    const QRect touched = touched_;
    touched_ = QRect();
    return touched;
}
