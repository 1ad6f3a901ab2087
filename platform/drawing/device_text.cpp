// Text output of a device context. The painter places text by its baseline;
// the other system placed it by the reference point that the text alignment
// names, the top-left corner of the character cell by default.

#include "platform/drawing/device_context.h"

#include "platform/drawing/fonts.h"
#include "platform/drawing/system_colors.h"
#include "platform/text/utf32_text.h"

#include <QFontMetrics>

namespace {

// Whether two fonts give the painter the same font: the colour is the text
// colour's business.
bool SameFace(const TFont& A, const TFont& B)
{
    return A.Name == B.Name && A.Height == B.Height && A.Style == B.Style && A.Orientation == B.Orientation;
}

// The character Text holds when it is one character (one UTF-16 unit or a
// surrogate pair); 0 otherwise.
char32_t SingleCharacter(const QString& Text)
{
    if (Text.size() == 1 && !Text[0].isSurrogate())
        return Text[0].unicode();
    if (Text.size() == 2 && Text[0].isHighSurrogate() && Text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(Text[0], Text[1]);
    return 0;
}

// The face of Font, made on first use and kept for every context; the
// faces are let go when there are many (contexts keep what they hold).
std::shared_ptr<TFontFace> SharedFace(const QFont& Font)
{
    static QHash<QFont, std::shared_ptr<TFontFace>> faces;
    auto it = faces.constFind(Font);
    if (it != faces.constEnd())
        return *it;
    if (faces.size() >= 256)
        faces.clear();
    return *faces.insert(Font, std::make_shared<TFontFace>(Font));
}

}  // namespace

TFontFace::TFontFace(const QFont& Font)
    : Font(Font), Metrics(Font), Ascent(Metrics.ascent()), Descent(Metrics.descent())
{
}

void TDeviceContext::UpdateFont()
{
    if (fontOf_ && SameFace(*fontOf_, state_.Font))
        return;
    face_ = SharedFace(ToQFont(state_.Font));
    fontOf_ = state_.Font;
}

QFont TDeviceContext::CurrentFont()
{
    UpdateFont();
    return face_->Font;
}

const QFontMetrics& TDeviceContext::CurrentMetrics()
{
    UpdateFont();
    return face_->Metrics;
}

int TDeviceContext::Advance(const QString& Text)
{
    // Formatted text is measured and drawn a character at a time, each
    // character several times: the advance of a character is shaped once
    // per font.
    if (const char32_t character = SingleCharacter(Text))
        return CharacterAdvance(character);
    // A text drawn is measured to place it and again for its cell: the last
    // longer text measured keeps its answer. The memo holds its face, so a
    // face at the same address is the same face.
    static struct {
        std::shared_ptr<TFontFace> Face;
        QString Text;
        int Width = 0;
    } last;
    const QFontMetrics& metrics = CurrentMetrics();
    if (last.Face != face_ || last.Text != Text) {
        last.Face = face_;
        last.Text = Text;
        last.Width = metrics.horizontalAdvance(Text);
    }
    return last.Width;
}

int TDeviceContext::CharacterAdvance(char32_t Character)
{
    UpdateFont();
    auto it = face_->Advances.constFind(Character);
    if (it == face_->Advances.constEnd())
        it = face_->Advances.insert(Character, face_->Metrics.horizontalAdvance(QString::fromUcs4(&Character, 1)));
    return *it;
}

TSize TDeviceContext::TextExtent(const std::string& Text)
{
    const int width = Advance(QString::fromStdString(Text));
    return {width, LineHeight()};
}

int TDeviceContext::LineHeight()
{
    UpdateFont();
    return face_->Ascent + face_->Descent;
}

const QGlyphRun& TDeviceContext::CharacterGlyph(char32_t Character)
{
    TFontFace& face = *face_;
    auto it = face.Glyphs.constFind(Character);
    if (it == face.Glyphs.constEnd()) {
        if (!face.Raw)
            face.Raw = QRawFont::fromFont(face.Font);
        const QList<quint32> glyphs = face.Raw->glyphIndexesForString(QString::fromUcs4(&Character, 1));
        QGlyphRun run;
        if (glyphs.size() == 1 && glyphs[0] != 0) {
            run.setRawFont(*face.Raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions({QPointF(0, 0)});
        }
        it = face.Glyphs.insert(Character, run);
    }
    return *it;
}

bool TDeviceContext::DrawsPlainGlyphs() const
{
    return state_.Font.Orientation == 0 && !face_->Font.underline() && !face_->Font.strikeOut();
}

void TDeviceContext::DrawCharacters(QPoint Baseline, const QString& Text)
{
    // Formatted text draws a character at a time, and shaping it again each
    // time is most of the cost: a character the selected font holds is drawn
    // from its glyph, looked up once per font. Longer or decorated text,
    // turned text and characters the font lacks go through the painter's
    // text layout, which also finds fallback fonts.
    if (const char32_t character = SingleCharacter(Text); character && DrawsPlainGlyphs()) {
        const QGlyphRun& glyph = CharacterGlyph(character);
        if (!glyph.isEmpty()) {
            painter_.drawGlyphRun(Baseline, glyph);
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
    UpdateFont();
    // The cell is filled when opaque and marked as touched when the target
    // tracks that; text drawn otherwise need not be measured.
    const QRect cell(Left, Top, Opaque || trackTouched_ ? Advance(Text) : 0, LineHeight());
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
    painter_.setFont(face_->Font);
    painter_.setPen(ToQColor(state_.TextColor));
    DrawCharacters(QPoint(Left, Top + face_->Ascent), Text);
    painter_.restore();
    appliedPen_.reset();
    appliedBrush_.reset();
    if (state_.Font.Orientation != 0)
        MarkTouchedDevice(DeviceBounds());
    else
        MarkTouched(Clip ? QRectF(*Clip) & QRectF(cell) : QRectF(cell));
}

QPoint TDeviceContext::CellOrigin(int X, int Y, int Width) const
{
    const unsigned align = state_.TextAlign;
    int left = X;
    if ((align & TA_CENTER) == TA_CENTER)
        left = X - Width / 2;
    else if (align & TA_RIGHT)
        left = X - Width;
    int top = Y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = Y - face_->Ascent;
    else if (align & TA_BOTTOM)
        top = Y - (face_->Ascent + face_->Descent);
    return {left, top};
}

void TDeviceContext::DrawTextRun(int X, int Y, const QString& Text, const QRect* Clip, bool Opaque)
{
    UpdateFont();
    // Only centred and right-aligned text needs its width to be placed.
    const QPoint origin = CellOrigin(X, Y, state_.TextAlign & TA_RIGHT ? Advance(Text) : 0);
    TextAt(origin.x(), origin.y(), Text, Clip, Opaque, QPoint(X, Y));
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

void TDeviceContext::ExtCharactersOut(std::span<const int> X, int Y, const TRect& Clip, bool Opaque,
                                      const std::u32string& Text)
{
    const QRect clip(Clip.Left, Clip.Top, Clip.Right - Clip.Left, Clip.Bottom - Clip.Top);
    if (!Opaque && DrawGlyphRow(X, Y, clip, Text))
        return;
    for (size_t i = 0; i < Text.size(); ++i)
        ExtTextOut(X[i], Y, &Clip, Opaque, ToUtf8(Text.substr(i, 1)));
}

bool TDeviceContext::DrawGlyphRow(std::span<const int> X, int Y, const QRect& Clip, const std::u32string& Text)
{
    // The glyphs sit where each character alone would sit and are blended
    // one after another, so one run gives the pixels of the characters
    // drawn one by one, without the painter's setup for each.
    UpdateFont();
    if (!DrawsPlainGlyphs())
        return false;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    std::vector<QRect> cells;
    glyphs.reserve(qsizetype(Text.size()));
    positions.reserve(qsizetype(Text.size()));
    cells.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        const QGlyphRun& glyph = CharacterGlyph(Text[i]);
        if (glyph.isEmpty())
            return false;
        const int width = CharacterAdvance(Text[i]);
        const QPoint origin = CellOrigin(X[i], Y, width);
        glyphs.append(glyph.glyphIndexes().constFirst());
        positions.append(QPointF(origin.x(), origin.y() + face_->Ascent));
        cells.emplace_back(origin.x(), origin.y(), width, face_->Ascent + face_->Descent);
    }
    // Text is not mixed with what is under it, whatever the mix mode.
    if (Text.empty() || !BeginGdi(R2_COPYPEN))
        return true;
    QGlyphRun run;
    run.setRawFont(*face_->Raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter_.save();
    painter_.setClipRect(Clip, Qt::IntersectClip);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setPen(ToQColor(state_.TextColor));
    painter_.drawGlyphRun(QPointF(0, 0), run);
    painter_.restore();
    appliedPen_.reset();
    appliedBrush_.reset();
    for (const QRect& cell : cells)
        MarkTouched(QRectF(Clip) & QRectF(cell));
    return true;
}
