// The extended tree view's painting: each row into an off-screen picture,
// the background below the last row, and the drop mark.

#include "controls/trees/ex_tree_view.h"

#include "controls/colours/color_arithmetic.h"
#include "controls/text/formatted_text.h"
#include "controls/windows/themed_parts.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/image_list_glyphs.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/themes.h"
#include "platform/widgets/scroll_box.h"

#include <algorithm>

namespace {

// Paints each tree row by hand during the custom-draw pre-paint stage. PaintNode draws the whole
// row into a 24-bit off-screen bitmap and copies it onto the control in one draw: background and
// separator, lines, expand button, state picture, image, caption, grid line, custom area and focus
// frame. Switches filled by DoBeforeDrawNode decide which of these parts are drawn, and other
// hooks can adjust the text area, focus frame and image index. Before painting, PaintView erases
// only the area below the last row. After painting, it adds the drop mark and the XOR resize line
// over all rows.
TRect Moved(TRect r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

// The themed look of a node state: the glyph kind, its check state (0
// unchecked, 1 checked, 2 mixed) and whether it is enabled.
void DrawThemedState(const TControl* control, TCanvas& canvas, const TRect& r, TTreeNodeState s)
{
    // States above tnsRadioUncheckedGrayed are folded back by 10 onto the lower range, so both
    // ranges share the same looks.
    const int base = s > tnsRadioUncheckedGrayed ? s - 10 : s;
    const bool enabled = base & 1;
    // Example: base 3 is odd, so it is enabled, and (3-1)/2 gives look 1, unchecked. Base 2 is
    // even, so it is disabled, and gives look 0, checked.
    const int look = (base - 1) / 2;  // checked, unchecked, mixed, radio checked, radio unchecked
    const TThemedGlyph kind = look >= 3 ? TThemedGlyph::RadioButton : TThemedGlyph::CheckBox;
    // Looks 0 and 3 (checked, radio checked) become state 1, look 2 (mixed) becomes 2, and looks 1
    // and 4 become 0.
    const int state = look == 0 || look == 3 ? 1 : look == 2 ? 2 : 0;
    DrawThemedGlyph(control, canvas, r, kind, state, enabled, false, false);
}

} // namespace

void TExTreeView::PaintNode(TObject*, TTreeNode* node, TCustomDrawState state, TCustomDrawStage stage,
                            bool& paintImages, bool& defaultDraw)
{
    // With both flags cleared the platform draws neither images nor the default row. Any stage
    // other than pre-paint then returns with nothing drawn.
    paintImages = false;
    defaultDraw = false;
    if (stage != cdPrePaint)
        return;
    // 1. Scrolling is seen by the painter first.
    const TPoint scroll = ScrollPosition();
    // The new position is stored before ScrollChanged runs, so the notification fires once per
    // change although every visible row passes here.
    if (scroll.X != LastScroll.X || scroll.Y != LastScroll.Y) {
        LastScroll = scroll;
        ScrollChanged();
    }
    // 2.-4.
    const int indent = Indent();
    // x0 is where the row's structure starts: one indent per level, plus one more when root lines
    // or buttons are shown. Example: level 2, indent 19, ShowRoot with buttons gives (2+1)*19 =
    // 57.
    const int x0 = (node->Level() + (ShowRoot() && (ShowLines || ShowButtons()) ? 1 : 0)) * indent;
    TNodeDrawSwitches sw;
    DoBeforeDrawNode(node, sw);
    const bool enabled = IsNodeEnabled(node);
    // The added flag reaches DrawNodeCustomArea and OnDrawNode through state.
    if (!enabled)
        state |= cdsDisabled;
    const bool keyed = IsNodeKeyed(node);

    // 5. Rectangles relative to the row's top-left corner; the tree's
    // structure moves with the horizontal scrolling.
    const TRect row = node->DisplayRect(false);
    const TRect text = node->DisplayRect(true);
    const int width = row.Right - row.Left, height = row.Bottom - row.Top;
    // A row with no width or height would give an empty bitmap, so nothing is drawn.
    if (width <= 0 || height <= 0)
        return;
    // r spans the row in bitmap coordinates but starts at minus the horizontal scroll, so
    // everything placed from r.Left scrolls sideways. t is the caption rectangle taken relative to
    // the row's corner.
    TRect r{-scroll.X, 0, width - scroll.X, height};
    TRect t = Moved(text, -row.Left, -row.Top);

    // 6. The row's picture with its one-pixel separator.
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(width, height);
    TCanvas& c = picture.Canvas();
    const TColor background = GetNodeBackground(node);
    c.Brush.Style = bsSolid;
    c.Brush.Color = background;
    // The bottom pixel row gets the control's colour rather than the node's, which leaves a
    // one-pixel separator between rows.
    c.FillRect({0, 0, width, height - 1});
    c.Brush.Color = Color();
    c.FillRect({0, height - 1, width, height});

    // 7. Lines.
    if (ShowLines) {
        int x = r.Left + x0 + 3;
        // cy is the middle of the height above the separator. Example: height 20 gives (0+20-1)/2
        // = 9.
        const int cy = (r.Top + r.Bottom - 1) / 2;
        // Walks from the node up through its ancestors, one indent further left per level. Each
        // level draws its vertical connector at xl, one indent left of x plus 8.
        for (TTreeNode* n = node; n; n = n->Parent()) {
            // Without ShowRoot top-level nodes get no lines, so the walk ends there.
            if (n->Level() == 0 && !ShowRoot())
                break;
            const int xl = x - indent + 8;
            if (n == node) {
                if (sw.DrawNearLines) {
                    DrawDottedLine(&c, xl, cy, x + 3, cy, TColor(-1));
                    // The first top-level node has nothing above it, so its vertical line starts
                    // at the middle. Other nodes draw from the top, to the bottom when a sibling
                    // follows, or else only to the middle.
                    const bool firstTop = n->Level() == 0 && n->Index() == 0;
                    if (!firstTop)
                        DrawDottedLine(&c, xl, r.Top, xl, n->GetNextSibling() ? r.Bottom : cy, TColor(-1));
                    else if (n->GetNextSibling())
                        DrawDottedLine(&c, xl, cy, xl, r.Bottom, TColor(-1));
                }
            } else if (sw.DrawFarLines && n->GetNextSibling()) {
                // An ancestor continues its chain through this row only when it has a later
                // sibling.
                DrawDottedLine(&c, xl, r.Top, xl, r.Bottom, TColor(-1));
            }
            x -= indent;
        }
    }

    // 8. The expand button.
    if (ShowButtons() && node->HasChildren()) {
        // The button is 24 pixels wide, starts one indent left of x0, and leaves out the separator
        // row.
        const TRect b{r.Left + x0 - indent, r.Top, r.Left + x0 - indent + 24, r.Bottom - 1};
        if (ThemesEnabled())
            DrawThemedTreeGlyph(this, c, b, node->Expanded());
        else
            DrawExpandButton(&c, b, node->Expanded());
    }

    // 9. The state picture.
    int x = r.Left + x0 + 3;
    // A StateIndex of 0 or less means no state picture and no space taken for it.
    if (sw.DrawIcons && StateImages && node->StateIndex > 0) {
        // A standard state draws the node's own StateIndex from StateImages. Any other shown state
        // becomes a themed glyph, or a picture from the shared tree image list.
        const TTreeNodeState s = ShownNodeState(GetNodeState(node), enabled);
        if (s != tnsStandard) {
            if (ThemesEnabled()) {
                // Small states (from tnsCheckCheckedNormalSmall on) move the glyph 1 pixel right
                // and 2 down, and shrink it by 3 in width and 4 in height.
                const int small = s >= tnsCheckCheckedNormalSmall ? 1 : 0;
                const int w = StateImages->GetWidth(), h = StateImages->GetHeight();
                const int left = x + 1 + small;
                const int top = (r.Top + r.Bottom - h) / 2 + 2 * small + 1;
                DrawThemedState(this, c, {left, top, left + w - 1 - 3 * small, top + h - 2 - 4 * small}, s);
            } else {
                // The classic look centres a 16-pixel picture vertically.
                DrawImageListImage(&c, x, (r.Top + r.Bottom - 16) / 2, enabled, NodeStatePicture(s), &TreeImageList());
            }
        } else {
            DrawImageListImage(&c, x, (r.Top + r.Bottom - StateImages->GetHeight()) / 2,
                               enabled && !IsStateImageDisabled(node), node->StateIndex, StateImages);
        }
        // x moves past the state image width whatever was drawn, so the image follows after it.
        x += StateImages->GetWidth();
    }

    // 10. The image.
    if (sw.DrawImage) {
        // Selected rows start from SelectedIndex, and GetNodeImageIndex may replace the index. A
        // negative result draws no image. The image is centred as if 16 pixels tall.
        int index = (state & cdsSelected) ? node->SelectedIndex : node->ImageIndex;
        GetNodeImageIndex(node, index);
        if (Images && index >= 0)
            DrawImageListImage(&c, x, (r.Top + r.Bottom) / 2 - 8, enabled, index, Images);
    }

    // 11. Colours.
    const bool focused = Focused();
    // selectedDisabled is a selected, disabled node whose selection shows as active. The focus
    // frame step outlines such a row with highlight colour.
    const bool selectedDisabled = (state & cdsSelected) && !enabled && (KeepSelection || focused);
    c.Font = Font();
    c.Brush.Style = bsSolid;
    if ((state & cdsSelected) && (KeepSelection || focused || !HideSelection)) {
        if (KeepSelection || focused) {
            // A disabled selected row uses highlight mixed one to one with the row background.
            c.Brush.Color = enabled ? clHighlight : MixColors(clHighlight, background, 1, 1);
            c.Font.Color = clHighlightText;
        } else {
            // An unfocused selection that HideSelection leaves visible uses the button face with
            // normal text colours; keyed nodes get blue text.
            c.Brush.Color = clBtnFace;
            c.Font.Color = !enabled ? clGrayText : keyed ? clBlue : clWindowText;
        }
    } else {
        c.Brush.Color = background;
        c.Font.Color = !enabled ? clGrayText : keyed ? clBlue : clWindowText;
        // A clear brush means the caption is drawn over the background already filled. No fill
        // happens in step 13 unless a hook makes the brush solid.
        c.Brush.Style = bsClear;
    }
    if (state & cdsHot)
        c.Font.Style |= fsUnderline;

    // 12. The text's size, centred in a taller row.
    const std::string& caption = node->Text();
    TSize measured;
    // An empty caption is measured as "Gg" so that it keeps a text line's height. Its width is
    // then fixed at 5.
    if (FormattedCaptions)
        measured = MeasureFormattedText(&c, caption.empty() ? "Gg" : caption, false, nullptr, TopIndexOffset,
                                        BottomIndexOffset);
    else
        measured = {c.TextWidth(caption.empty() ? "Gg" : caption), c.TextHeight(caption.empty() ? "Gg" : caption)};
    // Example: a 40-pixel caption gives t.Right = t.Left + 47, the text plus 7 pixels of padding.
    t.Right = t.Left + (caption.empty() ? 5 : measured.cx + 7);
    const int th = measured.cy + 2;
    // Only a taller row is narrowed. Example: t from 0 to 30 with th 18 gives Top 6, Bottom 24.
    if (t.Bottom - t.Top > th) {
        t.Top = (t.Top + t.Bottom - th) / 2;
        t.Bottom = t.Top + th;
    }

    // 13. The text.
    const bool editing = EditedNode() == node;
    TRect textArea = t;
    if (sw.DrawText && !editing) {
        // The hook may change the brush, font and area. A solid brush then fills the area before
        // the text.
        DoBeforeDrawNodeText(node, &c, textArea);
        if (c.Brush.Style == bsSolid)
            c.FillRect(textArea);
        if (FormattedCaptions)
            DrawFormattedText(&c, caption, Moved(textArea, 2, 1), nullptr, TopIndexOffset, BottomIndexOffset,
                              nullptr, false, true, false, taLeftJustify);
        else
            c.TextRect(textArea, textArea.Left + 2,
                       textArea.Top + (textArea.Bottom - textArea.Top - c.TextHeight("Gg")) / 2, caption);
        c.Font.Style &= TFontStyles(~fsUnderline);
    }

    // 14. The grid line.
    if (ShowGridLines) {
        int gx = textArea.Left;
        // Full-length grid lines reach further left: one indent more when near lines are off, and
        // one image width more when there are images.
        if (!sw.ShortGridLines) {
            if (!sw.DrawNearLines)
                gx -= indent;
            if (Images)
                gx -= Images->GetWidth();
        }
        // The grid line runs along the separator row from gx to the right edge.
        if (gx < width) {
            c.Pen.Color = clSilver;
            c.Pen.Style = psSolid;
            c.MoveTo(gx, height - 1);
            c.LineTo(width, height - 1);
        }
    }

    // 15.
    if (sw.DrawCustomArea)
        DrawNodeCustomArea(&c, r, state, node);

    // 16. The focus rectangle.
    if (!editing && ((KeepSelection && node->Selected()) || (state & cdsFocused))) {
        TRect f = t;
        DoBeforeDrawFocusRect(node, f);
        const TColor fontColor = c.Font.Color;
        c.Brush.Style = bsSolid;
        c.Brush.Color = clHighlight;
        c.Pen.Color = clBlue;
        c.Font.Color = clBlack;
        if (f.Left < f.Right) {
            // A selected disabled row gets a 1-pixel highlight outline under the dotted focus
            // frame.
            if (selectedDisabled) {
                c.Pen.Color = clHighlight;
                c.Pen.Width = 1;
                c.Brush.Style = bsClear;
                c.Rectangle(f);
                c.Brush.Style = bsSolid;
            }
            DrawFocusRect(c.GetHandle(), f);
        }
        c.Font.Color = fontColor;
    }

    // 17.-18.
    if (OnDrawNode)
        OnDrawNode(this, &c, r, t, node, state);
    Canvas()->Draw(row.Left, row.Top, picture);
}

void TExTreeView::PaintView(TCustomDrawStage stage, TCanvas& canvas, const TRect& client)
{
    // After painting, the drop mark and resize line are drawn over all rows.
    if (stage == cdPostPaint) {
        DrawDropMark(canvas);
        DrawResizeLine(canvas, client);
        return;
    }
    if (!IsOwnerDrawn())
        return;
    // Only what no row covers is erased: below the last visible row. A row
    // at the view's bottom edge leaves nothing to erase, and spares placing
    // a last row that may lie far below the view.
    int top = client.Top;
    // Otherwise top is the bottom of the last visible row, or the client top when there is no
    // visible row.
    if (GetNodeAt(client.Left, client.Bottom - 1))
        top = client.Bottom;
    else if (TTreeNode* last = LastVisible())
        top = std::max(top, last->DisplayRect(false).Bottom);
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWindow;
    if (top < client.Bottom)
        canvas.FillRect({client.Left, top, client.Right, client.Bottom});
}

void TExTreeView::DrawDropMark(TCanvas& canvas)
{
    if (!DropMarkNode)
        return;
    int w = ClientWidth();
    // Inside a scroll box the mark stops at the box's visible right edge, measured with its
    // horizontal scroll.
    if (auto* box = dynamic_cast<TScrollBox*>(Parent()))
        w = std::min(w, box->ClientWidth() + box->HorzScrollPosition());
    int x = (DropMarkNode->Level() + (ShowRoot() ? 1 : 0)) * Indent();
    if (x >= w)
        return;
    int y = DropMarkNode->DisplayRect(false).Top;
    // Mode 0 marks the node's top edge. Other modes mark the bottom of its whole subtree, and mode
    // 2 is also moved one indent right.
    if (DropMarkMode != 0) {
        TRect subtree;
        GetSubtreeRect(DropMarkNode, subtree);
        y = subtree.Bottom;
        if (DropMarkMode == 2)
            x += Indent();
    }
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clBlack;
    // A 3-pixel bar from x to w, with 3 by 7 pixel end caps at both ends.
    canvas.FillRect({x, y - 2, w, y + 1});
    canvas.FillRect({x, y - 4, x + 3, y + 3});
    canvas.FillRect({w - 3, y - 4, w, y + 3});
}

void TExTreeView::DrawResizeLine(TCanvas& canvas, const TRect& client)
{
    if (ResizeState != 1 || ResizeFactor <= 0 || !ResizeNode)
        return;
    // The line where the row's new bottom would be, inverted on the rows.
    const int y = ItemHeight() * ResizeFactor + ResizeTop - 1;
    canvas.Pen.Color = clSilver;
    canvas.Pen.Width = 3;
    canvas.Pen.Mode = pmXor;
    canvas.MoveTo(GetTextLeft(ResizeNode), y);
    canvas.LineTo(client.Right, y);
    // Copy mode and width 1 are restored so later drawing on the canvas is unaffected.
    canvas.Pen.Mode = pmCopy;
    canvas.Pen.Width = 1;
}
