#pragma once
// The program's flat menus: every owner-drawn menu item (the items of a
// menu with an image list, or marked OwnerDraw) is drawn in one flat style
// with the colours of TMenuColors: an image column on the left, a framed
// selection, engraved disabled captions, captions drawn with the
// formatted-text markup and accelerators always underlined.
//
// InstallFlatMenus() is called once at start-up, after the application
// object exists.

#include "platform/drawing/canvas.h"
#include "platform/forms/menu_item_drawing.h"

class TMenuItem;

void InstallFlatMenus();

// The drawing and measuring that InstallFlatMenus installs. Rect is the
// item's rectangle on Canvas; TopLevel for the items of a menu bar.
void DrawFlatMenuItem(TMenuItem& Item, TCanvas& Canvas, TRect Rect, TOwnerDrawState State, bool TopLevel);
void MeasureFlatMenuItem(TMenuItem& Item, TCanvas& Canvas, int& Width, int& Height, bool TopLevel);
