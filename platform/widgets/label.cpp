/*
 * Draws a one-line caption and, while AutoSize is on, sizes the label to the caption's width and
 * the font's line height. FitText runs from the constructor, the AutoSize setter, each caption
 * change and each CM_FONTCHANGED message, so the size follows the last text and font set. Paint
 * fills the background from the parent, with its colour or with a copy of its last image when
 * Transparent, then writes the caption at the left, the centre or the right.
 */
#include "platform/widgets/label.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/screen_image.h"

#include <QFontMetrics>

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner)
{
    FitText();
}

void TLabel::SetAutoSize(bool value)
{
    FitsText = value;
    FitText();
}

int TLabel::TextWidth(const std::string& text) const
{
    return QFontMetrics(ToQFont(Font())).horizontalAdvance(QString::fromStdString(text));
}

void TLabel::FitText()
{
    if (!FitsText)
        return;
    // Through SetBounds, so that the anchors keep the fitted size when the
    // parent is resized.
    QFontMetrics metrics(ToQFont(Font()));
    // The width is at least 1, so an empty caption still gives a label one pixel wide and one font
    // line high.
    SetBounds(Left(), Top(), std::max(TextWidth(Caption()), 1), metrics.height());
}

void TLabel::TextChanged(const std::string&)
{
    FitText();
    Invalidate();
}

void TLabel::WndProc(TMessage& message)
{
    if (message.Msg == CM_FONTCHANGED)
        FitText();
    TGraphicControl::WndProc(message);
}

void TLabel::Paint()
{
    TControlCanvas& canvas = *Canvas();
    if (TControl* parent = Parent(); parent && Transparent) {
        // What the parent last painted under the label.
        TBitmap under;
        under.SetImage(TScreenImage::Of(parent).Image().copy(geometry()));
        canvas.Draw(0, 0, under);
    } else if (parent) {
        canvas.Brush.Color = parent->Color();
        canvas.FillRect(ClientRect());
    }
    canvas.Font = Font();
    if (!Enabled())
        canvas.Font.Color = clGrayText;
    canvas.Brush.Style = bsClear;
    int x = 0;
    if (Alignment != taLeftJustify) {
        const int room = ClientWidth() - canvas.TextWidth(Caption());
        // room is the free width. For example, a client width of 100 and a text width of 40 give
        // 60, so centred text starts at 30 and right-aligned text at 60. A caption wider than the
        // label makes room negative and starts the text left of 0.
        x = Alignment == taCenter ? room / 2 : room;
    }
    canvas.TextOut(x, 0, Caption());
    canvas.Brush.Style = bsSolid;
}
