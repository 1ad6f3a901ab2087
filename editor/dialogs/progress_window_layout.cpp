/*
 * Example: text left 8, text 34, bar 329, hint 70 visible gives width 24+34+329+70+8 = 465 and bar
 * left 16+34 = 50.
 */
#include "editor/dialogs/progress_window_layout.h"

TProgressWindowLayout ProgressWindowLayout(int textLeft, int textWidth, int barWidth, bool hintVisible,
                                           int hintWidth)
{
    TProgressWindowLayout layout;
    layout.ClientWidth = 3 * textLeft + textWidth + barWidth;
    if (hintVisible)
        layout.ClientWidth += hintWidth + textLeft;
    layout.BarLeft = 2 * textLeft + textWidth;
    return layout;
}
