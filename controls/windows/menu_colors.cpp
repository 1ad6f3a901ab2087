/*
 * Gives the flat menus' colours. Every getter asks IsClassic, which is true when themes are off.
 * The classic look uses fixed and button colours; the themed look uses system menu colours.
 * MenuColors returns the one shared instance.
 */
#include "controls/windows/menu_colors.h"

#include "controls/colours/color_arithmetic.h"
#include "platform/drawing/themes.h"

bool TMenuColors::IsClassic() const { return !ThemesEnabled(); }

TColor TMenuColors::MenuBarColor() const { return IsClassic() ? clBtnFace : clMenuBar; }

TColor TMenuColors::MenuColor() const { return IsClassic() ? clWindow : clMenu; }

TColor TMenuColors::MenuTextColor() const { return IsClassic() ? clWindowText : clMenuText; }

TColor TMenuColors::GrayTextColor() const { return clGrayText; }

TColor TMenuColors::ImageColumnColor() const { return IsClassic() ? clBtnFace : clMenuBar; }

TColor TMenuColors::SelectedColor() const
{
    // In the themed look, the selection colour is MixColors of highlight and menu colour, with 1
    // and 2 as its last arguments.
    return IsClassic() ? RGB(198, 211, 239) : MixColors(clHighlight, clMenu, 1, 2);
}

TColor TMenuColors::SelectedTextColor() const { return IsClassic() ? clBlack : clMenuText; }

TColor TMenuColors::SelectedFrameColor() const { return IsClassic() ? RGB(49, 105, 198) : clHighlight; }

TMenuColors& MenuColors()
{
    static TMenuColors colors;
    return colors;
}
