#pragma once
// The progress window's width and the place of its bar for a given text:
// the text, the bar and, while Escape may interrupt, the hint stand in a
// row with the text's left margin between each and at both ends.

struct TProgressWindowLayout {
    int ClientWidth = 0;
    int BarLeft = 0;
};

// TextLeft and TextWidth: the text label's left edge and width; BarWidth:
// the bar's width; HintWidth counts only when the hint is visible.
TProgressWindowLayout ProgressWindowLayout(int TextLeft, int TextWidth, int BarWidth, bool HintVisible,
                                           int HintWidth);
