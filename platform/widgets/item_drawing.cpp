/*
 * Connects the program's custom-draw events to the Qt tree widget. The tree's drawRow hands each
 * row to DrawRow; its default-draw callback holds the row look only while Qt draws the row. The
 * item delegate reads that look and lays out the check box, the image-list pictures and the text.
 * Each custom-draw stage draws on a fresh transparent image through a device context that
 * TItemDrawScope swaps into the view canvas, and the image is then laid over the painter. Outside
 * a stage the canvas falls back on a 1x1 scratch image. After a pre-paint stage, Look compares the
 * canvas with its starting font and brush to decide how the default drawing looks.
 */
#include "platform/widgets/item_drawing.h"

#include "platform/system/application.h"
#include "platform/drawing/colors.h"
#include "platform/forms/controls.h"
#include "platform/drawing/device_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/image_list.h"
#include "platform/drawing/system_colors.h"
#include "platform/widgets/item_view_geometry.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Room of the check box at the start of a cell.
constexpr int CheckRoom = 16;

// Cells with pictures or a check box are laid out as the views' rectangles
// count them: check box, pictures, text.
class TItemPictureDelegate : public QStyledItemDelegate {
public:
    explicit TItemPictureDelegate(TNativeItemTree* Tree) : QStyledItemDelegate(Tree), Tree(Tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // A look is present only while TNativeItemTree::drawRow runs its default drawing, so the
        // font and colours a pre-paint stage left on the canvas reach this cell.
        if (const auto& look = Tree->CurrentLook()) {
            opt.font = look->Font;
            opt.fontMetrics = QFontMetrics(look->Font);
            opt.palette.setColor(QPalette::Text, look->Text);
            if (look->Background)
                opt.backgroundBrush = *look->Background;
        }
        const QWidget* widget = opt.widget;
        QStyle* style = widget->style();
        std::vector<TItemPicture> pictures = Tree->Pictures ? Tree->Pictures(index) : std::vector<TItemPicture>{};
        const bool check = opt.features & QStyleOptionViewItem::HasCheckIndicator;
        // Cells with neither pictures nor a check box are drawn wholly by the style.
        if (pictures.empty() && !check) {
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
            return;
        }
        // The style draws only the panel here, which is the background and selection. The check
        // box, pictures and text are placed by hand so their offsets match the room the views'
        // rectangles count.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        const QRect cell = opt.rect;
        int left = cell.left();
        if (check) {
            QStyleOptionViewItem box = opt;
            // The indicator is capped at CheckRoom and centred in it. For example, a 13-pixel
            // indicator starts at left + 1, since (16 - 13) / 2 is 1.
            const int size = std::min(style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, widget), CheckRoom);
            box.rect = QRect(left + (CheckRoom - size) / 2, cell.top() + (cell.height() - size) / 2, size, size);
            // The style reads the check state from the state flags, so all three are cleared and
            // only the one matching checkState is set.
            box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
            box.state |= opt.checkState == Qt::Checked         ? QStyle::State_On
                         : opt.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                                  : QStyle::State_Off;
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
            left += CheckRoom;
        }
        const bool enabled = opt.state & QStyle::State_Enabled;
        for (const TItemPicture& picture : pictures) {
            // A picture without its own room takes a square as wide as the cell is high. Its room
            // is skipped even when nothing is drawn, so the text keeps the same offset.
            const int room = picture.Room > 0 ? picture.Room : cell.height();
            if (picture.List && picture.Index >= 0) {
                QPoint at(left + (room - picture.List->GetWidth()) / 2,
                          cell.top() + (cell.height() - picture.List->GetHeight()) / 2);
                DrawImageListPicture(*painter, *picture.List, picture.Index, at, enabled);
            }
            left += room;
        }
        QStyleOptionViewItem text = opt;
        // The clamp gives a cell too narrow for its pictures an empty text rectangle rather than
        // an inverted one.
        text.rect.setLeft(std::min(left, cell.right() + 1));
        // Clearing these features keeps the style from drawing the check box and icon a second
        // time in the text rectangle.
        text.features &= ~(QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration);
        text.icon = QIcon();
        style->drawControl(QStyle::CE_ItemViewItem, &text, painter, widget);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // RowHeight replaces only the height; the width stays the base delegate's.
        if (Tree->RowHeight)
            size.setHeight(Tree->RowHeight(index));
        return size;
    }

private:
    TNativeItemTree* Tree;
};

} // namespace

// ---------------------------------------------------------- TItemViewCanvas

TItemViewCanvas::~TItemViewCanvas()
{
    // The scratch context is detached before it is deleted, so the canvas is not left holding it.
    // A stage's context belongs to its scope, which deletes it.
    if (AllocatedHandle() == ScratchDc)
        SetHandle(0);
    if (ScratchDc)
        DeleteDC(ScratchDc);
}

void TItemViewCanvas::CreateHandle()
{
    if (!ScratchDc) {
        // A 1x1 image is enough to give the canvas a device context for measuring text; it is made
        // once and reused.
        Scratch = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        ScratchDc = CreateImageDC(Scratch);
    }
    SetHandle(ScratchDc);
}

// ----------------------------------------------------------- TItemDrawScope

TItemDrawScope::TItemDrawScope(TItemViewCanvas& canvas, QPainter& painter, const QRect& area, QPoint clientOrigin,
                               const TFont& font)
    : Canvas(canvas), Painter(painter), Area(area), ClientOrigin(clientOrigin), StartFont(font),
      Image(area.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied)
{
    // Filling with transparency means only what the stage draws covers the painter when the scope
    // ends.
    Image.fill(Qt::transparent);
    Dc = CreateImageDC(Image);
    // Moving the origin by minus the area's top-left maps client coordinates onto the image. For
    // example, with an area starting at (10,30), client point (10,30) lands on pixel (0,0).
    SetViewportOrgEx(Dc, -area.left(), -area.top());
    // The previous handle is saved before the font and brush are reset, and the destructor
    // restores it.
    Previous = Canvas.AllocatedHandle();
    Canvas.Font = font;
    Canvas.Brush.Color = clWindow;
    Canvas.Brush.Style = bsSolid;
    Canvas.SetHandle(Dc);
}

TItemDrawScope::~TItemDrawScope()
{
    // The handle goes back to the canvas before the context is deleted. Then the image is drawn at
    // the area moved into the painter's coordinates.
    Canvas.SetHandle(Previous);
    DeleteDC(Dc);
    Painter.drawImage(Area.topLeft() - ClientOrigin, Image);
}

std::optional<TRowLook> TItemDrawScope::Look(const QFont& viewFont) const
{
    // The font counts as changed only by name, height or style. Colour is checked on its own, so a
    // colour-only change keeps the view's font.
    const bool fontChanged = !(Canvas.Font.Name == StartFont.Name && Canvas.Font.Height == StartFont.Height &&
                               Canvas.Font.Style == StartFont.Style);
    const bool colourChanged = Canvas.Font.Color != StartFont.Color;
    const bool backChanged = Canvas.Brush.Color != clWindow;
    if (!fontChanged && !colourChanged && !backChanged)
        return std::nullopt;
    // Once anything has changed, the text colour always comes from the canvas; the background is
    // set only when the brush has moved off clWindow.
    TRowLook look{fontChanged ? ToQFont(Canvas.Font) : viewFont, ToQColor(ColorToRGB(Canvas.Font.Color)), {}};
    if (backChanged)
        look.Background = ToQColor(ColorToRGB(Canvas.Brush.Color));
    return look;
}

// ---------------------------------------------------------- TNativeItemTree

TNativeItemTree::TNativeItemTree() { setItemDelegate(new TItemPictureDelegate(this)); }

void TNativeItemTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Look is set only around Qt's drawing of this row, so the delegate's CurrentLook sees it for
    // this row alone and sees none afterwards.
    auto drawDefault = [&](const std::optional<TRowLook>& look) {
        Look = look;
        QTreeWidget::drawRow(painter, option, index);
        Look.reset();
    };
    // A DrawRow hook that never calls drawDefault leaves the row without Qt's drawing.
    if (DrawRow)
        DrawRow(*painter, option, index, drawDefault);
    else
        drawDefault(std::nullopt);
}

void TNativeItemTree::paintEvent(QPaintEvent* event)
{
    bool defaultPaint = true;
    if (PaintStage) {
        // Each painter is closed at the end of its block, before Qt's own paintEvent opens one on
        // the viewport.
        QPainter painter(viewport());
        defaultPaint = PaintStage(painter, cdPrePaint);
    }
    if (defaultPaint)
        QTreeWidget::paintEvent(event);
    // The post-paint stage runs even when the pre-paint stage stopped Qt's painting, and its
    // result is ignored.
    if (PaintStage) {
        QPainter painter(viewport());
        PaintStage(painter, cdPostPaint);
    }
}

bool TNativeItemTree::viewportEvent(QEvent* event)
{
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                       event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove;
    if (!mouse)
        return QTreeWidget::viewportEvent(event);
    auto& mouseEvent = static_cast<QMouseEvent&>(*event);
    bool result = true;
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // A set KeepRightPress keeps every right-button event except moves, including releases.
    // KeepPresses keeps only presses and double clicks, so releases still reach Qt.
    const bool kept = (KeepPresses && press) ||
                      (KeepRightPress && event->type() != QEvent::MouseMove && mouseEvent.button() == Qt::RightButton);
    if (!kept)
        result = QTreeWidget::viewportEvent(event);
    // MouseSeen also gets the kept events; anything it raises is handled by RunGuarded instead of
    // leaving the Qt event handler.
    if (MouseSeen)
        RunGuarded([&] { MouseSeen(mouseEvent); });
    // Kept events are reported as handled.
    return result;
}

// --------------------------------------------------------------------------

void DrawImageListPicture(QPainter& painter, const TCustomImageList& list, int index, QPoint at, bool enabled)
{
    // The image is sized to the list's pictures and cleared to transparent, so only the picture
    // itself covers the painter.
    QImage image(list.GetWidth(), list.GetHeight(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const HDC dc = CreateImageDC(image);
    {
        TCanvas canvas(dc);
        list.Draw(canvas, 0, 0, index, enabled);
        // The handle is detached before the TCanvas is destroyed, so the canvas does not hold the
        // context deleted next.
        canvas.SetHandle(0);
    }
    DeleteDC(dc);
    painter.drawImage(at, image);
}

void DrawItemStages(TItemViewCanvas& canvas, QPainter& painter, const QRect& area, QPoint clientOrigin,
                    const TFont& font, const QFont& viewFont,
                    const std::function<void(TCustomDrawStage, bool&)>& stage, bool postPaint,
                    const TNativeItemTree::TDrawDefault& drawDefault)
{
    bool defaultDraw = true;
    std::optional<TRowLook> look;
    {
        TItemDrawScope scope(canvas, painter, area, clientOrigin, font);
        RunGuarded([&] { stage(cdPrePaint, defaultDraw); });
        // The look is taken before the scope ends. The scope's image is laid down before
        // drawDefault runs, so what the stage drew lies under the row's own drawing.
        look = scope.Look(viewFont);
    }
    if (defaultDraw)
        drawDefault(look);
    if (!postPaint)
        return;
    // A second scope resets the font and brush, so post-paint starts from the same state, and its
    // drawing lies over the default row.
    TItemDrawScope scope(canvas, painter, area, clientOrigin, font);
    RunGuarded([&] {
        // Post-paint's DefaultDraw has no effect.
        bool ignored = true;
        stage(cdPostPaint, ignored);
    });
}

bool DrawViewStage(TItemViewCanvas& canvas, QPainter& painter, const QRect& area, QPoint clientOrigin,
                   const TFont& font, const std::function<void(bool&)>& stage)
{
    bool defaultDraw = true;
    TItemDrawScope scope(canvas, painter, area, clientOrigin, font);
    RunGuarded([&] { stage(defaultDraw); });
    return defaultDraw;
}

void InstallViewDrawStages(TNativeItemTree& tree, TWinControl& view, TItemViewCanvas& canvas,
                           const TCustomDrawEvent& onCustomDraw, const TAdvancedCustomDrawEvent& onAdvancedCustomDraw,
                           TViewPaint paintView)
{
    // The lambda holds tree, view, canvas and both event references by reference, so they must
    // outlive the tree's PaintStage; only paintView is moved in.
    tree.PaintStage = [&, paintView = std::move(paintView)](QPainter& painter, TCustomDrawStage stage) {
        // With no event and no view painter set, Qt paints without opening a scope.
        if (!onCustomDraw && !onAdvancedCustomDraw && !paintView)
            return true;
        const QPoint origin = ViewportOrigin(view, tree);
        const QRect area = tree.viewport()->rect().translated(origin);
        return DrawViewStage(canvas, painter, area, origin, view.Font(), [&](bool& defaultDraw) {
            // TRect's right and bottom lie one past the last pixel, unlike QRect's. For example,
            // an area covering pixels 0 to 99 gives a Right of 100.
            const TRect rect{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
            // In pre-paint the view painter runs first, then OnCustomDraw, then the advanced event
            // if DefaultDraw is still true. In post-paint the advanced event runs first and the
            // view painter last, drawing over everything.
            if (stage == cdPrePaint && paintView)
                paintView(stage, canvas, rect);
            if (stage == cdPrePaint && onCustomDraw)
                onCustomDraw(&view, rect, defaultDraw);
            if (defaultDraw && onAdvancedCustomDraw)
                onAdvancedCustomDraw(&view, rect, stage, defaultDraw);
            if (stage == cdPostPaint && paintView)
                paintView(stage, canvas, rect);
        });
    };
}
