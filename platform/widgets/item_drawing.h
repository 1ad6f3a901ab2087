#pragma once
// Drawing of the rows of the list and tree views: the custom-draw stages a
// program hooks into (before and after the whole control, before and after
// each item, with a canvas on what is being drawn), the item pictures from
// image lists in the room the views' rectangles count for them, and the
// canvas of an item view.

#include "platform/drawing/canvas.h"

#include <QImage>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <vector>

class TCustomImageList;
class TObject;
class TWinControl;

// When a custom-draw event is called: before or after the control or an
// item is painted.
enum TCustomDrawStage : uint8_t { cdPrePaint, cdPostPaint, cdPreErase, cdPostErase };

// The state of the item being drawn.
enum TCustomDrawStateFlag : uint16_t {
    cdsSelected = 1 << 0,
    cdsGrayed = 1 << 1,
    cdsDisabled = 1 << 2,
    cdsChecked = 1 << 3,
    cdsFocused = 1 << 4,
    cdsDefault = 1 << 5,
    cdsHot = 1 << 6,
    cdsMarked = 1 << 7,
    cdsIndeterminate = 1 << 8,
};
using TCustomDrawState = uint16_t;

// Custom drawing of a whole view (the list and the tree view alike):
// before and, advanced, after it is painted; DefaultDraw false before it
// leaves out the view's own painting.
using TCustomDrawEvent = std::function<void(TObject* Sender, const TRect& ARect, bool& DefaultDraw)>;
using TAdvancedCustomDrawEvent =
    std::function<void(TObject* Sender, const TRect& ARect, TCustomDrawStage Stage, bool& DefaultDraw)>;

// The canvas of an item view. While a custom-draw stage runs it draws on
// the area being painted, in the control's client coordinates; at other
// times on a scratch image, so text can be measured but nothing shows.
class TItemViewCanvas : public TCanvas {
public:
    ~TItemViewCanvas() override;

protected:
    void CreateHandle() override;

private:
    friend class TItemDrawScope;
    QImage Scratch;
    HDC ScratchDc = 0;
};

// How the default drawing of a row shows its texts after a pre-paint stage
// changed the canvas's font or colours.
struct TRowLook {
    QFont Font;
    QColor Text;
    std::optional<QColor> Background;
};

// One custom-draw stage: Canvas draws on an image of Area (client
// coordinates of the control) for the scope's life; at its end what was
// drawn is laid over Painter at Area moved by -ClientOrigin (the painter's
// coordinates). The canvas starts with Font and a window-coloured solid
// brush each time.
class TItemDrawScope {
public:
    TItemDrawScope(TItemViewCanvas& Canvas, QPainter& Painter, const QRect& Area, QPoint ClientOrigin,
                   const TFont& Font);
    ~TItemDrawScope();
    TItemDrawScope(const TItemDrawScope&) = delete;
    TItemDrawScope& operator=(const TItemDrawScope&) = delete;

    // The look the default drawing takes from the canvas: none when the
    // stage changed neither the font nor the colours; the font as ViewFont
    // unless the canvas's font changed.
    std::optional<TRowLook> Look(const QFont& ViewFont) const;

private:
    TItemViewCanvas& Canvas;
    QPainter& Painter;
    QRect Area;
    QPoint ClientOrigin;
    TFont StartFont;
    QImage Image;
    HDC Dc;
    HDC Previous;
};

// A picture drawn at the start of a cell: image Index of List (nothing when
// List is null or Index negative), centred in Room pixels.
struct TItemPicture {
    const TCustomImageList* List = nullptr;
    int Index = -1;
    int Room = 0;
};

// The Qt tree widget under the list and tree views. Each row goes through
// DrawRow when it is set (DrawDefault draws the row as Qt would, in the
// look given); the whole viewport through PaintStage before and after its
// painting. Cells show their pictures (Pictures) before the text and, with
// a check box, the box in the first 16 pixels.
class TNativeItemTree : public QTreeWidget {
public:
    TNativeItemTree();

    using TDrawDefault = std::function<void(const std::optional<TRowLook>& Look)>;
    std::function<void(QPainter& Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index,
                       const TDrawDefault& DrawDefault)>
        DrawRow;
    // Returns whether Qt's own painting goes on (asked before it only).
    std::function<bool(QPainter& Painter, TCustomDrawStage Stage)> PaintStage;
    std::function<std::vector<TItemPicture>(const QModelIndex& Index)> Pictures;
    // The height of a row, when set (Qt's own otherwise).
    std::function<int(const QModelIndex& Index)> RowHeight;
    // Told of every mouse event on the rows after Qt has handled it; a
    // right-button press is not handed to Qt when KeepRightPress is set,
    // no press or double click when KeepPresses is set.
    std::function<void(QMouseEvent& Event)> MouseSeen;
    bool KeepRightPress = false;
    bool KeepPresses = false;

    // The look the current default drawing uses; none outside it.
    const std::optional<TRowLook>& CurrentLook() const { return Look; }
    QTreeWidgetItem* ItemFromIndex(const QModelIndex& Index) const { return itemFromIndex(Index); }

protected:
    void drawRow(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    void paintEvent(QPaintEvent* Event) override;
    bool viewportEvent(QEvent* Event) override;

private:
    mutable std::optional<TRowLook> Look;
};

// Draws image Index of List at At through Painter, enabled or in the
// disabled look.
void DrawImageListPicture(QPainter& Painter, const TCustomImageList& List, int Index, QPoint At, bool Enabled);

// The custom-draw stages of one row of Area (client coordinates; the
// painter's are these moved by -ClientOrigin): Stage at cdPrePaint, then,
// unless it cleared DefaultDraw, DrawDefault in the look the canvas was left
// in, then Stage at cdPostPaint when PostPaint. What Stage raises is
// handled at once.
void DrawItemStages(TItemViewCanvas& Canvas, QPainter& Painter, const QRect& Area, QPoint ClientOrigin,
                    const TFont& Font, const QFont& ViewFont,
                    const std::function<void(TCustomDrawStage Stage, bool& DefaultDraw)>& Stage, bool PostPaint,
                    const TNativeItemTree::TDrawDefault& DrawDefault);

// One custom-draw stage of a whole view of Area; returns DefaultDraw.
bool DrawViewStage(TItemViewCanvas& Canvas, QPainter& Painter, const QRect& Area, QPoint ClientOrigin,
                   const TFont& Font, const std::function<void(bool& DefaultDraw)>& Stage);

// Has Tree, the native widget of View, call View's whole-view events
// around its painting, with Canvas on the viewport in View's client
// coordinates. PaintView, when given, paints first before the rows and
// last after them.
using TViewPaint = std::function<void(TCustomDrawStage Stage, TCanvas& Canvas, const TRect& Client)>;
void InstallViewDrawStages(TNativeItemTree& Tree, TWinControl& View, TItemViewCanvas& Canvas,
                           const TCustomDrawEvent& OnCustomDraw, const TAdvancedCustomDrawEvent& OnAdvancedCustomDraw,
                           TViewPaint PaintView = {});
