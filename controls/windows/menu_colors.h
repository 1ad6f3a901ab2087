#pragma once
// The colours of the program's flat menus. The classic look has fixed
// colours of its own; with visual themes on the menus follow the system's
// menu colours. Every getter looks at the setting anew, so a change of the
// look shows at the next paint.

#include "platform/drawing/colors.h"

class TMenuColors {
public:
    bool IsClassic() const;
    TColor MenuBarColor() const;
    TColor MenuColor() const;
    TColor MenuTextColor() const;
    TColor GrayTextColor() const;
    TColor ImageColumnColor() const;
    TColor SelectedColor() const;
    TColor SelectedTextColor() const;
    TColor SelectedFrameColor() const;
};

// The one instance, made on first use.
TMenuColors& MenuColors();
