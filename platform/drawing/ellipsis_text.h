#pragma once
// A text cut to a width with an ellipsis at its end, so that a cut name or
// number never reads as another one.

#include <functional>
#include <string>

class TCanvas;

// Text as Width pixels show it in the canvas's font: whole when it fits,
// else the longest start of it, cut at a character, that fits with "…"
// after it.
std::string EndEllipsisText(TCanvas& Canvas, const std::string& Text, int Width);

// The same with the width of a text measured by TextWidth.
std::string EndEllipsisText(const std::function<int(const std::string&)>& TextWidth, const std::string& Text,
                            int Width);
