/*
 * Resolves colour codes to plain RGB colours. ColorToRGB hands a system colour code to
 * GetSysColor, which tries three sources in order: the table installed by SetSystemColorTable,
 * then the running GUI application's palette where RoleOf maps the index to a role, then the
 * classic table. The installed table lives in a function-local static that every call shares.
 * ToQColor and FromQColor carry colours to and from Qt through the same path.
 */
#include "platform/drawing/system_colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The table is a function-local static, so it exists from its first use; while it is empty,
// GetSysColor goes on to the palette.
std::optional<TSystemColorTable>& FixedTable()
{
    static std::optional<TSystemColorTable> table;
    return table;
}

// A palette colour is picked by group as well as role, because grey text comes from the Disabled
// group rather than the Active one.
struct TPaletteRole {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// The palette role that stands for a system colour, where there is one.
std::optional<TPaletteRole> RoleOf(int Index)
{
    // Any index not listed here gets nullopt, and GetSysColor then falls back to the classic value
    // of that index.
    switch (Index) {
    case COLOR_WINDOW: return TPaletteRole{QPalette::Active, QPalette::Base};
    case COLOR_WINDOWTEXT: return TPaletteRole{QPalette::Active, QPalette::Text};
    case COLOR_BTNFACE: return TPaletteRole{QPalette::Active, QPalette::Button};
    case COLOR_BTNTEXT: return TPaletteRole{QPalette::Active, QPalette::ButtonText};
    case COLOR_BTNHIGHLIGHT: return TPaletteRole{QPalette::Active, QPalette::Light};
    case COLOR_3DLIGHT: return TPaletteRole{QPalette::Active, QPalette::Midlight};
    case COLOR_BTNSHADOW: return TPaletteRole{QPalette::Active, QPalette::Dark};
    case COLOR_3DDKSHADOW: return TPaletteRole{QPalette::Active, QPalette::Shadow};
    case COLOR_HIGHLIGHT: return TPaletteRole{QPalette::Active, QPalette::Highlight};
    case COLOR_HIGHLIGHTTEXT: return TPaletteRole{QPalette::Active, QPalette::HighlightedText};
    // Grey text is the Text colour of the Disabled group, which is the text of disabled widgets,
    // and not a role of its own.
    case COLOR_GRAYTEXT: return TPaletteRole{QPalette::Disabled, QPalette::Text};
    case COLOR_INFOBK: return TPaletteRole{QPalette::Active, QPalette::ToolTipBase};
    case COLOR_INFOTEXT: return TPaletteRole{QPalette::Active, QPalette::ToolTipText};
    case COLOR_HOTLIGHT: return TPaletteRole{QPalette::Active, QPalette::Link};
    // Menu and menu bar share the Window role, so both follow the palette's window background.
    case COLOR_MENU:
    case COLOR_MENUBAR: return TPaletteRole{QPalette::Active, QPalette::Window};
    case COLOR_MENUTEXT: return TPaletteRole{QPalette::Active, QPalette::WindowText};
    case COLOR_MENUHILIGHT: return TPaletteRole{QPalette::Active, QPalette::Highlight};
    default: return std::nullopt;
    }
}

}  // namespace

const TSystemColorTable& ClassicSystemColors()
{
    // Position i holds the colour of system index i, which GetSysColor reads directly, so
    // inserting or removing an entry shifts every later code.
    static const TSystemColorTable table = {
        RGB(212, 208, 200),  // scroll bar
        RGB(58, 110, 165),   // desktop
        RGB(10, 36, 106),    // active caption
        RGB(128, 128, 128),  // inactive caption
        RGB(212, 208, 200),  // menu
        RGB(255, 255, 255),  // window
        RGB(0, 0, 0),        // window frame
        RGB(0, 0, 0),        // menu text
        RGB(0, 0, 0),        // window text
        RGB(255, 255, 255),  // caption text
        RGB(212, 208, 200),  // active border
        RGB(212, 208, 200),  // inactive border
        RGB(128, 128, 128),  // application workspace
        RGB(10, 36, 106),    // highlight
        RGB(255, 255, 255),  // highlight text
        RGB(212, 208, 200),  // button face
        RGB(128, 128, 128),  // button shadow
        RGB(128, 128, 128),  // grey text
        RGB(0, 0, 0),        // button text
        RGB(212, 208, 200),  // inactive caption text
        RGB(255, 255, 255),  // button highlight
        RGB(64, 64, 64),     // 3-D dark shadow
        RGB(212, 208, 200),  // 3-D light
        RGB(0, 0, 0),        // tooltip text
        RGB(255, 255, 225),  // tooltip background
        RGB(181, 181, 181),  // (unused index)
        RGB(0, 0, 128),      // hot-tracked item
        RGB(166, 202, 240),  // active caption gradient
        RGB(192, 192, 192),  // inactive caption gradient
        RGB(49, 106, 197),   // menu highlight
        RGB(212, 208, 200),  // menu bar
    };
    return table;
}

// Passing nullopt empties the table, and resolution goes back to the palette and the classic
// values.
void SetSystemColorTable(std::optional<TSystemColorTable> Table) { FixedTable() = Table; }

TColor GetSysColor(int Index)
{
    // The bounds check comes before any indexing of a std::array, so codes beyond the table give
    // black instead of reading past its end.
    if (Index < 0 || Index >= SystemColorCount)
        return clBlack;
    // An installed table wins over the palette, which keeps pixels the same whatever desktop the
    // tests run on.
    if (FixedTable())
        return (*FixedTable())[Index];
    const auto role = RoleOf(Index);
    // The palette is used only when the application instance is a QGuiApplication; a console
    // QCoreApplication, or no application at all, gets the classic values.
    if (role && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return FromQColor(QGuiApplication::palette().color(role->Group, role->Role));
    return ClassicSystemColors()[Index];
}

TColor ColorToRGB(TColor Color)
{
    // Only the low byte becomes the index. For example, 0x80000005 gives GetSysColor(5), the
    // window colour.
    if ((Color & 0xFF000000) == clSystemColor)
        return GetSysColor(int(Color & 0xFF));
    return Color;
}

QColor ToQColor(TColor Color)
{
    const TColor c = ColorToRGB(Color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Only red, green and blue are taken, so the alpha of the Qt colour is dropped.
TColor FromQColor(const QColor& Color) { return RGB(Color.red(), Color.green(), Color.blue()); }
