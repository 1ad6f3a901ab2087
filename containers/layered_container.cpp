// The layered container: its neutral layer hooks, the full extent and the
// layer-by-layer content pass with translucent blending.

#include "containers/layered_container.h"

#include "containers/clip_scope.h"
#include "containers/container_mode_handler.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/raster_operations.h"
#include "platform/drawing/regions.h"
#include "platform/text/rounding.h"
#include "platform/system/system_info.h"

#include <cstring>

TLayeredContainer::TLayeredContainer(TComponent* AOwner) : TCustomContainer(AOwner) {}

TLayeredContainer::~TLayeredContainer() = default;

// The event runs first, then the mode handler's hook, which also gets the layer image; Handled is
// not checked, so the mode handler runs even when the event set it.
void TLayeredContainer::DoBeforeLayerDraw(TContainerLayer* Layer, TCanvas& Canvas, bool& Handled,
                                          TBitmap& ALayerBitmap)
{
    if (OnBeforeLayerDraw)
        OnBeforeLayerDraw(this, Layer, Canvas, Handled);
    if (ModeHandler())
        ModeHandler()->BeforeLayerDraw(Layer, Canvas, ALayerBitmap);
}

// The neutral layer draws nothing and reports itself complete, so DrawContent pops it from the
// queue on its first pass.
bool TLayeredContainer::DrawLayer(TContainerLayer*, TCanvas&, const TRect&, TDeadline, bool, bool) { return true; }

void TLayeredContainer::DoAfterLayerDraw(TContainerLayer* Layer, TCanvas& Canvas, bool& Handled,
                                         TBitmap& ALayerBitmap)
{
    if (OnAfterLayerDraw)
        OnAfterLayerDraw(this, Layer, Canvas, Handled);
    if (ModeHandler())
        ModeHandler()->AfterLayerDraw(Layer, Canvas, ALayerBitmap);
}

void TLayeredContainer::GetLayerExtent(TContainerLayer*, TFlatRect& Extent) { Extent = EmptyFlatRect; }

bool TLayeredContainer::GetLayerShowSelection(TContainerLayer*) { return true; }

void TLayeredContainer::BeginUndoGroup(const std::string&) {}

void TLayeredContainer::EndUndoGroup() {}

void TLayeredContainer::GetLayers(TLayerList&) {}

// Visibility and translucency both derive from GetLayerTransparency, so overriding only that value
// changes both; with the neutral 0 every layer is visible and opaque.
bool TLayeredContainer::IsLayerVisible(TContainerLayer* Layer) { return GetLayerTransparency(Layer) != 255; }

bool TLayeredContainer::IsLayerEditable(TContainerLayer*) { return true; }

uint8_t TLayeredContainer::GetLayerTransparency(TContainerLayer*) { return 0; }

bool TLayeredContainer::IsLayerTranslucent(TContainerLayer* Layer) { return GetLayerTransparency(Layer) != 0; }

void TLayeredContainer::DoLayerSelected(TContainerLayer* OldLayer, TContainerLayer* NewLayer)
{
    if (OnLayerSelected)
        OnLayerSelected(this, OldLayer, NewLayer);
}

void TLayeredContainer::DoLayerSelecting(TContainerLayer* OldLayer, TContainerLayer* NewLayer)
{
    if (OnLayerSelecting)
        OnLayerSelecting(this, OldLayer, NewLayer);
}

void TLayeredContainer::SetLayerShowSelection(TContainerLayer*, bool) {}

void TLayeredContainer::HighlightLayer(TContainerLayer*, bool) {}

TTransformKind TLayeredContainer::GetDefaultTransformKind() { return LayerTransformKind(ActiveLayer); }

// The layers count only when the inherited extent is empty; each layer's extent, reset to empty
// before the call, is merged into R.
void TLayeredContainer::GetFullExtent(TFlatRect& R)
{
    TCustomContainer::GetFullExtent(R);
    if (!IsEmptyFlatRect(R))
        return;
    TLayerList layers;
    GetLayers(layers);
    for (TContainerLayer* layer : layers) {
        TFlatRect extent = EmptyFlatRect;
        GetLayerExtent(layer, extent);
        R = FlatRectUnion(R, extent);
    }
}

// Refills the queue for a new content pass; DrawContent takes from the back, so the last layer
// GetLayers lists is drawn first, and clearing FLayerStarted makes its hooks and image start
// fresh.
void TLayeredContainer::DoBeforeContentDraw()
{
    TCustomContainer::DoBeforeContentDraw();
    FDrawQueue.clear();
    GetLayers(FDrawQueue);
    FLayerStarted = false;
}

bool TLayeredContainer::IsQuickInfoEnabled() { return ActiveLayer && IsLayerVisible(ActiveLayer); }

bool TLayeredContainer::DrawContent(TCanvas& Canvas, const TRect& Rect, TDeadline Deadline)
{
    // An empty queue means the content is complete, even when the deadline has already passed and
    // the loop never runs.
    bool result = FDrawQueue.empty();
    // The loop stops at Deadline; a false result tells the caller that layers remain, and the next
    // call resumes with the same queue.
    while (TickCount64() < Deadline && !FDrawQueue.empty()) {
        TContainerLayer* layer = FDrawQueue.back();
        bool draw = IsLayerVisible(layer);
        // The filter may veto a visible layer or admit an invisible one; a layer not drawn counts
        // as complete and leaves the queue.
        if (OnLayerDrawFilter)
            OnLayerDrawFilter(this, layer, draw);
        bool complete = true;
        if (draw) {
            TClipScope clip(Canvas.GetHandle());
            if (!IsEmptyRect(Rect))
                IntersectClipRect(Canvas.GetHandle(), Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
            // Content is always drawn on bitmaps here, so any translucent
            // layer goes through a layer image.
            const bool translucent = IsLayerTranslucent(layer);
            // Setup runs once per layer, when it starts: a layer continued over several passes
            // keeps drawing into the same image and gets its before-hook only once.
            if (!FLayerStarted) {
                FLayerStarted = true;
                if (translucent) {
                    LayerBitmap = std::make_unique<TBitmap>();
                    LayerBitmap->SetPixelFormat(pf32bit);
                    // The image covers just Rect; the key colour fills it so pixels the layer
                    // never paints can be told apart when blending.
                    LayerBitmap->SetSize(Rect.Width(), Rect.Height());
                    TCanvas& target = LayerBitmap->Canvas();
                    target.Brush.Style = bsSolid;
                    target.Brush.Color = LayerKeyColor;
                    target.FillRect({0, 0, Rect.Width(), Rect.Height()});
                    target.Brush.Color = clWhite;
                    // The layer draws in the back buffer's device
                    // coordinates; the image holds Rect.
                    SetWindowOrgEx(target.GetHandle(), Rect.Left, Rect.Top);
                } else {
                    LayerBitmap.reset();
                }
                bool handled = false;
                DoBeforeLayerDraw(layer, Canvas, handled, LayerBitmap ? *LayerBitmap : NoLayerBitmap);
            }
            TCanvas& target = LayerBitmap ? LayerBitmap->Canvas() : Canvas;
            // An exception from DrawLayer marks the layer complete, so a failing layer cannot
            // stall the queue; its after-hook and blend still run.
            try {
                complete = DrawLayer(layer, target, Rect, Deadline, false, true);
            } catch (...) {
                complete = true;
            }
            if (complete) {
                bool handled = false;
                DoAfterLayerDraw(layer, Canvas, handled, LayerBitmap ? *LayerBitmap : NoLayerBitmap);
                if (LayerBitmap) {
                    BlendLayerBitmap(Canvas, Rect, GetLayerTransparency(layer));
                    LayerBitmap.reset();
                }
            }
        }
        // An unfinished layer stays at the back with FLayerStarted set, so the next DrawContent
        // call continues it.
        if (complete) {
            FDrawQueue.pop_back();
            FLayerStarted = false;
        }
        if (FDrawQueue.empty())
            result = true;
    }
    return result;
}

void TLayeredContainer::BlendLayerBitmap(TCanvas& Canvas, const TRect& Rect, uint8_t Transparency)
{
    if (Transparency == 255)
        return;
    // Example: transparency 64 gives alpha 191, and a channel of 200 becomes MulDiv(200, 191, 255)
    // = 150 after rounding.
    const int alpha = 255 - Transparency;
    TBitmap& image = *LayerBitmap;
    // DrawContent moved the image's window origin to Rect's corner; resetting it makes the scan
    // and AlphaBlend read the image from its own 0, 0.
    SetWindowOrgEx(image.Canvas().GetHandle(), 0, 0);
    for (int y = 0; y < image.GetHeight(); ++y) {
        uint8_t* row = image.ScanLine(y);
        for (int x = 0; x < image.GetWidth(); ++x) {
            uint8_t* pixel = row + 4 * x;
            uint32_t value;
            std::memcpy(&value, pixel, 4);
            // A pixel still holding the key fill was not painted by the layer; all-zero bytes make
            // it fully transparent in the premultiplied blend, leaving the canvas beneath.
            if (value == LayerKeyPixel) {
                std::memset(pixel, 0, 4);
                continue;
            }
            // AC_SRC_ALPHA expects premultiplied colour, so each colour channel is scaled by the
            // same alpha stored in the fourth byte.
            for (int c = 0; c < 3; ++c)
                pixel[c] = uint8_t(MulDiv(pixel[c], alpha, 255));
            pixel[3] = uint8_t(alpha);
        }
    }
    // The pixels carry the opacity already: the constant alpha stays
    // opaque so it is applied once.
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    blend.SourceConstantAlpha = 255;
    blend.AlphaFormat = AC_SRC_ALPHA;
    AlphaBlend(Canvas.GetHandle(), Rect.Left, Rect.Top, image.GetWidth(), image.GetHeight(), image.Canvas().GetHandle(),
               0, 0, image.GetWidth(), image.GetHeight(), blend);
}
