#pragma once
// TLayeredContainer: a container whose content is a stack of layers that a
// descendant supplies. A layer is an opaque pointer; every question about
// it is a virtual operation. The container draws the layers in the timed
// content pass (an unfinished layer is continued in the next pass), blends
// translucent layers through a 32-bit layer image with a colour key, and
// draws the selection marks its descendants share.

#include "containers/custom_container.h"
#include "containers/frame_transform.h"
#include "foundation/geometry/geometry_records.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TLayeredContainer;

using TLayerList = std::vector<TContainerLayer*>;

enum TRefreshLegendsMode : uint8_t { rlmFull, rlmInvalidate, rlmUpdateHeights, rlmUpdateLayer, rlmUpdateRenderer };

using TLayerDrawEvent = std::function<void(TObject* Sender, TContainerLayer* Layer, TCanvas& Canvas, bool& Handled)>;
using TRefreshLegendEvent = std::function<void(TLayeredContainer* Sender, TRefreshLegendsMode RefreshMode,
                                               TObject* Param, int RendererTagEx)>;
using TLayerSelectEvent = std::function<void(TObject* Sender, TContainerLayer* OldLayer, TContainerLayer* NewLayer)>;
using TLayerDrawFilterEvent = std::function<void(TObject* Sender, TContainerLayer* Layer, bool& Draw)>;

// The transformation kind of a layer: its handle.
inline TTransformKind LayerTransformKind(TContainerLayer* Layer) { return reinterpret_cast<TTransformKind>(Layer); }

// Draws the moving picture of a frame drag: Phase 0 before the outline (it
// may replace Canvas, the container's, by an off-screen one), Phase 1 after
// it with the step's matrix.
using TFrameTransformCallback = std::function<void(int Phase, TCanvas*& Canvas, const TAffineMatrix& Matrix)>;

// The prompt of a move or stretch of the selection frame.
inline constexpr const char* ProportionalStretchPrompt =
    "Используйте клавишу $i1Ctrl$iw для пропорционального растяжения";

// Adjust-point kinds 0..7 that a search accepts.
using TAdjustPointKinds = std::bitset<8>;

// The value of a layer image's pixel the layer left untouched: blue 1
// as a TColor, 0x00000001 as a 32-bit pixel.
inline constexpr TColor LayerKeyColor = 0x010000;
inline constexpr uint32_t LayerKeyPixel = 1;

class TLayeredContainer : public TCustomContainer {
public:
    explicit TLayeredContainer(TComponent* AOwner);
    ~TLayeredContainer() override;

    // The active layer; null unless a descendant sets it.
    TContainerLayer* ActiveLayer = nullptr;
    // Whether the last layer of the draw queue is being drawn over passes.
    bool LayerStarted() const { return FLayerStarted; }
    const TLayerList& DrawQueue() const { return FDrawQueue; }

    TLayerDrawEvent OnAfterLayerDraw;
    TLayerDrawEvent OnBeforeLayerDraw;
    // Declared for descendants; the container never fires it.
    TRefreshLegendEvent OnRefreshLegend;
    TLayerSelectEvent OnLayerSelecting;
    TLayerSelectEvent OnLayerSelected;
    TLayerDrawFilterEvent OnLayerDrawFilter;

    // --- Layer operations (neutral in this class) ------------------------
    // LayerBitmap is an empty image when the layer is drawn directly.
    virtual void DoBeforeLayerDraw(TContainerLayer* Layer, TCanvas& Canvas, bool& Handled, TBitmap& LayerBitmap);
    // Draws (part of) Layer into Rect of Canvas until Deadline; True when
    // the layer is complete. DragImage is set when a selection is drawn as a
    // drag image; Flag is only passed on.
    virtual bool DrawLayer(TContainerLayer* Layer, TCanvas& Canvas, const TRect& Rect, TDeadline Deadline,
                           bool DragImage, bool Flag);
    virtual void DoAfterLayerDraw(TContainerLayer* Layer, TCanvas& Canvas, bool& Handled, TBitmap& LayerBitmap);
    virtual void GetLayerExtent(TContainerLayer* Layer, TFlatRect& Extent);
    virtual bool GetLayerShowSelection(TContainerLayer* Layer);
    virtual void BeginUndoGroup(const std::string& Caption);
    virtual void EndUndoGroup();
    virtual void GetLayers(TLayerList& List);
    // The transparency is not 255.
    virtual bool IsLayerVisible(TContainerLayer* Layer);
    virtual bool IsLayerEditable(TContainerLayer* Layer);
    // 0 opaque .. 255 invisible.
    virtual uint8_t GetLayerTransparency(TContainerLayer* Layer);
    // The transparency is not 0.
    virtual bool IsLayerTranslucent(TContainerLayer* Layer);
    virtual void DoLayerSelected(TContainerLayer* OldLayer, TContainerLayer* NewLayer);
    virtual void DoLayerSelecting(TContainerLayer* OldLayer, TContainerLayer* NewLayer);
    virtual void SetLayerShowSelection(TContainerLayer* Layer, bool Value);
    virtual void HighlightLayer(TContainerLayer* Layer, bool On);

    // --- Container operations --------------------------------------------
    // The active layer's transformation kind.
    TTransformKind GetDefaultTransformKind() override;
    // The inherited extent; when empty, the union of the layers' extents.
    void GetFullExtent(TFlatRect& R) override;
    bool DrawContent(TCanvas& Canvas, const TRect& Rect, TDeadline Deadline) override;
    void DoBeforeContentDraw() override;
    // Only with an active layer that is visible.
    bool IsQuickInfoEnabled() override;

    // --- Selection marks ---------------------------------------------------
    // FrameMode: the dotted frame around Frame with its 24 handles;
    // otherwise markers at AdjustPoints (model points). Nothing without Layer.
    void DrawSelectionMarks(TCanvas& Canvas, bool FrameMode, const TFlatRect& Frame,
                            const TAdjustPointDynArray* AdjustPoints, TContainerLayer* Layer);
    // The point of a kind in Kinds nearest to Point, closer than the model
    // pick tolerance; the first on ties; -1 when none.
    int FindNearestAdjustPoint(TContainerLayer* Layer, const TAdjustPointDynArray& Points, TAdjustPointKinds Kinds,
                               const TModelPoint& Point);

    // The modal drag on the selection frame Frame (flat) pressed at client
    // point X, Y, until the left button is released: Action tells what it
    // does, Matrix maps flat coordinates. True when the drag should be
    // applied: it did not end at its start and did not collapse the frame.
    // Esc redraws the content and raises EAbort.
    bool TrackFrameTransform(TContainerLayer* Layer, int X, int Y, TFrameAction& Action,
                             const TFrameTransformCallback& Callback, TAffineMatrix& Matrix, bool AllowMove,
                             const TFlatRect& Frame);

private:
    void DrawFrameMarks(TCanvas& Canvas, const TFlatRect& Frame);
    void DrawAdjustPointMarks(TCanvas& Canvas, const TAdjustPointDynArray& Points);
    // Makes the key pixels transparent, premultiplies the rest by the
    // layer's opacity and blends the layer image onto Canvas at Rect.
    void BlendLayerBitmap(TCanvas& Canvas, const TRect& Rect, uint8_t Transparency);

    TLayerList FDrawQueue;
    bool FLayerStarted = false;
    std::unique_ptr<TBitmap> LayerBitmap;
    // Handed to the layer hooks when a layer is drawn directly.
    TBitmap NoLayerBitmap;
};
