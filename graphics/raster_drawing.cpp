/*
 * Draws a raster by choosing one level and painting each visible cell of it through an affine map
 * onto a destination parallelogram. DrawRaster measures how many source pixels fall on a device
 * unit to pick the level, gathers the clip and attributes, and gets a painter from the device
 * context. DrawRasterLevel converts the source rectangle into the level's pixels, walks the range
 * of cells covering it, and sets the painter's transform for each cell so that the cell's pixel
 * grid lands on its share of Dest. Cells are loaded on demand by RasterCellBitmap and recoloured
 * by WithAttributes when a gamma or colour key applies.
 */
#include "graphics/raster_drawing.h"

#include "platform/drawing/regions.h"

#include <algorithm>
#include <cmath>

namespace {

QPointF ToQPoint(const TGpPointF& P) { return {P.X, P.Y}; }

// The point at fractions (FX, FY) of the parallelogram Dest.
QPointF At(const TGpPointF Dest[3], double FX, double FY)
{
    const QPointF p0 = ToQPoint(Dest[0]);
    return p0 + FX * (ToQPoint(Dest[1]) - p0) + FY * (ToQPoint(Dest[2]) - p0);
}

// The cell's pixels with the attributes applied.
QImage WithAttributes(const QImage& Image, const TRasterAttributes& Attributes)
{
    // Without either attribute, the picture is returned as it is, keeping its format and its
    // buffer.
    if (!Attributes.Gamma && !Attributes.ColorKey)
        return Image;
    QImage image = Image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = Attributes.ColorKey ? qRgb(GetRValue(*Attributes.ColorKey), GetGValue(*Attributes.ColorKey),
                                                GetBValue(*Attributes.ColorKey))
                                         : 0;
    uint8_t curve[256];
    for (int i = 0; i < 256; ++i)
        curve[i] = Attributes.Gamma ? uint8_t(std::lround(255 * std::pow(i / 255.0, *Attributes.Gamma))) : uint8_t(i);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to 255 before comparing, so the key matches on colour alone;
            // matching pixels become fully transparent and skip the gamma.
            if (Attributes.ColorKey && (row[x] | 0xFF000000) == key) {
                row[x] = 0;
                continue;
            }
            // Alpha is kept; only the colour channels go through the curve.
            row[x] = qRgba(curve[qRed(row[x])], curve[qGreen(row[x])], curve[qBlue(row[x])], qAlpha(row[x]));
        }
    }
    return image;
}

double Distance(const TGpPointF& A, const TGpPointF& B) { return std::hypot(double(A.X) - B.X, double(A.Y) - B.Y); }

}  // namespace

void DrawRasterLevel(TRasterLevel& Level, QPainter& Graphics, const TGpPointF Dest[3], const QRectF* Clip,
                     const TRasterAttributes& Attributes, const TGpRectF& Source)
{
    const double scale = Level.Scale;
    // The source rectangle in this level's pixels: level-0 x 1024 at Scale 4 is x 256.
    const double sx = Source.X / scale, sy = Source.Y / scale, sw = Source.Width / scale, sh = Source.Height / scale;
    // The negated test also rejects NaN sizes.
    if (!(sw > 0 && sh > 0))
        return;
    // Clamped as reals, so that no far-off or undefined value is turned
    // into an integer.
    const auto clampIndex = [](double Index, int Count) {
        return Index >= 0 ? int(std::min(Index, double(Count - 1))) : 0;
    };
    const auto clampColumn = [&](double c) { return clampIndex(c, Level.Columns); };
    const auto clampRow = [&](double r) { return clampIndex(r, Level.Rows); };
    // The first column is the one holding floor(sx), and the last is the one holding the
    // rounded-up end: with 256-pixel cells, sx 300 and sw 400, the columns run from 1 to ceil(700
    // / 256) = 3, and column 3, which starts at 768, is skipped below.
    const int c0 = clampColumn(std::floor(sx) / Level.CellWidth), c1 = clampColumn(std::ceil(std::ceil(sx + sw) / Level.CellWidth));
    const int r0 = clampRow(std::floor(sy) / Level.CellHeight), r1 = clampRow(std::ceil(std::ceil(sy + sh) / Level.CellHeight));
    // Each cell's transform is composed onto this saved one, which is restored after the loop.
    const QTransform base = Graphics.transform();
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            TRasterCell& cell = Level.Cell(c, r);
            // A cell starting at or beyond the source's end lies outside it.
            if (!(cell.X < sx + sw && cell.Y < sy + sh) || cell.State == rcsFailed)
                continue;
            // The cell's edges as fractions of the source span, which At turns into the cell's
            // corners in Dest.
            const double fx0 = (cell.X - sx) / sw, fy0 = (cell.Y - sy) / sh;
            const double fx1 = (cell.X + cell.Width - sx) / sw, fy1 = (cell.Y + cell.Height - sy) / sh;
            const QPointF q0 = At(Dest, fx0, fy0), q1 = At(Dest, fx1, fy0), q2 = At(Dest, fx0, fy1);
            if (Clip) {
                // The fourth corner completes the parallelogram; only its bounding box is tested
                // against Clip.
                const QPolygonF corners({q0, q1, q1 + q2 - q0, q2});
                if (!corners.boundingRect().intersects(*Clip))
                    continue;
            }
            const QImage image = RasterCellBitmap(cell);
            if (image.isNull())
                continue;
            // Steps per cell pixel along each axis: the transform maps cell pixel (x, y) to q0 + x
            // * ux + y * uy, and then applies the saved base transform.
            const QPointF ux = (q1 - q0) / cell.Width, uy = (q2 - q0) / cell.Height;
            Graphics.setTransform(QTransform(ux.x(), ux.y(), uy.x(), uy.y(), q0.x(), q0.y()) * base);
            const QRectF whole(0, 0, cell.Width, cell.Height);
            // Only the cell's real width and height are drawn, so the zero padding of edge-cell
            // buffers never shows.
            Graphics.drawImage(whole, WithAttributes(image, Attributes), whole);
        }
    Graphics.setTransform(base);
}

void DrawRaster(TRaster& Raster, HDC DC, const TGpPointF Dest[3], const TRect* Clip,
                const TRasterAttributes* Attributes, const TGpRectF& Source)
{
    if (Raster.Levels.empty())
        return;
    const double w = Source.Width, h = Source.Height, d = std::hypot(w, h);
    // The fourth corner of the parallelogram, opposite Dest[0].
    const TGpPointF p3{Dest[1].X + Dest[2].X - Dest[0].X, Dest[1].Y + Dest[2].Y - Dest[0].Y};
    const double d02 = Distance(Dest[0], Dest[2]), d01 = Distance(Dest[0], Dest[1]);
    const double d03 = Distance(Dest[0], p3), d12 = Distance(Dest[1], Dest[2]);
    if (d02 == 0 || d01 == 0 || d03 == 0 || d12 == 0)
        return;
    // Source pixels a device unit takes, the largest along any direction.
    const double ratio = std::max({h / d02, w / d01, d / d03, d / d12});
    const int first = Raster.FirstDrawnLevel();
    int chosen = first;
    // Searched from the coarsest level down, so the first Scale that fits wins: with Scales 1, 2,
    // 4, 8 and a ratio of 5, level 2 (Scale 4) is chosen.
    for (int i = int(Raster.Levels.size()) - 1; i > first; --i)
        if (Raster.Levels[size_t(i)]->Scale <= ratio) {
            chosen = i;
            break;
        }
    if (!(ratio > 0.0001))
        return;
    TRasterAttributes attributes;
    if (Attributes)
        attributes = *Attributes;
    else
        attributes = Raster.Manager.ImageAttributes() = {};
    // The raster's own transparency and gamma take precedence over the given attributes.
    if (Raster.Transparent)
        attributes.ColorKey = Raster.TransparentColor;
    // A gamma within rounding of 1 stays unset, so WithAttributes can skip its conversion.
    if (std::abs(Raster.Gamma - 1) > 1e-12)
        attributes.Gamma = Raster.Gamma;
    try {
        TDeviceContext& dc = DeviceContext(DC);
        std::optional<QRectF> clip;
        TRect box;
        if (Clip)
            clip = QRectF(Clip->Left, Clip->Top, Clip->Width(), Clip->Height());
        else if (GetClipBox(DC, box) != NULLREGION)
            clip = QRectF(box.Left, box.Top, box.Width(), box.Height());
        QPainter* painter = dc.BeginGdiBlit(QPainter::CompositionMode_SourceOver);
        if (!painter)
            return;
        // Saved and restored, also before a rethrow, so the smoothing hint and the cell transforms
        // do not outlive this drawing.
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, Raster.Smooth);
        try {
            DrawRasterLevel(*Raster.Levels[size_t(chosen)], *painter, Dest, clip ? &*clip : nullptr, attributes,
                            Source);
        } catch (...) {
            painter->restore();
            throw;
        }
        painter->restore();
        dc.ForgetPainterSetup();
        const QPolygonF corners({ToQPoint(Dest[0]), ToQPoint(Dest[1]), ToQPoint(p3), ToQPoint(Dest[2])});
        dc.MarkTouched(corners.boundingRect());
    } catch (...) {
        // A drawing that fails leaves the rest of the picture undrawn.
    }
}
