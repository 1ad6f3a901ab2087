/*
 * Lets the program draw the items of owner-drawn menus itself, through a QProxyStyle installed
 * over the application's style. Each style override maps what Qt asks about to a TMenuItem or
 * TMenu, through the pointer the item's QAction carries. It answers itself only when that menu is
 * owner-drawn and the matching function of the shared TMenuItemDrawing is set; otherwise the base
 * style answers. Drawing and measuring both go through a TCanvas on a device context made over a
 * QImage, which is destroyed before the context is deleted.
 */
#include "platform/forms/menu_item_drawing.h"

#include "platform/drawing/device_context.h"
#include "platform/drawing/system_colors.h"
#include "platform/forms/menus.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// The one drawing set by SetMenuItemDrawing and read by every style call; all three functions are
// empty until one is installed.
TMenuItemDrawing& Drawing()
{
    static TMenuItemDrawing drawing;
    return drawing;
}

// The owner-drawn item that Qt draws or measures in Widget (a menu or menu
// bar) with Option: found by position when drawing, by caption when
// measuring (Qt's measure names no item).
TMenuItem* ItemOf(const QStyleOption* Option, const QWidget* Widget, bool Measuring)
{
    // Without DrawItem the item is left to Qt, so no lookup is made.
    if (!Widget || !Drawing().DrawItem)
        return nullptr;
    QAction* action = nullptr;
    if (!Measuring) {
        // When drawing, the option's rectangle is the item's own, so the action under its centre
        // is the item being drawn.
        const QPoint centre = Option->rect.center();
        if (auto* menu = qobject_cast<const QMenu*>(Widget))
            action = menu->actionAt(centre);
        else if (auto* bar = qobject_cast<const QMenuBar*>(Widget))
            action = bar->actionAt(centre);
    } else if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(Option)) {
        // Qt's measured text carries the shortcut after a tab, so only the part before it is
        // compared. For example, "Open\tCtrl+O" compares as "Open". The first visible action with
        // that caption wins; a separator matches the first visible separator.
        const QString caption = item->text.section('\t', 0, 0);
        const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
        for (QAction* candidate : Widget->actions())
            if (candidate->isVisible() && candidate->isSeparator() == separator &&
                (separator || candidate->text() == caption)) {
                action = candidate;
                break;
            }
    }
    // Actions not made by a TMenuItem lack the stored pointer and give null here.
    TMenuItem* found = TMenuItem::FromQtAction(action);
    if (!found)
        return nullptr;
    TMenu* menu = found->GetParentMenu();
    return menu && IsOwnerDrawnMenu(*menu) ? found : nullptr;
}

// The menu whose items Widget shows, when it is owner-drawn.
TMenu* OwnerDrawnMenuOf(const QWidget* Widget)
{
    if (!Widget || !Drawing().BackgroundColor)
        return nullptr;
    // The first action that belongs to a TMenuItem decides: that item's parent menu is the
    // widget's menu.
    for (QAction* action : Widget->actions())
        if (TMenuItem* item = TMenuItem::FromQtAction(action)) {
            TMenu* menu = item->GetParentMenu();
            return menu && IsOwnerDrawnMenu(*menu) ? menu : nullptr;
        }
    return nullptr;
}

TOwnerDrawState StateOf(const QStyleOption* Option, const QWidget* Widget, const TMenuItem& Item)
{
    // Selection sets both the selected and hot bits. Disabling, from Qt's state or from the item
    // itself, sets both disabled and grayed.
    TOwnerDrawState state = 0;
    if (Option->state & QStyle::State_Selected)
        state |= odSelected | odHotLight;
    if (!(Option->state & QStyle::State_Enabled) || !Item.Enabled())
        state |= odDisabled | odGrayed;
    if (Item.Checked())
        state |= odChecked;
    if (Item.Default())
        state |= odDefault;
    // Only menu bar items are marked inactive, and only when their window is not the active one.
    if (qobject_cast<const QMenuBar*>(Widget) && !Widget->window()->isActiveWindow())
        state |= odInactive;
    return state;
}

// Runs Paint with a canvas on an image of Size, then shows the image at
// Rect's corner.
template <typename F>
void PaintThroughCanvas(QPainter* Painter, const QRect& Rect, F Paint)
{
    // The image is filled white first, so pixels the drawing leaves untouched show white rather
    // than whatever the new image held.
    QImage image(Rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    const HDC dc = CreateImageDC(image);
    {
        // The canvas lives in its own scope so that it is gone before DeleteDC runs on its
        // context.
        TCanvas canvas(dc);
        Paint(canvas);
    }
    DeleteDC(dc);
    Painter->drawImage(Rect.topLeft(), image);
}

class TMenuItemDrawingStyle : public QProxyStyle {
public:
    void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget) const override
    {
        // Popup items and menu bar items both go to DrawItem; bar tells it which of the two it is
        // drawing.
        const bool bar = Element == CE_MenuBarItem;
        if (Element == CE_MenuItem || bar) {
            if (TMenuItem* item = ItemOf(Option, Widget, false)) {
                const TOwnerDrawState state = StateOf(Option, Widget, *item);
                PaintThroughCanvas(Painter, Option->rect, [&](TCanvas& canvas) {
                    // The item draws in image coordinates from 0,0; PaintThroughCanvas then places
                    // the image at the option's corner.
                    Drawing().DrawItem(*item, canvas, Rect(0, 0, Option->rect.width(), Option->rect.height()),
                                       state, bar);
                });
                return;
            }
        }
        // The space beside the items is filled with the menu's background colour, so it matches
        // what BackgroundColor gives the panels.
        if (Element == CE_MenuBarEmptyArea || Element == CE_MenuEmptyArea)
            if (TMenu* menu = OwnerDrawnMenuOf(Widget)) {
                Painter->fillRect(Option->rect, ToQColor(Drawing().BackgroundColor(*menu, Element == CE_MenuBarEmptyArea)));
                return;
            }
        QProxyStyle::drawControl(Element, Option, Painter, Widget);
    }

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override
    {
        if (Element == PE_PanelMenu || Element == PE_PanelMenuBar)
            if (TMenu* menu = OwnerDrawnMenuOf(Widget)) {
                Painter->fillRect(Option->rect, ToQColor(Drawing().BackgroundColor(*menu, Element == PE_PanelMenuBar)));
                // Only popups get an outline, in the button shadow colour. The rectangle is shrunk
                // by one so the outline stays inside the panel.
                if (Element == PE_PanelMenu) {
                    Painter->setPen(ToQColor(clBtnShadow));
                    Painter->drawRect(Option->rect.adjusted(0, 0, -1, -1));
                }
                return;
            }
        QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
    }

    QSize sizeFromContents(ContentsType Type, const QStyleOption* Option, const QSize& Size,
                           const QWidget* Widget) const override
    {
        // Qt's own size comes first, so MeasureItem starts from it and changes only what it needs
        // to.
        QSize size = QProxyStyle::sizeFromContents(Type, Option, Size, Widget);
        if ((Type == CT_MenuItem || Type == CT_MenuBarItem) && Drawing().MeasureItem)
            if (TMenuItem* item = ItemOf(Option, Widget, true)) {
                int width = size.width(), height = size.height();
                // The one-pixel image exists only to give the canvas a device context for
                // measuring text; nothing is shown from it.
                QImage scratch(1, 1, QImage::Format_RGB32);
                const HDC dc = CreateImageDC(scratch);
                {
                    TCanvas canvas(dc);
                    Drawing().MeasureItem(*item, canvas, width, height, Type == CT_MenuBarItem);
                }
                DeleteDC(dc);
                size = QSize(width, height);
            }
        return size;
    }

    int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override
    {
        // Owner-drawn popups draw a one-pixel frame and items to its edge.
        if (OwnerDrawnMenuOf(Widget)) {
            // This matches the one-pixel outline drawn in drawPrimitive.
            if (Metric == PM_MenuPanelWidth)
                return 1;
            if (Metric == PM_MenuHMargin || Metric == PM_MenuVMargin || Metric == PM_MenuBarItemSpacing)
                return 0;
        }
        return QProxyStyle::pixelMetric(Metric, Option, Widget);
    }
};

} // namespace

void SetMenuItemDrawing(TMenuItemDrawing drawing)
{
    // The drawing is replaced before the style check. Installing an empty drawing later therefore
    // turns owner drawing off, while the style itself stays installed.
    Drawing() = std::move(drawing);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // The style is installed once; later calls only swap the drawing. QApplication::setStyle takes
    // ownership of the new style.
    if (!dynamic_cast<TMenuItemDrawingStyle*>(QApplication::style()))
        QApplication::setStyle(new TMenuItemDrawingStyle);
}

bool IsOwnerDrawnMenu(const TMenu& menu)
{
    // A menu counts as owner-drawn when it has an image list or has OwnerDraw set.
    return menu.Images || menu.OwnerDraw;
}
