#pragma once
// Owner-drawn menu items. A Qt style over the application's own hands every
// item of an owner-drawn menu (a menu with an image list or marked
// OwnerDraw) to the program's drawing: the item is drawn through a canvas
// into an image of its own size, which the style then shows. Items of other
// menus, and every menu while no drawing is installed, keep Qt's look.

#include "platform/drawing/colors.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/point_rect.h"

#include <functional>

class TMenu;
class TMenuItem;

// The state of an item being drawn, a set of these bits.
using TOwnerDrawState = unsigned;
inline constexpr TOwnerDrawState odSelected = 0x1;   // selected (hot) by mouse or keys
inline constexpr TOwnerDrawState odGrayed = 0x2;
inline constexpr TOwnerDrawState odDisabled = 0x4;
inline constexpr TOwnerDrawState odChecked = 0x8;
inline constexpr TOwnerDrawState odDefault = 0x20;
inline constexpr TOwnerDrawState odHotLight = 0x40;
inline constexpr TOwnerDrawState odInactive = 0x80;  // the menu bar of an inactive window

struct TMenuItemDrawing {
    // Draws Item into Rect of Canvas; TopLevel for the items of a menu bar.
    std::function<void(TMenuItem& Item, TCanvas& Canvas, TRect Rect, TOwnerDrawState State, bool TopLevel)> DrawItem;
    // Width and Height come as Qt measured the item; the function may change
    // them. Canvas has the font the item is drawn with.
    std::function<void(TMenuItem& Item, TCanvas& Canvas, int& Width, int& Height, bool TopLevel)> MeasureItem;
    // The colour behind the items: of a popup's panel, or of a menu bar.
    std::function<TColor(TMenu& Menu, bool MenuBar)> BackgroundColor;
};

// Installs the drawing of owner-drawn items (an empty one gives them back
// to Qt), and the style that calls it over the application's style. Needs
// the running application.
void SetMenuItemDrawing(TMenuItemDrawing Drawing);

// Whether the items of Menu are handed to the installed drawing.
bool IsOwnerDrawnMenu(const TMenu& Menu);
