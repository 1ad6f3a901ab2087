/*
 * Measures, draws or strips a "$"-code markup in which runs of text can change colour, font style
 * and super- or subscript position, and in which codes insert symbols. RenderBlock splits the text
 * into lines and gives each line to a new TLineRenderer. The renderer collects plain characters
 * into a run, applies each code, and Flush lays out the run character by character until the right
 * edge, optionally leaving room for an ellipsis. Measuring and drawing share this layout; drawing
 * measures the whole block first so it can align it. FormattedTextToPlain walks the same codes and
 * keeps only text.
 */
#include "controls/text/formatted_text.h"

#include "platform/drawing/draw_text.h"
#include "platform/drawing/themes.h"
#include "platform/text/utf32_text.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace {

// Drawn at the end of a line cut short when EndEllipsis is on; its width plus 10 pixels is kept
// free for it while laying out.
constexpr char32_t Ellipsis = U'\u2026';

// The value of Count hex characters of Text from Pos; other characters
// count as 0. Characters missing at the end are left out, so a short code
// reads as if padded with zeros on the left.
unsigned HexValue(const std::u32string& Text, size_t Pos, size_t Count)
{
    // Reads the digits as base 16. For example, "1F" gives 31, and "G1" gives 1 because the
    // non-hex G counts as 0.
    unsigned value = 0;
    for (size_t i = Pos; i < Pos + Count && i < Text.size(); ++i) {
        const char32_t c = Text[i];
        unsigned digit = 0;
        if (c >= U'0' && c <= U'9')
            digit = c - U'0';
        else if (c >= U'a' && c <= U'f')
            digit = c - U'a' + 10;
        else if (c >= U'A' && c <= U'F')
            digit = c - U'A' + 10;
        value = value * 16 + digit;
    }
    return value;
}

// The character of code Count hex digits at Pos; nothing below 32.
std::u32string CodedCharacter(const std::u32string& Text, size_t Pos, size_t Count)
{
    // Control codes below 32 are dropped, so "$x0A" inserts nothing.
    const unsigned code = HexValue(Text, Pos, Count);
    return code < 32 ? std::u32string() : std::u32string(1, char32_t(code));
}

// The colour of "$c": three hex pairs red, green, blue; missing characters
// at the end are zeros on the right.
TColor HexColor(const std::u32string& Text, size_t Pos)
{
    // For example, "FF" pads to "FF0000", which gives red 255, green 0 and blue 0.
    std::u32string digits = Text.substr(std::min(Pos, Text.size()), 6);
    digits.resize(6, U'0');
    return RGB(HexValue(digits, 0, 2), HexValue(digits, 2, 2), HexValue(digits, 4, 2));
}

// The fraction named by two digits ("78" seven eighths); a single digit
// left at the end reads with a leading 0.
std::u32string Fraction(const std::u32string& Text, size_t Pos)
{
    // A pair with no entry, and an empty argument, insert nothing. A lone "2" reads as "02", which
    // also matches nothing.
    std::u32string pair = Text.substr(std::min(Pos, Text.size()), 2);
    if (pair.size() == 1)
        pair.insert(pair.begin(), U'0');
    static const struct {
        const char32_t* Digits;
        char32_t Character;
    } fractions[] = {{U"12", U'\u00BD'}, {U"14", U'\u00BC'}, {U"34", U'\u00BE'}, {U"18", U'\u215B'},
                     {U"38", U'\u215C'}, {U"58", U'\u215D'}, {U"78", U'\u215E'}};
    for (const auto& f : fractions)
        if (pair == f.Digits)
            return std::u32string(1, f.Character);
    return {};
}

// The colour of "$i" and its code character; nullopt: the line's start colour.
std::optional<TColor> IndexedColor(char32_t Code)
{
    // The letters map to system colours and the digits and a to f to fixed colours.
    switch (Code) {
    case U'0': return clBlack;
    case U'1': return clNavy;
    case U'2': return clGreen;
    case U'3': return clTeal;
    case U'4': return clMaroon;
    case U'5': return clPurple;
    case U'6': return clOlive;
    case U'7': return clGray;
    case U'8': return clSilver;
    case U'9': return clBlue;
    case U'a': return clLime;
    case U'b': return clAqua;
    case U'c': return clRed;
    case U'd': return clFuchsia;
    case U'e': return clYellow;
    case U'f': return clWhite;
    case U'g': return clGrayText;
    case U'h': return clHighlightText;
    case U'i': return clInfoText;
    case U'm': return clMenuText;
    case U'p': return clCaptionText;
    case U't': return clBtnText;
    case U'w': return clWindowText;
    default: return std::nullopt;
    }
}

// The symbol a renderer code inserts; 0 for the codes that are no symbol.
char32_t RendererSymbol(char32_t Code)
{
    // These are the codes that only insert one character and take no argument; "$$" gives a
    // literal dollar sign.
    switch (Code) {
    case U'$': return U'$';
    case U'e': return Ellipsis;
    case U'g': return U'\u00B0';
    case U'r': return U'\u00AE';
    case U't': return U'\u00A9';
    case U'm': return U'\u2219';
    case U'n': return U'\u2116';
    case U'=': return U'\u2248';
    case U'%': return U'\u2030';
    case U'o': return U'\u2126';
    case U's': return U'\u00B1';
    case U'-': return U'\u2013';
    case U'<': return U'(';
    case U'>': return U')';
    case U'd': return U'\u2206';
    case U'p': return U'.';
    default: return 0;
    }
}

// Unknown letters give no styles, so "$+" or "$*" followed by them changes nothing.
TFontStyles StyleOf(char32_t Letter)
{
    switch (Letter) {
    case U'b': return fsBold;
    case U'i': return fsItalic;
    case U'u': return fsUnderline;
    case U's': return fsStrikeOut;
    default: return 0;
    }
}

// The lines of a text: LF dropped, split at CR; a CR at the end adds no line.
std::vector<std::u32string> SplitLines(const std::string& Text)
{
    // For example, "a\r\n\r\nb" becomes "a", "" and "b". An empty text gives no lines at all, so
    // it measures as 0 by 0.
    std::u32string text = ToUtf32(Text);
    std::erase(text, U'\n');
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(U'\r', start);
        if (end == std::u32string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

enum class TPosition { Normal, Superscript, Subscript };

// Draw false only lays the text out and measures it. Enabled false draws embossed and ignores
// colour codes. ThemeElement gives the themed text colour until a colour code sets a colour of its
// own.
struct TLineOptions {
    bool Draw = false;
    bool EndEllipsis = false;
    bool Enabled = true;
    bool ShowAccelChar = true;
    const TFont* Font = nullptr;
    int TopIndexOffset = 2;
    int BottomIndexOffset = 2;
    const TThemedText* ThemeElement = nullptr;
};

// Lays out (and draws) one line of markup from X in Rect, whose top is the
// line's top.
class TLineRenderer {
public:
    TLineRenderer(TCanvas& Canvas, const TRect& Rect, int X, const TLineOptions& Options)
        : canvas_(Canvas), rect_(Rect), x_(X), options_(Options), theme_(Options.ThemeElement)
    {
    }

    // Returns the line's size: X end - X start + 1 by the line height.
    TSize Render(const std::u32string& Line);

private:
    void Flush();
    void DrawPiece(const std::u32string& Text, TPosition Position, TFontStyles ExtraStyle);
    // Draws the characters of Text, the i-th at (Lefts[i], Top).
    void DrawCharacters(const std::u32string& Text, const std::vector<int>& Lefts, int Top);
    void DrawCharacter(const std::string& Character, int X, int Top);
    void DrawInPosition(const std::u32string& Text, TPosition Position);
    void SetPosition(TPosition Position);
    // Acts on code Code at Pos (the character after "$"); returns the
    // number of characters the code takes, the "$" included.
    size_t ApplyCode(const std::u32string& Line, size_t Pos);

    TCanvas& canvas_;
    TRect rect_;
    // The pen's current x; each character placed moves it on by that character's width.
    int x_;
    TLineOptions options_;
    // Cleared by a colour code or by the disabled state, after which the plain font colour is
    // used.
    const TThemedText* theme_;
    TFont font_;
    // The colour the line started with, after any disabled grey; "$i" with an unknown code goes
    // back to it.
    TColor startColor_ = clWindowText;
    TPosition position_ = TPosition::Normal;
    // Characters waiting to be laid out in the current font and position; each font or position
    // change flushes it first.
    std::u32string run_;
    // Space kept free at the right edge for the ellipsis; 0 unless EndEllipsis.
    int reserve_ = 0;
    // Set once a character does not fit; after that each flushed run is discarded.
    bool stop_ = false;
};

TSize TLineRenderer::Render(const std::u32string& Line)
{
    // The caller's font is restored before returning, because each piece sets its own font on the
    // canvas.
    const TFont saved = canvas_.Font;
    font_ = options_.Font ? *options_.Font : canvas_.Font;
    // The face name is compared without regard to case.
    if (QString::fromStdString(font_.Name).compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        font_.Name = "Microsoft Sans Serif";
    if (!options_.Enabled) {
        theme_ = nullptr;
        font_.Color = clGrayText;
    }
    startColor_ = font_.Color;
    canvas_.Font = font_;
    // With the default offsets 2 and 2, the line height is the text height plus 1.
    const int height = canvas_.TextHeight("Gg") + options_.TopIndexOffset + options_.BottomIndexOffset - 3;
    if (options_.EndEllipsis)
        reserve_ = canvas_.TextWidth(ToUtf8(std::u32string(1, Ellipsis))) + 10;
    const int start = x_;
    size_t pos = 0;
    // Stops when the next character cannot fit beside the reserve, when the line is used up, or
    // when a piece ran out of room.
    while (x_ + reserve_ < rect_.Right && pos < Line.size() && !stop_) {
        const size_t dollar = Line.find(U'$', pos);
        if (dollar == std::u32string::npos) {
            run_ += Line.substr(pos);
            pos = Line.size();
            break;
        }
        run_ += Line.substr(pos, dollar - pos);
        // A "$" at the very end of the line is dropped.
        if (dollar + 1 == Line.size()) {
            pos = Line.size();
            break;
        }
        // The clamp keeps pos at the line's end when a code's arguments are cut off there, such as
        // "$c12".
        pos = std::min(Line.size(), dollar + ApplyCode(Line, dollar + 1));
    }
    Flush();
    // The ellipsis is drawn only if the line did not fit. Dropping the reserve and the stop lets
    // it use the space that was kept for it.
    if (options_.EndEllipsis && (pos < Line.size() || stop_)) {
        reserve_ = 0;
        stop_ = false;
        DrawPiece(std::u32string(1, Ellipsis), TPosition::Normal, 0);
    }
    canvas_.Font = saved;
    // The width counts from the start x through the last gap pixel, plus 1.
    return {x_ - start + 1, height};
}

size_t TLineRenderer::ApplyCode(const std::u32string& Line, size_t Pos)
{
    const char32_t code = Line[Pos];
    const size_t args = Pos + 1;
    switch (code) {
    // "$." flushes and adds 1 pixel, on top of the 1-pixel gap that Flush itself adds.
    case U'.':
        Flush();
        x_ += 1;
        return 2;
    case U'^': SetPosition(TPosition::Superscript); return 2;
    case U'_': SetPosition(TPosition::Subscript); return 2;
    case U'~': SetPosition(TPosition::Normal); return 2;
    // Inside a superscript the digit is simply added. Elsewhere it is drawn as a superscript on
    // its own, with "1" shown as "-1", and the position is then set back to normal.
    case U'1':
    case U'2':
    case U'3':
        if (position_ == TPosition::Superscript)
            run_ += code;
        else
            DrawInPosition(code == U'1' ? U"-1" : std::u32string(1, code), TPosition::Superscript);
        return 2;
    // "$0" does the same as the superscript digits, but in subscript position.
    case U'0':
        if (position_ == TPosition::Subscript)
            run_ += code;
        else
            DrawInPosition(U"0", TPosition::Subscript);
        return 2;
    // "$c" always takes 8 characters, even when the renderer is disabled and the colour is not
    // applied.
    case U'c':
        Flush();
        if (options_.Enabled) {
            font_.Color = HexColor(Line, args);
            theme_ = nullptr;
        }
        return 8;
    case U'i':
        Flush();
        if (options_.Enabled) {
            // "$i" with no code character after it reads as "0", which gives black.
            font_.Color = IndexedColor(args < Line.size() ? Line[args] : U'0').value_or(startColor_);
            theme_ = nullptr;
        }
        return 3;
    case U'+':
    case U'*':
        Flush();
        // "$+" adds the style named by the next letter and "$*" removes it; 3 characters are taken
        // either way.
        if (args < Line.size()) {
            if (code == U'+')
                font_.Style |= StyleOf(Line[args]);
            else
                font_.Style &= ~StyleOf(Line[args]);
        }
        return 3;
    // Codes that insert characters add them to the run, so they take part in accelerator handling
    // and clipping like any other text.
    case U'x': run_ += CodedCharacter(Line, args, 2); return 4;
    case U'u': run_ += CodedCharacter(Line, args, 4); return 6;
    case U'f': run_ += Fraction(Line, args); return 4;
    // Unknown codes insert nothing and take two characters. This includes "$&", which
    // FormattedTextToPlain does turn into "&".
    default:
        if (const char32_t symbol = RendererSymbol(code))
            run_ += symbol;
        return 2;
    }
}

void TLineRenderer::SetPosition(TPosition Position)
{
    // Setting the same position again leaves the run intact.
    if (position_ == Position)
        return;
    Flush();
    position_ = Position;
}

// Flushes the run, draws Text as a run of its own in Position and goes back
// to the normal position.
void TLineRenderer::DrawInPosition(const std::u32string& Text, TPosition Position)
{
    Flush();
    position_ = Position;
    run_ = Text;
    Flush();
    position_ = TPosition::Normal;
}

void TLineRenderer::Flush()
{
    // After a stop, or with nothing to draw, the run is just cleared, and x does not move.
    if (stop_ || run_.empty()) {
        run_.clear();
        return;
    }
    // Only the first "&" is handled: it is dropped and the character after it is underlined. For
    // example, "&File" draws "F" underlined and then "ile". A "&" at the end of the run draws
    // nothing.
    const size_t amp = options_.ShowAccelChar ? run_.find(U'&') : std::u32string::npos;
    if (amp == std::u32string::npos) {
        DrawPiece(run_, position_, 0);
    } else {
        DrawPiece(run_.substr(0, amp), position_, 0);
        if (amp + 1 < run_.size()) {
            DrawPiece(run_.substr(amp + 1, 1), position_, fsUnderline);
            DrawPiece(run_.substr(amp + 2), position_, 0);
        }
    }
    // Each flushed run leaves a gap of one pixel before the next.
    x_ += 1;
    run_.clear();
}

void TLineRenderer::DrawPiece(const std::u32string& Text, TPosition Position, TFontStyles ExtraStyle)
{
    TFont font = font_;
    font.Style |= ExtraStyle;
    // Super- and subscript text is one point smaller.
    if (Position != TPosition::Normal)
        font.SetSize(font.Size() - 1);
    canvas_.Font = font;
    // With offsets 2 and 2 this gives 0 for normal text, -2 for superscript and +2 for subscript.
    int offset = options_.TopIndexOffset - 2;
    if (Position == TPosition::Superscript)
        offset -= options_.TopIndexOffset;
    else if (Position == TPosition::Subscript)
        offset += options_.BottomIndexOffset;
    const int top = rect_.Top + offset;
    const std::vector<int> widths = canvas_.CharacterWidths(Text);
    std::vector<int> lefts;
    lefts.reserve(Text.size());
    for (const int width : widths) {
        // A character is placed only while its left edge plus the reserve is left of the right
        // edge. At the first one that is not, the rest of the piece and later runs are dropped.
        if (x_ + reserve_ >= rect_.Right) {
            stop_ = true;
            break;
        }
        lefts.push_back(x_);
        x_ += width;
    }
    if (options_.Draw && !lefts.empty())
        DrawCharacters(Text.substr(0, lefts.size()), lefts, top);
}

void TLineRenderer::DrawCharacters(const std::u32string& Text, const std::vector<int>& Lefts, int Top)
{
    canvas_.Brush.Style = bsClear;
    // Plain enabled text is drawn in a single call, clipped to the line's rectangle.
    if (options_.Enabled && !(theme_ && ThemesEnabled())) {
        canvas_.CharactersRect(rect_, Lefts, Top, Text);
        return;
    }
    // Embossed and themed characters are drawn one at a time: each one's
    // two layers, or its own clip, come before the next character.
    for (size_t i = 0; i < Text.size(); ++i)
        DrawCharacter(ToUtf8(Text.substr(i, 1)), Lefts[i], Top);
}

void TLineRenderer::DrawCharacter(const std::string& Character, int X, int Top)
{
    // The disabled look is drawn twice: a highlight copy one pixel down and right, and then a
    // shadow copy over it.
    if (!options_.Enabled) {
        const TColor color = canvas_.Font.Color;
        canvas_.Font.Color = clBtnHighlight;
        canvas_.TextRect(Rect(rect_.Left + 1, rect_.Top + 1, rect_.Right + 1, rect_.Bottom + 1), X, Top + 1,
                         Character);
        canvas_.Font.Color = clBtnShadow;
        canvas_.TextRect(rect_, X, Top, Character);
        canvas_.Font.Color = color;
        return;
    }
    const TColor color = canvas_.Font.Color;
    // This branch runs only when enabled with a theme element and themes on, so theme_ is not null
    // here. Each character is clipped from its own left edge.
    canvas_.Font.Color = ThemedTextColor(*theme_);
    canvas_.TextRect(Rect(X, Top, rect_.Right, rect_.Bottom), X, Top, Character);
    canvas_.Font.Color = color;
}

// Lays out the lines of Text from (X, Rect.Top); returns the block's size.
TSize RenderBlock(TCanvas& Canvas, const std::string& Text, const TRect& Rect, int X, const TLineOptions& Options)
{
    TSize size{0, 0};
    int top = Rect.Top;
    for (std::u32string& line : SplitLines(Text)) {
        // Each leading \x01 on a line adds one pixel of space above that line. For example,
        // "\x01\x01abc" moves the line down 2 pixels.
        size_t pixels = line.find_first_not_of(U'\x01');
        if (pixels == std::u32string::npos)
            pixels = line.size();
        line.erase(0, pixels);
        top += int(pixels);
        size.cy += int(pixels);
        TRect lineRect = Rect;
        lineRect.Top = top;
        const TSize lineSize = TLineRenderer(Canvas, lineRect, X, Options).Render(line);
        size.cx = std::max(size.cx, lineSize.cx);
        size.cy += lineSize.cy;
        top += lineSize.cy;
    }
    return size;
}

}  // namespace

std::string FormattedTextToPlain(const std::string& Text, bool OmitEscapedAmpersand)
{
    const std::u32string text = ToUtf32(Text);
    std::u32string plain;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t dollar = text.find(U'$', pos);
        if (dollar == std::u32string::npos) {
            plain += text.substr(pos);
            break;
        }
        plain += text.substr(pos, dollar - pos);
        if (dollar + 1 == text.size())
            break;
        const size_t args = dollar + 2;
        size_t taken = 2;
        // Position codes, the "$." gap, unknown codes and a trailing "$" add nothing.
        switch (const char32_t code = text[dollar + 1]) {
        case U'$':
        case U'-':
        case U'1':
        case U'2':
        case U'3':
        case U'=':
        case U'd':
        case U'p': plain += code == U'p' ? U'.' : code; break;
        case U'&':
            if (!OmitEscapedAmpersand)
                plain += U'&';
            break;
        case U'+':
        case U'*':
        // Style and indexed colour codes are dropped along with their one argument character.
        case U'i': taken = 3; break;
        case U'c': taken = 8; break;
        case U'<': plain += U'('; break;
        case U'>': plain += U')'; break;
        case U'e': plain += U"..."; break;
        case U'f':
            plain += Fraction(text, args);
            taken = 4;
            break;
        case U'g': plain += U'\u00B0'; break;
        case U'm': plain += U'*'; break;
        case U'n': plain += U'N'; break;
        case U'o': plain += U"Ом"; break;
        case U'r': plain += U'\u00AE'; break;
        case U's': plain += U'±'; break;
        case U't': plain += U'\u00A9'; break;
        case U'u':
            plain += CodedCharacter(text, args, 4);
            taken = 6;
            break;
        case U'x':
            plain += CodedCharacter(text, args, 2);
            taken = 4;
            break;
        default: break;
        }
        // Clamped so that arguments cut off by the end of the text stop the loop.
        pos = std::min(text.size(), dollar + taken);
    }
    return ToUtf8(plain);
}

TSize MeasureFormattedText(TCanvas* Canvas, const std::string& Text, bool ShowAccelChar, const TFont* Font,
                           int TopIndexOffset, int BottomIndexOffset)
{
    // With no canvas there is nothing to measure with, so the size is 0 by 0.
    if (!Canvas)
        return {0, 0};
    TLineOptions options;
    options.ShowAccelChar = ShowAccelChar;
    options.Font = Font;
    options.TopIndexOffset = TopIndexOffset;
    options.BottomIndexOffset = BottomIndexOffset;
    // The rectangle is unlimited, so no character is cut off and the size is the full natural
    // size.
    return RenderBlock(*Canvas, Text, Rect(0, 0, INT_MAX, INT_MAX), 0, options);
}

void DrawFormattedText(TCanvas* Canvas, const std::string& Text, const TRect& Rect, const TThemedText* ThemeElement,
                       int TopIndexOffset, int BottomIndexOffset, const TFont* Font, bool ShowAccelChar, bool Enabled,
                       bool EndEllipsis, TAlignment Alignment)
{
    if (!Canvas)
        return;
    // The widest line sets the block width. Alignment moves every line by the same x, so lines are
    // not aligned one by one.
    const int width = MeasureFormattedText(Canvas, Text, ShowAccelChar, Font, TopIndexOffset, BottomIndexOffset).cx;
    TLineOptions options;
    options.Draw = true;
    options.Enabled = Enabled;
    options.ShowAccelChar = ShowAccelChar;
    options.Font = Font;
    options.TopIndexOffset = TopIndexOffset;
    options.BottomIndexOffset = BottomIndexOffset;
    options.ThemeElement = ThemeElement;
    int x = Rect.Left;
    switch (Alignment) {
    // The ellipsis is used only for left alignment and only when the block is wider than the
    // rectangle.
    case taLeftJustify: options.EndEllipsis = EndEllipsis && width > Rect.Right - Rect.Left; break;
    // For example, Left 0, Right 100 and width 40 give x=59 for right alignment and x=30 for
    // centre, never left of Left.
    case taRightJustify: x = std::max(Rect.Left, Rect.Right - width - 1); break;
    case taCenter: x = std::max(Rect.Left, (Rect.Left + Rect.Right) / 2 - width / 2); break;
    }
    RenderBlock(*Canvas, Text, Rect, x, options);
}

void FormattedDrawText(TCanvas* Canvas, const std::string& Text, TRect& Rect, unsigned Format)
{
    if (!Canvas)
        return;
    // Only DT_NOPREFIX, DT_CALCRECT, DT_CENTER and DT_RIGHT are read from Format.
    const bool accel = !(Format & DT_NOPREFIX);
    if (Format & DT_CALCRECT) {
        // Measuring uses index offsets of 1 and 1, while drawing below uses 2 and 2.
        const TSize size = MeasureFormattedText(Canvas, Text, accel, nullptr, 1, 1);
        Rect.Right = Rect.Left + size.cx;
        Rect.Bottom = Rect.Top + size.cy;
        return;
    }
    // DT_CENTER wins when both it and DT_RIGHT are set.
    const TAlignment alignment = (Format & DT_CENTER)  ? taCenter
                                 : (Format & DT_RIGHT) ? taRightJustify
                                                       : taLeftJustify;
    DrawFormattedText(Canvas, Text, Rect, nullptr, 2, 2, nullptr, accel, true, false, alignment);
}
