/*
 * Draws classic edges, focus rectangles and frame controls (push buttons, check boxes, radio
 * buttons, scroll arrows, size grips, menu marks) mostly by filling small rectangles in system
 * colours on a device context. Border paints one ring of pixels in a top-left and a bottom-right
 * colour and shrinks the rectangle, so an outer then an inner ring make a two-pixel edge;
 * DrawEdge, ButtonFace and CheckBox build on it. The public functions return false for drawing
 * they do not handle. RadioButton changes the context's pen, brush and mix mode and puts them back
 * before it returns.
 */
#include "platform/drawing/classic_look.h"

#include "platform/drawing/system_colors.h"

#include <QPolygon>

#include <algorithm>

namespace {

// A solid brush in Color, passed with the call rather than taken from a canvas.
void Fill(TDeviceContext& dc, const TRect& R, TColor Color) { dc.FillRect(R, TBrush{Color, bsSolid, nullptr}); }

struct TBorderColors {
    TColor TopLeft;
    TColor BottomRight;
};

// Draws one border on the sides Flags names and shrinks R by it.
void Border(TDeviceContext& dc, TRect& R, unsigned Flags, TBorderColors Colors)
{
    // The top row stops one pixel short when the right side is drawn and the left column when the
    // bottom is, so corners take the bottom-right colour; for {0,0,4,4} with all sides the top
    // covers x 0 to 2 and the right column all four rows.
    if (Flags & BF_TOP)
        Fill(dc, {R.Left, R.Top, Flags & BF_RIGHT ? R.Right - 1 : R.Right, R.Top + 1}, Colors.TopLeft);
    if (Flags & BF_LEFT)
        Fill(dc, {R.Left, R.Top, R.Left + 1, Flags & BF_BOTTOM ? R.Bottom - 1 : R.Bottom}, Colors.TopLeft);
    if (Flags & BF_BOTTOM)
        Fill(dc, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, Colors.BottomRight);
    if (Flags & BF_RIGHT)
        Fill(dc, {R.Right - 1, R.Top, R.Right, R.Bottom}, Colors.BottomRight);
    // Each drawn side takes one pixel off R, whatever BF_ADJUST says.
    R.Left += (Flags & BF_LEFT) ? 1 : 0;
    R.Top += (Flags & BF_TOP) ? 1 : 0;
    R.Right -= (Flags & BF_RIGHT) ? 1 : 0;
    R.Bottom -= (Flags & BF_BOTTOM) ? 1 : 0;
}

TBorderColors OuterColors(unsigned Edge, unsigned Flags)
{
    // Mono wins over flat, and both over the raised or sunken choice; BF_SOFT swaps which light
    // colour a raised ring uses.
    if (Flags & BF_MONO)
        return {clWindowFrame, clWindowFrame};
    if (Flags & BF_FLAT)
        return {clBtnShadow, clBtnShadow};
    if (Edge & BDR_RAISEDOUTER)
        return {Flags & BF_SOFT ? clBtnHighlight : cl3DLight, cl3DDkShadow};
    return {clBtnShadow, clBtnHighlight};
}

TBorderColors InnerColors(unsigned Edge, unsigned Flags)
{
    if (Flags & BF_MONO)
        return {clWindow, clWindow};
    if (Flags & BF_FLAT)
        return {clBtnFace, clBtnFace};
    if (Edge & BDR_RAISEDINNER)
        return {Flags & BF_SOFT ? cl3DLight : clBtnHighlight, clBtnShadow};
    return {cl3DDkShadow, cl3DLight};
}

// Rows (or columns) of a solid triangle pointing in Direction, centred in
// R, sized for a control Size pixels square.
void Arrow(TDeviceContext& dc, const TRect& R, int Size, unsigned Direction, TColor Color)
{
    // The base is half the control less one, at least 3 and made odd so it has one middle pixel;
    // Size 16 gives base 7 and depth 4, rows of 7, 5, 3 and 1 pixels.
    int base = std::max((Size - 2) / 2, 3);
    if (base % 2 == 0)
        --base;
    const int depth = (base + 1) / 2;
    // The combo box arrow points down, through the default case below.
    const bool vertical =
        Direction == DFCS_SCROLLUP || Direction == DFCS_SCROLLDOWN || Direction == DFCS_SCROLLCOMBOBOX;
    // Centres the triangle's box: base wide and depth deep for vertical arrows, the reverse for
    // horizontal ones.
    const int cx = R.Left + (R.Width() - (vertical ? base : depth)) / 2;
    const int cy = R.Top + (R.Height() - (vertical ? depth : base)) / 2;
    for (int i = 0; i < depth; ++i) {
        const int span = base - 2 * i;
        switch (Direction) {
        // Up arrows put the widest row at the bottom and narrow upwards; left arrows do the same
        // with columns.
        case DFCS_SCROLLUP: Fill(dc, Bounds(cx + i, cy + depth - 1 - i, span, 1), Color); break;
        case DFCS_SCROLLLEFT: Fill(dc, Bounds(cx + depth - 1 - i, cy + i, 1, span), Color); break;
        case DFCS_SCROLLRIGHT: Fill(dc, Bounds(cx + i, cy + i, 1, span), Color); break;
        default: Fill(dc, Bounds(cx + i, cy + i, span, 1), Color); break;
        }
    }
}

// The check mark: seven columns three pixels deep, centred in R.
void CheckMark(TDeviceContext& dc, const TRect& R, TColor Color)
{
    // Column c is filled from row tops[c] for three pixels: a short stroke down to the third
    // column, then a longer one rising to the right.
    static constexpr int tops[7] = {2, 3, 4, 3, 2, 1, 0};
    const int x = R.Left + (R.Width() - 7) / 2;
    const int y = R.Top + (R.Height() - 7) / 2;
    for (int c = 0; c < 7; ++c)
        Fill(dc, Bounds(x + c, y + tops[c], 1, 3), Color);
}

// A raised (or pushed, or flat) button face; R becomes its inside.
void ButtonFace(TDeviceContext& dc, TRect& R, unsigned State, bool Transparent)
{
    // Border shrinks R on each pass, so R ends two pixels in on each side; a transparent face
    // drops BF_MIDDLE and leaves the inside unpainted.
    unsigned flags = BF_RECT | BF_ADJUST | (Transparent ? 0 : BF_MIDDLE);
    unsigned edge = EDGE_RAISED;
    // Flat and mono take precedence, so only a plain button turns sunken when pushed or checked.
    if (State & DFCS_FLAT)
        flags |= BF_FLAT;
    else if (State & DFCS_MONO)
        flags |= BF_MONO;
    else if (State & (DFCS_PUSHED | DFCS_CHECKED))
        edge = EDGE_SUNKEN;
    Border(dc, R, flags, OuterColors(edge, flags));
    Border(dc, R, flags, InnerColors(edge, flags));
    if (flags & BF_MIDDLE)
        Fill(dc, R, (flags & BF_MONO) ? clWindow : clBtnFace);
}

TRect CentredSquare(const TRect& R)
{
    // The largest centred square; a 20 by 13 rectangle at the origin gives a 13-pixel square at x
    // 3.
    const int side = std::min(R.Width(), R.Height());
    return Bounds(R.Left + (R.Width() - side) / 2, R.Top + (R.Height() - side) / 2, side, side);
}

void CheckBox(TDeviceContext& dc, const TRect& R, unsigned State)
{
    TRect box = CentredSquare(R);
    Border(dc, box, BF_RECT, OuterColors(EDGE_SUNKEN, 0));
    Border(dc, box, BF_RECT, InnerColors(EDGE_SUNKEN, 0));
    const bool grey = State & (DFCS_INACTIVE | DFCS_PUSHED);
    Fill(dc, box, grey ? clBtnFace : clWindow);
    // An inactive check mark is grey even on a three-state box, which otherwise uses the shadow
    // colour.
    if (State & DFCS_CHECKED)
        CheckMark(dc, box,
                  (State & DFCS_INACTIVE)       ? clGrayText
                  : (State & DFCS_BUTTON3STATE) ? clBtnShadow
                                                : clWindowText);
}

void RadioButton(TDeviceContext& dc, const TRect& R, unsigned State)
{
    const TRect box = CentredSquare(R);
    // Pen, brush and mix mode are restored from this copy at the end; other state the arcs touch
    // is not.
    const TDcState saved = dc.State();
    // The upper-left arc runs counter-clockwise from the upper-right corner to the lower-left one
    // in TopLeft, and the rest of the circle in BottomRight.
    const auto half = [&](const TRect& r, TColor TopLeft, TColor BottomRight) {
        TPen pen;
        pen.Color = TopLeft;
        dc.SelectPen(pen);
        dc.SetRop2(R2_COPYPEN);
        const TPoint upperRight{r.Right, r.Top}, lowerLeft{r.Left, r.Bottom};
        dc.Arc(r, upperRight, lowerLeft);
        pen.Color = BottomRight;
        dc.SelectPen(pen);
        dc.Arc(r, lowerLeft, upperRight);
    };
    TPen none;
    none.Style = psClear;
    dc.SelectPen(none);
    dc.SelectBrush(TBrush{(State & (DFCS_INACTIVE | DFCS_PUSHED)) ? clBtnFace : clWindow, bsSolid, nullptr});
    // Filled with no outline and inset only at the top and left, as Ellipse already leaves out the
    // right and bottom edges.
    dc.Ellipse({box.Left + 1, box.Top + 1, box.Right, box.Bottom});
    half(box, clBtnShadow, clBtnHighlight);
    half({box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, cl3DDkShadow, cl3DLight);
    if (State & DFCS_CHECKED) {
        // The dot is a third of the box plus one, at least 2, drawn one pixel larger for the
        // excluded edges; a 13-pixel box gives dot 5 in a 6-pixel ellipse offset by 4.
        const int dot = std::max(box.Width() / 3 + 1, 2);
        const int x = box.Left + (box.Width() - dot) / 2, y = box.Top + (box.Height() - dot) / 2;
        dc.SelectPen(none);
        dc.SelectBrush(TBrush{(State & DFCS_INACTIVE) ? clGrayText : clWindowText, bsSolid, nullptr});
        dc.Ellipse(Bounds(x, y, dot + 1, dot + 1));
    }
    dc.SelectPen(saved.Pen);
    dc.SelectBrush(saved.Brush);
    dc.SetRop2(saved.Rop2);
}

void SizeGrip(TDeviceContext& dc, const TRect& R, bool Transparent)
{
    const TRect square = CentredSquare(R);
    if (!Transparent)
        Fill(dc, R, clBtnFace);
    // Ridges of diagonal lines from the bottom-right corner: two shadow
    // lines, a highlight above them, a gap.
    const int side = square.Width();
    // d counts diagonals from the corner: phases 1 and 2 are shadow, 3 highlight, 0 a gap;
    // diagonal d has d pixels, from the bottom row up to the right column.
    for (int d = 1; d < side; ++d) {
        const int phase = d % 4;
        if (phase == 0)
            continue;
        const TColor color = phase == 3 ? clBtnHighlight : clBtnShadow;
        for (int k = 0; k < d; ++k)
            Fill(dc, Bounds(square.Right - d + k, square.Bottom - 1 - k, 1, 1), color);
    }
}

}  // namespace

bool DrawEdge(HDC DC, TRect& Rect, unsigned Edge, unsigned Flags)
{
    TDeviceContext& dc = DeviceContext(DC);
    if (Flags & 0x10)  // the diagonal borders
        return false;
    // Works on a copy so Rect changes only when BF_ADJUST asks for it.
    TRect r = Rect;
    if (Edge & BDR_OUTER)
        Border(dc, r, Flags, OuterColors(Edge, Flags));
    if (Edge & BDR_INNER)
        Border(dc, r, Flags, InnerColors(Edge, Flags));
    // The middle is filled only when the borders left a non-empty inside.
    if ((Flags & BF_MIDDLE) && r.Right > r.Left && r.Bottom > r.Top)
        Fill(dc, r, (Flags & BF_MONO) ? clWindow : clBtnFace);
    if (Flags & BF_ADJUST)
        Rect = r;
    return true;
}

bool DrawFocusRect(HDC DC, const TRect& Rect)
{
    TDeviceContext& dc = DeviceContext(DC);
    // An empty rectangle draws nothing and still reports success.
    if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top)
        return true;
    // Pixels are chosen by the parity of their device x + y, so the dots keep the same grid
    // whatever the logical origin.
    const QTransform toDevice = dc.DeviceTransform();
    QPolygon points;
    const auto add = [&](int X, int Y) {
        const QPoint d = toDevice.map(QPoint(X, Y));
        if ((d.x() + d.y()) % 2 == 0)
            points << QPoint(X, Y);
    };
    // Top and bottom rows first, then the side columns without the corners, so no pixel is listed
    // twice and a one-pixel-high rectangle gives a single row.
    for (int x = Rect.Left; x < Rect.Right; ++x) {
        add(x, Rect.Top);
        if (Rect.Bottom - 1 > Rect.Top)
            add(x, Rect.Bottom - 1);
    }
    for (int y = Rect.Top + 1; y < Rect.Bottom - 1; ++y) {
        add(Rect.Left, y);
        if (Rect.Right - 1 > Rect.Left)
            add(Rect.Right - 1, y);
    }
    // Inverting the destination means a second call with the same rectangle removes the dots.
    QPainter* p = dc.BeginGdiBlit(QPainter::RasterOp_NotDestination);
    if (!p)
        return false;
    p->setPen(QPen(Qt::white, 0));
    p->drawPoints(points);
    // The painter was set up directly, so the context is told to redo its own setup before its
    // next drawing.
    dc.ForgetPainterSetup();
    dc.MarkTouched(QRectF(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()));
    return true;
}

bool DrawFrameControl(HDC DC, TRect& Rect, unsigned Type, unsigned State)
{
    TDeviceContext& dc = DeviceContext(DC);
    // The low byte holds the kind; the higher bits are flags such as pushed, inactive, flat or
    // transparent.
    const unsigned kind = State & 0xFF;
    const bool transparent = State & DFCS_TRANSPARENT;
    TRect inside = Rect;
    switch (Type) {
    case DFC_BUTTON:
        // Radio buttons and check boxes draw from Rect and leave inside unchanged, so
        // DFCS_ADJUSTRECT returns Rect as it was.
        if (kind & DFCS_BUTTONPUSH)
            ButtonFace(dc, inside, State, transparent);
        else if (kind & DFCS_BUTTONRADIO)
            RadioButton(dc, Rect, State);
        else
            CheckBox(dc, Rect, State);
        break;
    case DFC_SCROLL:
        // Returns before the adjust step, so Rect never changes for a size grip.
        if (kind == DFCS_SCROLLSIZEGRIP) {
            SizeGrip(dc, Rect, transparent);
            return true;
        }
        // Scroll kinds above DFCS_SCROLLRIGHT other than the combo box arrow are not drawn.
        if (kind > DFCS_SCROLLRIGHT && kind != DFCS_SCROLLCOMBOBOX)
            return false;
        ButtonFace(dc, inside, State, transparent);
        {
            // A pushed flat button shows its arrow one pixel lower right.
            TRect face = inside;
            if ((State & DFCS_PUSHED) && (State & DFCS_FLAT))
                face = {face.Left + 1, face.Top + 1, face.Right + 1, face.Bottom + 1};
            // The arrow is sized from the whole control's smaller side, not from the inside.
            const int size = std::min(Rect.Width(), Rect.Height());
            // An inactive arrow gets a highlight copy one pixel lower right beneath the grey one.
            if (State & DFCS_INACTIVE) {
                Arrow(dc, {face.Left + 1, face.Top + 1, face.Right + 1, face.Bottom + 1}, size, kind, clBtnHighlight);
                Arrow(dc, face, size, kind, clGrayText);
            } else {
                Arrow(dc, face, size, kind, clBtnText);
            }
        }
        break;
    case DFC_MENU:
        // Menu marks are black on white and return before the adjust step, leaving Rect as given.
        if (!transparent)
            Fill(dc, Rect, clWhite);
        if (kind == DFCS_MENUCHECK)
            CheckMark(dc, Rect, clBlack);
        else if (kind == DFCS_MENUBULLET)
            Fill(dc, Bounds(Rect.Left + (Rect.Width() - 4) / 2, Rect.Top + (Rect.Height() - 4) / 2, 4, 4), clBlack);
        else if (kind == DFCS_MENUARROW)
            Arrow(dc, Rect, std::min(Rect.Width(), Rect.Height()), DFCS_SCROLLRIGHT, clBlack);
        else
            return false;
        return true;
    default: return false;
    }
    if (State & DFCS_ADJUSTRECT)
        Rect = inside;
    return true;
}
