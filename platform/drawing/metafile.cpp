/*
 * Wraps a QPicture as a picture whose size comes from its recorded bounds, drawn scaled into a
 * canvas rectangle. Saving and loading use QPicture's own serialized form, and loading takes every
 * byte from the stream's position to its end.
 */
#include "platform/drawing/metafile.h"

#include "platform/drawing/bitmap.h"

#include <QBuffer>

void TMetafile::SetPicture(const QPicture& Picture)
{
    picture_ = Picture;
    const QRect bounds = picture_.boundingRect();
    // The size is the recorded bounds' size; SetSize can later change it without touching the
    // picture.
    width_ = bounds.width();
    height_ = bounds.height();
}

void TMetafile::SetSize(int32_t Width, int32_t Height)
{
    width_ = Width;
    height_ = Height;
}

void TMetafile::Draw(TCanvas& Canvas, const TRect& Rect) const
{
    const QRect bounds = picture_.boundingRect();
    if (bounds.isEmpty() || Rect.Width() == 0 || Rect.Height() == 0)
        return;
    TDeviceContext& dc = DeviceContext(Canvas.GetHandle());
    QPainter* p = dc.BeginGdiBlit(QPainter::CompositionMode_SourceOver);
    if (!p)
        return;
    p->save();
    p->translate(Rect.Left, Rect.Top);
    // Drawing maps the bounds onto Rect. For example, bounds (10, 20, 100, 50) drawn into (0, 0,
    // 200, 100) scale by 2, and the point (10, 20) lands at (0, 0).
    p->scale(double(Rect.Width()) / bounds.width(), double(Rect.Height()) / bounds.height());
    p->translate(-bounds.x(), -bounds.y());
    p->drawPicture(0, 0, picture_);
    p->restore();
    // The painter's transform was changed here, so the context is told its remembered setup no
    // longer holds.
    dc.ForgetPainterSetup();
    dc.MarkTouched(QRectF(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()).normalized());
}

void TMetafile::SaveToStream(TStream& Stream) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // QPicture::save is not const, so a copy is saved.
    QPicture(picture_).save(&buffer);
    Stream.WriteBuffer(bytes.constData(), int32_t(bytes.size()));
}

void TMetafile::LoadFromStream(TStream& Stream)
{
    const int64_t left = Stream.GetSize() - Stream.GetPosition();
    // The whole rest of the stream is read in a single ReadBuffer call, which takes a 32-bit
    // count.
    if (left <= 0 || left > 0x7FFFFFFF)
        throw EInvalidGraphic("Неверный формат изображения");
    QByteArray bytes(qsizetype(left), '\0');
    Stream.ReadBuffer(bytes.data(), int32_t(left));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPicture picture;
    if (!picture.load(&buffer))
        throw EInvalidGraphic("Неверный формат изображения");
    SetPicture(picture);
}
