#pragma once
// Pictures of pixels for the drawing tests: a part of an image as rows of
// characters, '.' for white, '#' for black and '?' for any other colour, or
// a character per colour given by the test. Expected pictures are drawn by
// hand from the rules being tested.

#include "platform/drawing/colors.h"
#include "platform/drawing/system_colors.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using TPixelArt = std::vector<std::string>;

inline TPixelArt PixelArt(const QImage& Image, const QRect& Area, const std::map<TColor, char>& Keys = {})
{
    TPixelArt rows;
    for (int y = Area.top(); y <= Area.bottom(); ++y) {
        std::string row;
        for (int x = Area.left(); x <= Area.right(); ++x) {
            const TColor c = FromQColor(QColor::fromRgb(Image.pixel(x, y)));
            if (const auto it = Keys.find(c); it != Keys.end())
                row += it->second;
            else
                row += c == clWhite ? '.' : c == clBlack ? '#' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The colour of one pixel.
inline TColor PixelColor(const QImage& Image, int X, int Y) { return FromQColor(QColor::fromRgb(Image.pixel(X, Y))); }

// The smallest rectangle holding every pixel that is not white.
inline QRect InkBounds(const QImage& Image)
{
    QRect r;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (PixelColor(Image, x, y) != clWhite)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Whether text of colour Ink shows over Paper in Area: a pixel lies nearer
// Ink than Paper. Glyphs are smoothed, so a face may leave no pixel in the
// ink's own colour; the test looks for the ink, whatever the face.
inline bool InkShows(const QImage& Image, const QRect& Area, TColor Ink, TColor Paper)
{
    const auto distance = [](TColor a, TColor b) {
        const int r = GetRValue(a) - GetRValue(b), g = GetGValue(a) - GetGValue(b), bl = GetBValue(a) - GetBValue(b);
        return r * r + g * g + bl * bl;
    };
    const TColor ink = ColorToRGB(Ink), paper = ColorToRGB(Paper);
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (distance(PixelColor(Image, x, y), ink) < distance(PixelColor(Image, x, y), paper))
                return true;
    return false;
}

// The colour most pixels of Area show: the background under a text.
inline TColor MostPixels(const QImage& Image, const QRect& Area)
{
    std::map<TColor, int> counts;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            ++counts[PixelColor(Image, x, y)];
    TColor most = clNone;
    int count = 0;
    for (const auto& [colour, n] : counts)
        if (n > count)
            most = colour, count = n;
    return most;
}

// Whether the text of colour Ink over Paper in Area ends in an ellipsis: its
// last three marks, left to right, are dots, none taller than a third of
// the text's ink and all standing on one line, the text's foot. A cut
// digit is as tall as the text, or at least taller than a dot.
inline bool EndsInEllipsis(const QImage& Image, const QRect& Area, TColor Ink, TColor Paper)
{
    const auto distance = [](TColor a, TColor b) {
        const int r = GetRValue(a) - GetRValue(b), g = GetGValue(a) - GetGValue(b), bl = GetBValue(a) - GetBValue(b);
        return r * r + g * g + bl * bl;
    };
    const TColor ink = ColorToRGB(Ink), paper = ColorToRGB(Paper);
    const auto inked = [&](int x, int y) {
        const TColor c = PixelColor(Image, x, y);
        return distance(c, ink) < distance(c, paper);
    };
    // The marks: runs of inked columns, each with the rows its ink spans.
    struct TMark {
        int Top, Bottom;
    };
    std::vector<TMark> marks;
    bool inMark = false;
    int textTop = Area.bottom(), textBottom = Area.top();
    for (int x = Area.left(); x <= Area.right(); ++x) {
        int top = -1, bottom = -1;
        for (int y = Area.top(); y <= Area.bottom(); ++y)
            if (inked(x, y)) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        if (top < 0) {
            inMark = false;
            continue;
        }
        textTop = std::min(textTop, top);
        textBottom = std::max(textBottom, bottom);
        if (!inMark)
            marks.push_back({top, bottom});
        marks.back().Top = std::min(marks.back().Top, top);
        marks.back().Bottom = std::max(marks.back().Bottom, bottom);
        inMark = true;
    }
    if (marks.size() < 4)
        return false;
    const int textHeight = textBottom - textTop + 1;
    for (size_t i = marks.size() - 3; i < marks.size(); ++i) {
        const TMark& m = marks[i];
        if (3 * (m.Bottom - m.Top + 1) > textHeight || std::abs(m.Bottom - marks.back().Bottom) > 1 ||
            textBottom - m.Bottom > textHeight / 3)
            return false;
    }
    return true;
}
