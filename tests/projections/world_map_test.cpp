// The outline rectangle of a projection, the world map resource and its
// readers' refusals, and the preview drawing probed pixel by pixel on an
// image. Previews of a few projections are written as PNGs into the test's
// working folder (preview_*.png) for a person to look at.

#include "projections/world_map.h"

#include "foundation/geometry/rect_operations.h"
#include "foundation/streams/stream_values.h"
#include "graphics/shape_factories.h"
#include "exception_message.h"
#include "gui_application_environment.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/system_colors.h"
#include "platform/system/exceptions.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"
#include "projections/affine_projections.h"
#include "projections/azimuthal_projections.h"
#include "projections/cylindrical_projections.h"
#include "projections/pseudocylindrical_projections.h"
#include "projection_test_support.h"
#include "test_folders.h"

#include <QByteArray>
#include <QImage>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <tuple>

namespace {

// --- The outline rectangle ---------------------------------------------------

class ThrowingProjection : public TProjection {
public:
    void Forward(int, const TModelPoint*, TModelPoint*) const override { throw EInvalidOp(); }
};

using WorldMapOutline = FreshDefaults;

TEST_F(WorldMapOutline, ShiftedAndTurnedRectangles)
{
    TRotateProjection shifted;
    shifted.OffsetX = 1;
    shifted.OffsetY = 2;
    shifted.UpdateInverse();
    // P shifts by (1, 2), so Forward (by P's inverse) shifts back.
    const TModelRect r = TransformRectByOutline(&shifted, MakeModelRect(-10, -5, 10, 5));
    EXPECT_DOUBLE_EQ(r.Left, -11);
    EXPECT_DOUBLE_EQ(r.Right, 9);
    EXPECT_DOUBLE_EQ(r.Bottom, -7);
    EXPECT_DOUBLE_EQ(r.Top, 3);

    // The corners of the square -1..1 turned by 45 degrees lie on the axes
    // at the distance sqrt 2.
    TRotateProjection turned;
    turned.SetAngle(std::numbers::pi / 4);
    const TModelRect t = TransformRectByOutline(&turned, MakeModelRect(-1, -1, 1, 1));
    EXPECT_NEAR(t.Left, -std::numbers::sqrt2, 1e-15);
    EXPECT_NEAR(t.Right, std::numbers::sqrt2, 1e-15);
    EXPECT_NEAR(t.Bottom, -std::numbers::sqrt2, 1e-15);
    EXPECT_NEAR(t.Top, std::numbers::sqrt2, 1e-15);
}

TEST_F(WorldMapOutline, EmptySourceNoProjectionAndRaisingForward)
{
    TRotateProjection p;
    const TModelRect e = TransformRectByOutline(&p, EmptyModelRect);
    EXPECT_EQ(e.Left, EmptyModelRect.Left);
    EXPECT_EQ(e.Top, EmptyModelRect.Top);
    EXPECT_EQ(e.Right, EmptyModelRect.Right);
    EXPECT_EQ(e.Bottom, EmptyModelRect.Bottom);
    EXPECT_EQ(TransformRectByOutline(nullptr, MakeModelRect(1, 2, 3, 4)).Top, 4);
    // The polygon is freed on the way out (the sanitizer run finds no leak).
    ThrowingProjection raising;
    EXPECT_THROW(TransformRectByOutline(&raising, MakeModelRect(-1, -1, 1, 1)), EInvalidOp);
    EXPECT_THROW(raising.TransformRect(MakeModelRect(-1, -1, 1, 1)), EInvalidOp);
}

// --- Map streams made in the test ----------------------------------------------

struct TRing {
    std::vector<TModelPoint> Points;
    int Color = 0;
};

void WriteRecord(TStream& S, uint8_t Type, const std::vector<TModelPoint>& Points)
{
    StreamWriteByte(S, Type);
    StreamWriteInteger(S, int32_t(Points.size()));
    StreamWriteInteger(S, 1);
    for (int i = 0; i < 4; ++i)
        StreamWriteDouble(S, 0);
    for (const TModelPoint& p : Points) {
        StreamWriteDouble(S, p.X);
        StreamWriteDouble(S, p.Y);
    }
    StreamWriteInteger(S, int32_t(Points.size()));
}

// The inflated form of a map.
QByteArray MapData(const std::vector<TRing>& Areas, const std::vector<std::vector<TModelPoint>>& Major,
                   const std::vector<std::vector<TModelPoint>>& Minor, uint8_t AreaType = 5)
{
    TMemoryStream s;
    StreamWriteInteger(s, int32_t(Areas.size()));
    for (const TRing& a : Areas) {
        WriteRecord(s, AreaType, a.Points);
        StreamWriteInteger(s, a.Color);
    }
    for (const auto* grid : {&Major, &Minor}) {
        StreamWriteInteger(s, int32_t(grid->size()));
        for (const auto& line : *grid)
            WriteRecord(s, 3, line);
    }
    return QByteArray(reinterpret_cast<const char*>(s.Memory()), qsizetype(s.GetSize()));
}

// The zlib stream of Data (qCompress puts a 4-byte length before it).
QByteArray Compressed(const QByteArray& Data) { return qCompress(Data, 9).mid(4); }

std::unique_ptr<TWorldMap> ReadMap(const QByteArray& CompressedData)
{
    TMemoryStream s;
    s.Write(CompressedData.constData(), int32_t(CompressedData.size()));
    s.Seek(0, soBeginning);
    return std::make_unique<TWorldMap>(s);
}

std::vector<TModelPoint> Box(double L, double T, double R, double B) { return {{L, T}, {R, T}, {R, B}, {L, B}}; }

// --- The resource as built -----------------------------------------------------

// A segment as (fixed coordinate, start, is meridian), checked to be one
// 10-degree piece of a graticule line.
std::tuple<int, int, bool> Piece(TShapeMultipart& Line)
{
    EXPECT_EQ(Line.GetShapeType(), stPolyLine);
    EXPECT_EQ(Line.GetPartCount(), 1);
    EXPECT_EQ(Line.GetPointCount(), 2);
    const TModelPoint a = Line.GetPointByIndex(0);
    const TModelPoint b = Line.GetPointByIndex(1);
    const bool meridian = a.X == b.X;
    const double fixed = meridian ? a.X : a.Y;
    const double from = meridian ? std::min(a.Y, b.Y) : std::min(a.X, b.X);
    const double to = meridian ? std::max(a.Y, b.Y) : std::max(a.X, b.X);
    EXPECT_EQ(to - from, 10);
    EXPECT_EQ(std::fmod(fixed, 10), 0);
    EXPECT_EQ(std::fmod(from, 10), 0);
    return {int(fixed), int(from), meridian};
}

TEST(WorldMapResource, AsBuilt)
{
    const TWorldMap& map = GetWorldMap();
    EXPECT_EQ(&map, &GetWorldMap());
    ASSERT_EQ(map.MajorGridLines.size(), 486u);
    ASSERT_EQ(map.MinorGridLines.size(), 864u);
    std::set<std::tuple<int, int, bool>> major, minor;
    for (const auto& line : map.MajorGridLines) {
        const auto piece = Piece(*line);
        EXPECT_EQ(std::get<0>(piece) % 30, 0);
        major.insert(piece);
    }
    for (const auto& line : map.MinorGridLines) {
        const auto piece = Piece(*line);
        EXPECT_NE(std::get<0>(piece) % 30, 0);
        minor.insert(piece);
    }
    // No piece twice: 13 meridians x 18 + 7 parallels x 36, 24 x 18 + 12 x 36.
    EXPECT_EQ(major.size(), 486u);
    EXPECT_EQ(minor.size(), 864u);

    ASSERT_FALSE(map.Areas.empty());
    ASSERT_EQ(map.AreaColors.size(), map.Areas.size());
    std::set<int> colors(map.AreaColors.begin(), map.AreaColors.end());
    EXPECT_EQ(colors, (std::set<int>{0, 1, 2, 3, 4, 5}));
    for (const auto& area : map.Areas) {
        EXPECT_EQ(area->GetShapeType(), stPolygon);
        const TModelRect e = area->GetExtent();
        EXPECT_GE(e.Left, -180);
        EXPECT_LE(e.Right, 180);
        EXPECT_GE(e.Bottom, -90);
        EXPECT_LE(e.Top, 90);
    }
}

TEST(WorldMapResource, DamagedStreamsRaise)
{
    const QByteArray good = MapData({{Box(0, 1, 1, 0), 3}}, {{{0, 0}, {0, 10}}}, {{{10, 0}, {10, 10}}});
    EXPECT_EQ(ReadMap(Compressed(good))->Areas.size(), 1u);

    EXPECT_THROW(ReadMap("not a zlib stream at all"), EStreamError);
    EXPECT_EQ(MessageOf([&] { ReadMap(Compressed(MapData({{Box(0, 1, 1, 0), 3}}, {}, {}, 7))); }),
              ShapeUnsupportedFormatText);
    // A point record where the map holds outlines.
    QByteArray point = good;
    point[4] = 1;
    EXPECT_EQ(MessageOf([&] { ReadMap(Compressed(point)); }), ShapeUnsupportedFormatText);
    EXPECT_THROW(ReadMap(Compressed(MapData({{Box(0, 1, 1, 0), 6}}, {}, {}))), EStreamError);
    // Cut inflated data, and a cut compressed stream.
    for (qsizetype size : {qsizetype(2), qsizetype(40), good.size() - 1})
        EXPECT_THROW(ReadMap(Compressed(good.left(size))), EStreamError) << size;
    const QByteArray packed = Compressed(good);
    for (qsizetype size : {qsizetype(0), qsizetype(3), packed.size() / 2, packed.size() - 5})
        EXPECT_THROW(ReadMap(packed.left(size)), EStreamError) << size;
}

// --- Drawing ---------------------------------------------------------------

// An image of a colour no drawing uses, with a canvas on it.
class TImageCanvas {
public:
    TImageCanvas(int W, int H) : image(W, H, QImage::Format_RGB32)
    {
        image.fill(qRgb(10, 20, 30));
        DC = CreateImageDC(image);
        canvas = std::make_unique<TCanvas>(DC);
    }
    ~TImageCanvas()
    {
        canvas.reset();
        DeleteDC(DC);
    }
    TCanvas& Canvas() { return *canvas; }
    const QImage& Pixels()
    {
        EndPaintingOn(image);
        return image;
    }
    TColor At(int X, int Y)
    {
        const QRgb c = Pixels().pixel(X, Y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
    // Every pixel of Area has Color.
    bool All(const TRect& Area, TColor Color)
    {
        for (int y = Area.Top; y < Area.Bottom; ++y)
            for (int x = Area.Left; x < Area.Right; ++x)
                if (At(x, y) != Color)
                    return false;
        return true;
    }
    int Count(TColor Color)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += At(x, y) == Color;
        return n;
    }

private:
    QImage image;
    HDC DC = 0;
    std::unique_ptr<TCanvas> canvas;
};

// Points stay as they are, except X = 150, which goes to infinity; the
// whole domain is Frame.
class FrameProjection : public TProjection {
public:
    explicit FrameProjection(const TModelRect& Frame) : frame(Frame) {}
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override
    {
        for (int i = 0; i < Count; ++i)
            Dst[i] = {Src[i].X == 150 ? std::numeric_limits<double>::infinity() : Src[i].X, Src[i].Y};
    }
    TModelRect TransformRect(const TModelRect&) const override { return frame; }

private:
    TModelRect frame;
};

const TColor Window = ColorToRGB(clWindow);
constexpr TColor Silver = RGB(192, 192, 192);

TEST(WorldMapDrawing, WithoutProjectionOnlyTheBackground)
{
    const auto map = ReadMap(Compressed(MapData({{Box(-90, 45, 90, -45), 3}}, {}, {})));
    TImageCanvas image(40, 30);
    DrawWorldMap(*map, image.Canvas(), TRect{5, 5, 35, 25}, nullptr);
    EXPECT_TRUE(image.All(TRect{5, 5, 35, 25}, Window));
    EXPECT_EQ(image.Count(Window), 30 * 20);
}

TEST(WorldMapDrawing, RaisingProjectionAfterTheBackground)
{
    ResetParameterDefaults();
    TGaussKrugerProjection p;
    p.SemiMinorAxis = p.SemiMajorAxis + 1;
    TImageCanvas image(40, 30);
    EXPECT_EQ(MessageOf([&] { DrawWorldMap(GetWorldMap(), image.Canvas(), TRect{0, 0, 40, 30}, &p); }),
              "Параметры референц-эллипсоида заданы неверно");
    EXPECT_EQ(image.Count(Window), 40 * 30);
}

TEST(WorldMapDrawing, AreaFilledWithItsColour)
{
    const auto map = ReadMap(Compressed(MapData({{Box(-90, 45, 90, -45), 3}}, {}, {})));
    FrameProjection p(MakeModelRect(-180, -90, 180, 90));
    TImageCanvas image(100, 50);
    DrawWorldMap(*map, image.Canvas(), TRect{0, 0, 100, 50}, &p);
    // The box maps to the pixels 25..75 x 12..38 (12.5 rounds to 12).
    EXPECT_EQ(image.At(50, 25), RGB(0, 128, 0));
    EXPECT_TRUE(image.All(TRect{27, 14, 73, 36}, RGB(0, 128, 0)));
    EXPECT_EQ(image.At(25, 25), RGB(128, 128, 128));
    EXPECT_EQ(image.At(10, 25), Window);
    EXPECT_EQ(image.At(50, 5), Window);
}

TEST(WorldMapDrawing, HalfPixelsRoundToEven)
{
    // Frame 0..16 on a 16 x 16 rectangle: one unit is one pixel, exactly.
    // The vertical lines at X = 2.5 and 3.5 land on columns 2 and 4; both
    // run from row 16 - 2 up to row 16 - 12.
    const auto map = ReadMap(Compressed(MapData({}, {}, {{{2.5, 2}, {2.5, 12}}, {{3.5, 2}, {3.5, 12}}})));
    FrameProjection p(MakeModelRect(0, 0, 16, 16));
    TImageCanvas image(16, 16);
    DrawWorldMap(*map, image.Canvas(), TRect{0, 0, 16, 16}, &p);
    for (int y = 5; y <= 14; ++y) {
        EXPECT_EQ(image.At(2, y), Silver) << y;
        EXPECT_EQ(image.At(3, y), Window) << y;
        EXPECT_EQ(image.At(4, y), Silver) << y;
    }
    EXPECT_EQ(image.At(2, 4), Window);  // the end point is left out
}

TEST(WorldMapDrawing, FigureWithANonFinitePixelIsSkipped)
{
    const auto map = ReadMap(Compressed(
        MapData({{Box(-170, 80, -10, -80), 3}, {{{10, 80}, {150, 80}, {170, -80}, {10, -80}}, 1}}, {}, {})));
    FrameProjection p(MakeModelRect(-180, -90, 180, 90));
    TImageCanvas image(90, 45);
    DrawWorldMap(*map, image.Canvas(), TRect{0, 0, 90, 45}, &p);
    EXPECT_EQ(image.At(22, 22), RGB(0, 128, 0));
    EXPECT_EQ(image.Count(RGB(255, 0, 0)), 0);
    EXPECT_EQ(image.At(67, 22), Window);

    // A degenerate frame divides by zero: every figure is left out.
    FrameProjection flat(MakeModelRect(0, -90, 0, 90));
    TImageCanvas empty(90, 45);
    DrawWorldMap(*map, empty.Canvas(), TRect{0, 0, 90, 45}, &flat);
    EXPECT_EQ(empty.Count(Window), 90 * 45);
}

// --- Previews for a person ---------------------------------------------------------

using WorldMapPreviews = FreshDefaults;

TEST_F(WorldMapPreviews, WrittenAsPictures)
{
    TSquareEquidistantCylinderProjection plate;
    TPointEllipticConformalPseudocylinderProjection mollweide;
    TStereographicAzimuthalProjection polar;
    polar.PoleLatitude = -90;
    TRotateProjection rotation;
    rotation.SetAngle(std::numbers::pi / 6);
    const std::pair<const TProjection*, const char*> previews[] = {
        {&plate, "preview_plate_carree.png"},
        {&mollweide, "preview_mollweide.png"},
        {&polar, "preview_polar_stereographic.png"},
        {&rotation, "preview_rotation.png"},
    };
    for (const auto& [projection, file] : previews) {
        ASSERT_TRUE(projection->CanDrawPreview());
        TImageCanvas image(400, 200);
        projection->DrawPreview(image.Canvas(), TRect{0, 0, 400, 200});
        // Land of every continent's colour shows.
        EXPECT_GT(image.Count(RGB(0, 128, 0)), 0) << file;
        EXPECT_GT(image.Count(RGB(255, 255, 0)), 0) << file;
        EXPECT_TRUE(image.Pixels().save(PicturePath(file))) << file;
    }
}

}  // namespace
