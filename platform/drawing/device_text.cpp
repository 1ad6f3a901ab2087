// Text output of a device context. The painter places text by its baseline;
// the other system placed it by the reference point that the text alignment
// names, the top-left corner of the character cell by default.

#include "platform/drawing/device_context.h"

#include "platform/drawing/fonts.h"
#include "platform/drawing/system_colors.h"

#include <QFontMetrics>

namespace {

// Whether two fonts give the painter the same font: the colour is the text
// colour's business.
bool SameFace(const TFont& A, const TFont& B)
{
    return A.Name == B.Name && A.Height == B.Height && A.Style == B.Style && A.Orientation == B.Orientation;
}

}  // namespace

void TDeviceContext::UpdateFont()
{
    if (fontOf_ && SameFace(*fontOf_, state_.Font))
        return;
    font_ = ToQFont(state_.Font);
    metrics_.emplace(font_);
    advances_.clear();
    rawFont_.reset();
    glyphRuns_.clear();
    fontOf_ = state_.Font;
}

QFont TDeviceContext::CurrentFont()
{
    UpdateFont();
    return font_;
}

const QFontMetrics& TDeviceContext::CurrentMetrics()
{
    UpdateFont();
    return *metrics_;
}

int TDeviceContext::Advance(const QString& Text)
{
    const QFontMetrics& metrics = CurrentMetrics();
    // Formatted text is measured and drawn a character at a time, each
    // character several times: the advance of a character (one or two
    // UTF-16 units) is shaped once per font.
    if (Text.size() > 2)
        return metrics.horizontalAdvance(Text);
    auto it = advances_.constFind(Text);
    if (it == advances_.constEnd())
        it = advances_.insert(Text, metrics.horizontalAdvance(Text));
    return *it;
}

TSize TDeviceContext::TextExtent(const std::string& Text)
{
    const QFontMetrics& metrics = CurrentMetrics();
    return {Advance(QString::fromStdString(Text)), metrics.ascent() + metrics.descent()};
}

void TDeviceContext::DrawCharacters(QPoint Baseline, const QString& Text)
{
    // Formatted text draws a character at a time, and shaping it again each
    // time is most of the cost: a character the selected font holds is drawn
    // from its glyph, looked up once per font. Longer or decorated text,
    // turned text and characters the font lacks go through the painter's
    // text layout, which also finds fallback fonts.
    if (Text.size() <= 2 && state_.Font.Orientation == 0 && !font_.underline() && !font_.strikeOut()) {
        auto it = glyphRuns_.constFind(Text);
        if (it == glyphRuns_.constEnd()) {
            if (!rawFont_)
                rawFont_ = QRawFont::fromFont(font_);
            const QList<quint32> glyphs = rawFont_->glyphIndexesForString(Text);
            QGlyphRun run;
            if (glyphs.size() == 1 && glyphs[0] != 0) {
                run.setRawFont(*rawFont_);
                run.setGlyphIndexes(glyphs);
                run.setPositions({QPointF(0, 0)});
            }
            it = glyphRuns_.insert(Text, run);
        }
        if (!it->isEmpty()) {
            painter_.drawGlyphRun(Baseline, *it);
            return;
        }
    }
    painter_.drawText(Baseline, Text);
}

void TDeviceContext::TextAt(int Left, int Top, const QString& Text, const QRect* Clip, bool Opaque, QPoint Pivot)
{
    // Text is not mixed with what is under it, whatever the mix mode.
    if (!BeginGdi(R2_COPYPEN))
        return;
    const QFontMetrics& metrics = CurrentMetrics();
    const QRect cell(Left, Top, Advance(Text), metrics.ascent() + metrics.descent());
    painter_.save();
    if (Clip)
        painter_.setClipRect(*Clip, Qt::IntersectClip);
    if (state_.Font.Orientation != 0) {
        painter_.translate(Pivot);
        painter_.rotate(-state_.Font.Orientation / 10.0);
        painter_.translate(-Pivot);
    }
    if (Opaque)
        painter_.fillRect(cell, ToQColor(state_.BkColor));
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setFont(font_);
    painter_.setPen(ToQColor(state_.TextColor));
    DrawCharacters(QPoint(Left, Top + metrics.ascent()), Text);
    painter_.restore();
    appliedPen_.reset();
    appliedBrush_.reset();
    if (state_.Font.Orientation != 0)
        MarkTouchedDevice(DeviceBounds());
    else
        MarkTouched(Clip ? QRectF(*Clip) & QRectF(cell) : QRectF(cell));
}

void TDeviceContext::DrawTextRun(int X, int Y, const QString& Text, const QRect* Clip, bool Opaque)
{
    const QFontMetrics& metrics = CurrentMetrics();
    const int width = Advance(Text);
    const int ascent = metrics.ascent();
    const int height = ascent + metrics.descent();
    const unsigned align = state_.TextAlign;
    int left = X;
    if ((align & TA_CENTER) == TA_CENTER)
        left = X - width / 2;
    else if (align & TA_RIGHT)
        left = X - width;
    int top = Y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = Y - ascent;
    else if (align & TA_BOTTOM)
        top = Y - height;
    TextAt(left, top, Text, Clip, Opaque, QPoint(X, Y));
}

void TDeviceContext::TextOut(int X, int Y, const std::string& Text)
{
    const bool updateCp = state_.TextAlign & TA_UPDATECP;
    const TPoint at = updateCp ? state_.CurrentPosition : TPoint{X, Y};
    const QString text = QString::fromStdString(Text);
    DrawTextRun(at.X, at.Y, text, nullptr, state_.BkMode == OPAQUE);
    if (updateCp)
        state_.CurrentPosition.X += Advance(text);
}

void TDeviceContext::ExtTextOut(int X, int Y, const TRect* Clip, bool Opaque, const std::string& Text)
{
    std::optional<QRect> clip;
    if (Clip) {
        clip = QRect(Clip->Left, Clip->Top, Clip->Right - Clip->Left, Clip->Bottom - Clip->Top);
        if (Opaque)
            FillRect(*Clip, TBrush{state_.BkColor, bsSolid, nullptr});
    }
    DrawTextRun(X, Y, QString::fromStdString(Text), clip ? &*clip : nullptr, Opaque && !Clip);
}
