/*
 * Draws or measures text in a rectangle, following the format flags declared with DrawText.
 * SplitLines turns the input into lines with the prefix marks removed. TLayout then optionally
 * word-breaks and shortens each line with an ellipsis. DrawText either stores the measured size
 * (DT_CALCRECT) or places each line, fills its background and draws the pieces between tab stops
 * along with the underline bar. Every width, in measuring and in drawing alike, goes through
 * TLayout::Width, so tab expansion and placement always agree.
 */
#include "platform/drawing/draw_text.h"

#include "platform/drawing/system_colors.h"

#include <QFontMetrics>

#include <vector>

namespace {

// One line as shown: its characters (tabs kept) and the position of the
// character to underline, -1 for none.
struct TLine {
    // The characters left after prefix removal.
    QString Text;
    // An index into Text, not into the input string.
    int Underline = -1;
};

// Removes the prefix marks: "&&" becomes "&" and "&x" marks x.
TLine WithoutPrefixes(const QString& Text, bool Underline)
{
    // Example: "a&&b&c" gives "a&bc" with Underline 3. A lone '&' at the end is dropped. When
    // several "&x" appear, the last one wins.
    TLine line;
    for (int i = 0; i < Text.size(); ++i) {
        if (Text[i] != u'&') {
            line.Text += Text[i];
            continue;
        }
        if (++i >= Text.size())
            break;
        // A doubled "&&" never marks anything. With Underline false (DT_HIDEPREFIX), the marks are
        // still removed but nothing is underlined.
        if (Text[i] != u'&' && Underline)
            line.Underline = int(line.Text.size());
        line.Text += Text[i];
    }
    return line;
}

// Keeps a reference to the metrics, so the QFontMetrics must outlive the layout. DrawText declares
// it first for this reason.
class TLayout {
public:
    TLayout(const QFontMetrics& Metrics, unsigned Format) : metrics_(Metrics), format_(Format) {}

    // The width of Text with its tabs expanded from the line's start.
    int Width(const QString& Text) const
    {
        // Without DT_EXPANDTABS, a tab is measured as whatever glyph the font gives it.
        if (!(format_ & DT_EXPANDTABS))
            return metrics_.horizontalAdvance(Text);
        int x = 0;
        int start = 0;
        // The pass at i == size is a sentinel that measures the piece after the last tab.
        for (int i = 0; i <= Text.size(); ++i) {
            if (i < Text.size() && Text[i] != u'\t')
                continue;
            x += metrics_.horizontalAdvance(Text.mid(start, i - start));
            if (i < Text.size())
                x = (x / TabWidth() + 1) * TabWidth();
            start = i + 1;
        }
        return x;
    }

    // Kept at least 1 so that the tab-stop division can never divide by zero.
    int TabWidth() const { return std::max(8 * metrics_.averageCharWidth(), 1); }

    // Lines broken between words (and between characters for words wider
    // than Width with DT_EDITCONTROL).
    std::vector<TLine> WordBreak(const TLine& Line, int MaxWidth) const
    {
        std::vector<TLine> lines;
        TLine current;
        int i = 0;
        const int n = int(Line.Text.size());
        while (i < n) {
            // The next word with the spaces before it.
            int end = i;
            // A word is its leading spaces plus the following run of non-spaces, so spaces travel
            // with the word after them.
            while (end < n && Line.Text[end] == u' ')
                ++end;
            while (end < n && Line.Text[end] != u' ')
                ++end;
            const QString word = Line.Text.mid(i, end - i);
            // The word does not fit, so the current line is closed and i stays on this word. Its
            // leading spaces are skipped, so the next line never starts with them, and the next
            // pass places the word on the empty line.
            if (!current.Text.isEmpty() && Width(current.Text + word) > MaxWidth) {
                lines.push_back(current);
                current = TLine();
                i = SkipSpaces(Line.Text, i);
                continue;
            }
            // This applies only on an empty line. Without DT_EDITCONTROL, an over-wide word stays
            // whole on its own line and overflows.
            if (current.Text.isEmpty() && (format_ & DT_EDITCONTROL) && Width(word) > MaxWidth) {
                // Break the word where it leaves the rectangle.
                int k = i + 1;
                // k starts one past i, so each piece takes at least one character even when that
                // character alone is wider than MaxWidth, and the loop always advances.
                while (k < end && Width(Line.Text.mid(i, k + 1 - i)) <= MaxWidth)
                    ++k;
                lines.push_back(Piece(Line, i, k));
                i = k;
                continue;
            }
            Append(current, Line, i, end);
            i = end;
        }
        // An empty input line still yields one empty line, so blank lines keep their height.
        if (!current.Text.isEmpty() || lines.empty())
            lines.push_back(current);
        return lines;
    }

    // Line shortened from its end to fit MaxWidth with "..." after it.
    TLine EndEllipsis(const TLine& Line, int MaxWidth) const
    {
        if (Width(Line.Text) <= MaxWidth)
            return Line;
        QString text = Line.Text;
        // Characters come off one at a time. If not even "..." fits, the result is "..." alone.
        while (!text.isEmpty() && Width(text + QStringLiteral("...")) > MaxWidth)
            text.chop(1);
        // The underline survives only if its character was kept. A value of -1 stays -1.
        return {text + QStringLiteral("..."), Line.Underline < text.size() ? Line.Underline : -1};
    }

    // Line shortened in the middle, keeping the part from the last path
    // separator, to fit MaxWidth with "..." in place of what was cut.
    TLine PathEllipsis(const TLine& Line, int MaxWidth) const
    {
        if (Width(Line.Text) <= MaxWidth)
            return Line;
        // The tail starts at the separator and keeps it.
        const int cut = int(std::max(Line.Text.lastIndexOf(u'/'), Line.Text.lastIndexOf(u'\\')));
        // With no separator (-1), or only one at position 0, there is no head to shorten.
        if (cut <= 0)
            return EndEllipsis(Line, MaxWidth);
        QString head = Line.Text.left(cut);
        const QString tail = Line.Text.mid(cut);
        // Example: "C:\dir\file.txt" has cut 6. If only "C:\" of the head fits, the result is
        // "C:\...\file.txt".
        while (!head.isEmpty() && Width(head + QStringLiteral("...") + tail) > MaxWidth)
            head.chop(1);
        // The tail alone is too wide, so it is end-shortened instead and the underline is dropped.
        if (head.isEmpty())
            return EndEllipsis({QStringLiteral("...") + tail, -1}, MaxWidth);
        return {head + QStringLiteral("...") + tail, Line.Underline < head.size() ? Line.Underline : -1};
    }

private:
    const QFontMetrics& metrics_;
    unsigned format_;

    static int SkipSpaces(const QString& Text, int I)
    {
        while (I < Text.size() && Text[I] == u' ')
            ++I;
        return I;
    }
    static TLine Piece(const TLine& Line, int From, int To)
    {
        // The underline index is rebased onto the piece, or dropped if it falls outside [From,
        // To).
        TLine piece{Line.Text.mid(From, To - From), -1};
        if (Line.Underline >= From && Line.Underline < To)
            piece.Underline = Line.Underline - From;
        return piece;
    }
    static void Append(TLine& Current, const TLine& Line, int From, int To)
    {
        if (Line.Underline >= From && Line.Underline < To)
            Current.Underline = int(Current.Text.size()) + Line.Underline - From;
        Current.Text += Line.Text.mid(From, To - From);
    }
};

std::vector<TLine> SplitLines(const QString& Text, unsigned Format)
{
    // Marks are removed unless DT_NOPREFIX is set, but they are underlined only when DT_HIDEPREFIX
    // is also clear.
    const bool underline = !(Format & DT_NOPREFIX) && !(Format & DT_HIDEPREFIX);
    QString text = Text;
    std::vector<TLine> lines;
    // Line breaks are removed, not replaced, so "a\r\nb" draws as "ab".
    if (Format & DT_SINGLELINE) {
        text.remove(u'\r');
        text.remove(u'\n');
        lines.push_back(Format & DT_NOPREFIX ? TLine{text, -1} : WithoutPrefixes(text, underline));
        return lines;
    }
    // CR LF is replaced first so it counts as one break. Only then do lone CRs become breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    // split keeps empty parts, so "a\n\nb" yields three lines and a trailing break yields a final
    // empty line.
    for (const QString& part : text.split(u'\n'))
        lines.push_back(Format & DT_NOPREFIX ? TLine{part, -1} : WithoutPrefixes(part, underline));
    return lines;
}

}  // namespace

int DrawText(HDC DC, const std::string& Text, TRect& Rect, unsigned Format)
{
    TDeviceContext& dc = DeviceContext(DC);
    const QFontMetrics metrics = dc.CurrentMetrics();
    const TLayout layout(metrics, Format);
    const int width = Rect.Right - Rect.Left;
    const int lineHeight = metrics.height() + (Format & DT_EXTERNALLEADING ? metrics.leading() : 0);

    std::vector<TLine> lines;
    for (const TLine& line : SplitLines(QString::fromStdString(Text), Format)) {
        // DT_SINGLELINE overrides DT_WORDBREAK.
        if ((Format & DT_WORDBREAK) && !(Format & DT_SINGLELINE)) {
            for (const TLine& piece : layout.WordBreak(line, width))
                lines.push_back(piece);
        } else {
            lines.push_back(line);
        }
    }
    // DT_PATH_ELLIPSIS wins when both ellipsis flags are set. Each line is shortened on its own
    // after word breaking.
    for (TLine& line : lines) {
        if (Format & DT_PATH_ELLIPSIS)
            line = layout.PathEllipsis(line, width);
        else if (Format & DT_END_ELLIPSIS)
            line = layout.EndEllipsis(line, width);
    }

    int widest = 0;
    for (const TLine& line : lines)
        widest = std::max(widest, layout.Width(line.Text));
    const int height = int(lines.size()) * lineHeight;
    // Left and Top are kept. The widest line ignores alignment.
    if (Format & DT_CALCRECT) {
        Rect.Right = Rect.Left + widest;
        Rect.Bottom = Rect.Top + height;
        return height;
    }

    int top = Rect.Top;
    // Multi-line text always starts at the top. Example: Rect.Top 0, Bottom 40 and lineHeight 16
    // give top 12 with DT_VCENTER and 24 with DT_BOTTOM.
    if (Format & DT_SINGLELINE) {
        if (Format & DT_VCENTER)
            top = Rect.Top + (Rect.Bottom - Rect.Top - lineHeight) / 2;
        else if (Format & DT_BOTTOM)
            top = Rect.Bottom - lineHeight;
    }
    const QRect clip(Rect.Left, Rect.Top, width, Rect.Bottom - Rect.Top);
    const QRect* clipping = Format & DT_NOCLIP ? nullptr : &clip;
    // The background fill covers only each line's own width, not the whole rectangle.
    const bool opaque = dc.State().BkMode == OPAQUE;
    int y = top;
    for (const TLine& line : lines) {
        // Drops the first line that would cross the bottom, and every line after it. A line at
        // Rect.Top is always drawn.
        if ((Format & DT_EDITCONTROL) && !(Format & DT_SINGLELINE) && y + lineHeight > Rect.Bottom && y > Rect.Top)
            break;
        const int lineWidth = layout.Width(line.Text);
        int x = Rect.Left;
        // Example: width 100 and lineWidth 40 give x = Left + 30. A line wider than the rectangle
        // starts left of it.
        if (Format & DT_CENTER)
            x = Rect.Left + (width - lineWidth) / 2;
        else if (Format & DT_RIGHT)
            x = Rect.Right - lineWidth;
        if (opaque)
            dc.FillRect(Bounds(x, y, lineWidth, lineHeight), TBrush{dc.State().BkColor, bsSolid, nullptr});
        // Each piece between tabs goes to its own place.
        int start = 0;
        int at = x;
        for (int i = 0; i <= line.Text.size(); ++i) {
            // Without DT_EXPANDTABS, a tab is drawn as part of the text.
            const bool tab = i < line.Text.size() && line.Text[i] == u'\t' && (Format & DT_EXPANDTABS);
            if (i < line.Text.size() && !tab)
                continue;
            const QString piece = line.Text.mid(start, i - start);
            dc.TextAt(at, y, piece, clipping, false, QPoint(at, y));
            // The underline is drawn by the piece that holds its character, measured from that
            // piece's start.
            if (line.Underline >= start && line.Underline < i) {
                const int from = at + layout.Width(line.Text.mid(start, line.Underline - start));
                const int to = at + layout.Width(line.Text.mid(start, line.Underline + 1 - start));
                const int under = y + metrics.ascent() + std::max(metrics.underlinePos(), 1);
                // QRect::right() is the last pixel inside, hence the +1. The bar is clamped
                // horizontally to the clip rectangle.
                const TRect mark{std::max(from, clip.left()), under, std::min(to, clip.right() + 1), under + 1};
                // With clipping, the bar is drawn only if its row lies inside the clip. Without
                // clipping, it is drawn unclamped.
                if (!clipping || (under >= clip.top() && under <= clip.bottom()))
                    dc.FillRect(clipping ? mark : TRect{from, under, to, under + 1},
                                TBrush{dc.State().TextColor, bsSolid, nullptr});
            }
            // The position comes from the width of the whole prefix, which expands tabs the same
            // way Width does, so drawing matches measurement.
            at = x + layout.Width(line.Text.left(i));
            if (tab)
                at = x + ((at - x) / layout.TabWidth() + 1) * layout.TabWidth();
            start = i + 1;
        }
        y += lineHeight;
    }
    // Continuing the vertical-centring example, the result is 12 + 16 = 28. Otherwise it is the
    // height of all the lines, counting any dropped by DT_EDITCONTROL.
    return (Format & DT_SINGLELINE) && (Format & (DT_VCENTER | DT_BOTTOM)) ? top - Rect.Top + lineHeight : height;
}
