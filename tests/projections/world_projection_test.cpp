/*
 * Tests the common machinery of world-map projections: fresh defaults, choosing an ellipsoid or
 * sphere from its list, applying parameter rows and the defaults they leave behind, figure checks
 * in Forward, the rows FillParameters builds, how TransformRect samples a rectangle, inversion by
 * iteration, and the binary record across versions. Three small subclasses drive this: a spherical
 * plate carrée that records the points it is asked to project, an identity projection on the
 * ellipsoid that only checks the axes, and one whose Forward always raises. Most tests run under
 * the FreshDefaults fixture, because applying a parameter changes what later projections start
 * from.
 */
#include "projections/world_projection.h"

#include "foundation/geometry/rect_operations.h"
#include "foundation/streams/stream_values.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"
#include "projections/parameter_defaults.h"
#include "projections/projection_errors.h"
#include "projections/property_list.h"

#include <gtest/gtest.h>

#include <memory>

#include <bit>
#include <string>
#include <vector>

#include "hex_bytes.h"
#include "projection_test_support.h"

namespace {

// One degree in radians. The test sphere and the expected values both use this constant, so
// results can be compared exactly.
constexpr double Radian = 0.017453292519943295;

// Plate carrée on the sphere, recording the points it is asked for.
class TestSphereProjection : public TWorldProjection {
public:
    // IsSphere makes the sphere group, rather than the ellipsoid axes, appear in rows and records.
    // UsesCentralMeridian adds the central meridian row and its field.
    TestSphereProjection()
    {
        IsSphere = true;
        UsesCentralMeridian = true;
    }
    // Holds a copy of the last batch passed to Forward. It is mutable because Forward is const,
    // and the sampling test reads it after TransformRect.
    mutable std::vector<TModelPoint> Asked;
    // Counts Forward calls, so a test can bound how often InverseByIteration projects.
    mutable int Calls = 0;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override
    {
        // Validation comes before the counters change, so a rejected radius leaves Calls and Asked
        // as they were.
        ValidateSphere();
        ++Calls;
        // std::max keeps a negative Count from producing a reversed range.
        Asked.assign(Src, Src + std::max(Count, 0));
        // The radius is converted to double, so the formula matches the double arithmetic in the
        // expectations.
        const double R = static_cast<double>(SphereRadius);
        ForEachPoint(Count, Src, Dst, [&](double L, double B) -> TModelPoint {
            // Plate carrée: with R = 6370997, central meridian 0 and point (3, 4), this gives X =
            // R·3·Radian and Y = R·4·Radian.
            return {R * (L - CentralMeridian) * Radian, R * B * Radian};
        });
    }
};

// A projection on the ellipsoid that uses every parameter group.
class TestEllipsoidProjection : public TWorldProjection {
public:
    // IsSphere stays unset, so this class lists and validates the two ellipsoid axes.
    TestEllipsoidProjection()
    {
        UsesCentralMeridian = true;
    }
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override
    {
        ValidateEllipsoid();
        // An identity mapping; only the ValidateEllipsoid call above matters to the tests.
        ForEachPoint(Count, Src, Dst, [](double L, double B) -> TModelPoint { return {L, B}; });
    }
};

// A projection whose Forward always fails.
class FailingProjection : public TWorldProjection {
public:
    // Raises on every call. The inverse test uses it to show that the iteration keeps its starting
    // point.
    void Forward(int, const TModelPoint*, TModelPoint*) const override { throw EOverflow(); }
};

// Builds one parameter row as the editor would hand it to ApplyParameter. The ellipsoid and sphere
// rows are lists whose text is a row index; every other id is a float row whose text is the
// number.
std::unique_ptr<TProperty> Row(int id, const std::string& text)
{
    auto p = std::make_unique<TProperty>(nullptr);
    p->Id = id;
    p->Kind = id == piEllipsoid || id == piSphere ? pkList : pkFloat;
    p->Text = text;
    return p;
}

// Returns the message of a thrown Exception, or the text "no error" if nothing is thrown. Any
// other exception type propagates, and the test fails.
std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message;
    }
    return "no error";
}

// Hex text of the whole stream content, for comparison with NormalHex of the expected record.
std::string Hex(TMemoryStream& s) { return HexOf(s.Memory(), s.GetSize()); }


// Rewinds after writing, because LoadFromStream reads from the current position.
void Fill(TMemoryStream& s, const std::string& hex)
{
    const std::vector<uint8_t> bytes = BytesOfHex(hex);
    s.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    s.SetPosition(0);
}

// Extended values worked out by hand: 64-bit significand with its integer
// bit, then the exponent biased by 16383.
const std::string Ext6370997 = "00 00 00 00 00 6A 6D C2 15 40";
const std::string Ext6378245 = "00 00 00 00 00 0A A6 C2 15 40";
const std::string Ext6356863_0188 = "54 52 27 A0 09 FE FE C1 15 40";
const std::string Ext6371000 = "00 00 00 00 00 70 6D C2 15 40";

} // namespace

using WorldProjection = FreshDefaults;

// The values a projection built under fresh defaults starts from. An empty domain is not used
// here; the domain is the whole globe, with Top = 90 and Bottom = -90.
TEST_F(WorldProjection, FreshDefaults)
{
    TestSphereProjection p;
    EXPECT_EQ(p.SemiMajorAxis, 6370997);
    EXPECT_EQ(p.SemiMinorAxis, 6370997);
    EXPECT_EQ(p.SphereRadius, 6370997);
    EXPECT_EQ(p.StandardParallel, 45);
    EXPECT_EQ(p.SouthParallel, 10);
    EXPECT_EQ(p.NorthParallel, 80);
    EXPECT_EQ(p.ScaleFactor, 1);
    EXPECT_EQ(p.K1, 1);
    EXPECT_EQ(p.K2, 2);
    EXPECT_EQ(p.PolarRadius, 6370997);
    EXPECT_EQ(p.SamplingMode, 2);
    EXPECT_EQ(p.ImageRotation, 0);
    EXPECT_EQ(p.GetGroupName(), "проекция карты мира");
    EXPECT_EQ(p.GetKindName(), "нестандартная");
    EXPECT_EQ(p.GetCharacterName(), "произвольная");
    EXPECT_TRUE(p.IsGeographic());
    EXPECT_TRUE(p.CanDrawPreview());
    EXPECT_EQ(p.GetTypeCode(9), 4);
    const TModelRect domain = p.GetDomain();
    EXPECT_EQ(domain.Left, -180);
    EXPECT_EQ(domain.Top, 90);
    EXPECT_EQ(domain.Right, 180);
    EXPECT_EQ(domain.Bottom, -90);
}

// Choosing list row 3 sets both axes and also makes them the remembered defaults.
TEST_F(WorldProjection, EllipsoidPickedFromTheList)
{
    TestEllipsoidProjection p;
    p.ApplyParameter(*Row(piEllipsoid, "3"));
    EXPECT_EQ(p.SemiMajorAxis, 6378245);
    EXPECT_EQ(p.SemiMinorAxis, 6356863.0188L);
    EXPECT_EQ(ParameterDefault(piSemiMajorAxis), 6378245);
    EXPECT_EQ(ParameterDefault(piSemiMinorAxis), 6356863.0188);
    TPropertyList list;
    p.FillParameters(list);
    // Row 4 is the list row, after the origin header, the two offsets and the ellipsoid header.
    EXPECT_EQ(list.Items(4).Id, piEllipsoid);
    EXPECT_EQ(list.Items(4).Text, "3");

    // Row 0 loads the same axes, so the list shows row 3.
    p.ApplyParameter(*Row(piEllipsoid, "0"));
    p.FillParameters(list);
    EXPECT_EQ(list.Items(4).Text, "3");
    // A projection made now takes the remembered axes and finds the row too.
    TestEllipsoidProjection next;
    // The new projection starts from the remembered axes, and FindEllipsoidIndex finds row 3 for
    // them.
    EXPECT_EQ(next.FindEllipsoidIndex(), 3);

    // The list has 36 rows (0..35), so 36 and -1 are out of range and leave the axes unchanged.
    for (const char* index : {"36", "-1"}) {
        p.ApplyParameter(*Row(piEllipsoid, index));
        EXPECT_EQ(p.SemiMajorAxis, 6378245) << index;
    }
    // A minor axis that matches no row makes the list show text 0.
    p.ApplyParameter(*Row(piSemiMinorAxis, "6356000"));
    p.FillParameters(list);
    EXPECT_EQ(list.Items(4).Text, "0");
}

TEST_F(WorldProjection, SpherePickedFromTheList)
{
    TestSphereProjection p;
    // Row 2 holds the default radius 6370997.
    EXPECT_EQ(p.FindSphereIndex(), 2);
    p.ApplyParameter(*Row(piSphere, "1"));
    EXPECT_EQ(p.SphereRadius, 6371000);
    EXPECT_EQ(ParameterDefault(piSphereRadius), 6371000);
    p.ApplyParameter(*Row(piSphere, "0"));
    EXPECT_EQ(p.SphereRadius, 6378245);
    EXPECT_EQ(p.FindSphereIndex(), 0);
    // The sphere list has three rows, so index 3 changes nothing.
    p.ApplyParameter(*Row(piSphere, "3"));
    EXPECT_EQ(p.SphereRadius, 6378245);
}

// Each float row stores its value in its field and also becomes the remembered default for that
// id.
TEST_F(WorldProjection, ApplyParameterStoresAndRemembers)
{
    TestEllipsoidProjection p;
    const std::pair<int, double TWorldProjection::*> fields[] = {
        {piCentralMeridian, &TWorldProjection::CentralMeridian}, {piScaleFactor, &TWorldProjection::ScaleFactor},
        {piImageRotation, &TWorldProjection::ImageRotation},     {piStandardParallel, &TWorldProjection::StandardParallel},
        {piSouthParallel, &TWorldProjection::SouthParallel},     {piNorthParallel, &TWorldProjection::NorthParallel},
        {piK1, &TWorldProjection::K1},                           {piK2, &TWorldProjection::K2},
        {piPolarRadius, &TWorldProjection::PolarRadius},         {piOffsetX, &TWorldProjection::OffsetX},
        {piOffsetY, &TWorldProjection::OffsetY},                 {piPoleLatitude, &TWorldProjection::PoleLatitude},
        {piPoleLongitude, &TWorldProjection::PoleLongitude},
    };
    for (const auto& [id, field] : fields) {
        // The text uses a comma as the decimal mark and is read as 12.5.
        p.ApplyParameter(*Row(id, "12,5"));
        EXPECT_EQ(p.*field, 12.5) << id;
        EXPECT_EQ(ParameterDefault(id), 12.5) << id;
    }
    p.ApplyParameter(*Row(piSemiMajorAxis, "7000000"));
    p.ApplyParameter(*Row(piSemiMinorAxis, "6000000"));
    p.ApplyParameter(*Row(piSphereRadius, "5000000"));
    EXPECT_EQ(p.SemiMajorAxis, 7000000);
    EXPECT_EQ(p.SemiMinorAxis, 6000000);
    EXPECT_EQ(p.SphereRadius, 5000000);
    // A text that is no number changes nothing.
    EXPECT_ANY_THROW(p.ApplyParameter(*Row(piK1, "x")));
    EXPECT_EQ(p.K1, 12.5);
    // Another class that uses a standard parallel starts from the value.
    TestSphereProjection other;
    EXPECT_EQ(other.StandardParallel, 12.5);
}

// The axes are checked on every Forward call, even when Count is 0, and a failed check leaves the
// point untouched.
TEST_F(WorldProjection, FigureIsValidatedAtEachForward)
{
    TestEllipsoidProjection p;
    p.ApplyParameter(*Row(piSemiMinorAxis, "6400000"));
    TModelPoint point{1, 2};
    EXPECT_EQ(ErrorOf([&] { p.Forward(1, &point, &point); }), "Параметры референц-эллипсоида заданы неверно");
    EXPECT_EQ(point.X, 1);
    EXPECT_EQ(ErrorOf([&] { p.Forward(0, &point, &point); }), "Параметры референц-эллипсоида заданы неверно");
    // Zero axes are rejected; equal axes of 1 (a sphere) pass.
    p.SemiMinorAxis = 0;
    p.SemiMajorAxis = 0;
    EXPECT_THROW(p.ValidateEllipsoid(), EProjectionError);
    p.SemiMinorAxis = p.SemiMajorAxis = 1;
    EXPECT_NO_THROW(p.ValidateEllipsoid());

    TestSphereProjection s;
    s.SphereRadius = 0;
    EXPECT_EQ(ErrorOf([&] { s.Forward(1, &point, &point); }), "Параметры референц-сферы заданы неверно");
    EXPECT_EQ(s.GetScale(), 1);
}

// With every group switched on, the rows appear in this order: headers, then their float rows.
TEST_F(WorldProjection, ParameterRowsInOrder)
{
    TestSphereProjection p;
    p.UsesNewPole = p.UsesPolarRadius = p.UsesStandardParallel = p.UsesParallels = true;
    p.UsesScaleFactor = p.UsesImageRotation = p.UsesCoefficients = true;
    TPropertyList list;
    p.FillParameters(list);
    struct Expected {
        const char* caption;
        int id;
        double min, max;
    };
    // Close to the largest double; unbounded float rows report this range.
    const double big = 1.7e308;
    const Expected rows[] = {
        {"Начало координат", 0, -big, big},   {"Смещение по горизонтали", 20, -big, big},
        {"Смещение по вертикали", 21, -big, big}, {"Референц-сфера", 0, -big, big},
        {"Тип", 3, -big, big},                {"Радиус", 4, 0, big},
        {"Координаты нового полюса", 0, -big, big}, {"Широта", 32, -90, 90},
        {"Долгота", 33, -180, 180},           {"Параметры проекции", 0, -big, big},
        {"Полярный радиус", 19, 0, big},      {"Стандартная параллель", 11, -90, 90},
        {"Северная параллель", 13, -90, 90},  {"Южная параллель", 12, -90, 90},
        {"Осевой меридиан", 5, -180, 180},    {"Коэффициент растяжения", 8, 0, big},
        {"Поворот изображения", 9, -180, 180}, {"Управляющие коэффициенты", 0, -big, big},
        {"K(1)", 15, -big, big},              {"K(2)", 16, -big, big},
    };
    ASSERT_EQ(list.Count(), static_cast<int>(std::size(rows)));
    for (int i = 0; i < list.Count(); ++i) {
        const TProperty& row = list.Items(i);
        EXPECT_EQ(row.Caption, rows[i].caption) << i;
        // Header and list rows are not float rows, so only their captions are compared.
        if (row.Kind == pkFloat) {
            EXPECT_EQ(row.Id, rows[i].id) << i;
            EXPECT_EQ(row.MinFloat, rows[i].min) << i;
            EXPECT_EQ(row.MaxFloat, rows[i].max) << i;
        }
    }
    // The sphere type list has three entries.
    EXPECT_EQ(list.Items(4).Items().size(), 3u);
    EXPECT_EQ(list.Items(4).Items()[2], "Номинал. сфера Земли");

    // Hidden groups give no rows; the ellipsoid gives its three.
    p.HidesNewPole = p.HidesCoefficients = true;
    p.UsesPolarRadius = p.UsesStandardParallel = p.UsesParallels = false;
    p.UsesScaleFactor = p.UsesImageRotation = p.UsesCentralMeridian = false;
    p.FillParameters(list);
    // Only the origin header, the two offsets, the sphere header, the type list and the radius row
    // remain.
    EXPECT_EQ(list.Count(), 6);
    TestEllipsoidProjection e;
    e.FillParameters(list);
    // For the ellipsoid: three origin rows, the ellipsoid header, the type list, two axes, the
    // parameters header and the central meridian row.
    ASSERT_EQ(list.Count(), 9);
    EXPECT_EQ(list.Items(3).Caption, "Референц-эллипсоид");
    EXPECT_EQ(list.Items(4).Items().size(), 36u);
    EXPECT_EQ(list.Items(5).Caption, "Большая полуось");
    EXPECT_EQ(list.Items(6).Caption, "Малая полуось");
    EXPECT_EQ(list.Items(8).Caption, "Осевой меридиан");
}

// Each sampling mode fixes which points of the rectangle are projected. An empty rectangle means
// the whole domain.
TEST_F(WorldProjection, SamplingOfTheRectangle)
{
    TestSphereProjection p;
    auto sampled = [&](uint8_t mode, const TModelRect& r) {
        p.SamplingMode = mode;
        p.TransformRect(r);
        return p.Asked;
    };
    using Points = std::vector<std::pair<double, double>>;
    auto pairs = [](const std::vector<TModelPoint>& v) {
        Points out;
        for (const auto& q : v)
            out.push_back({q.X, q.Y});
        return out;
    };
    // Mode 0 gives two points per edge, left then bottom: each edge's first point and its far end.
    EXPECT_EQ(pairs(sampled(0, EmptyModelRect)), (Points{{-180, -90}, {-180, 90}, {-180, -90}, {180, -90}}));
    const TModelRect small = MakeModelRect(10, 20, 30, 60);
    EXPECT_EQ(pairs(sampled(0, small)), (Points{{10, 20}, {10, 60}, {10, 20}, {30, 20}}));
    // Mode 1 gives the first half of each edge: its first point and its midpoint.
    EXPECT_EQ(pairs(sampled(1, small)), (Points{{10, 20}, {20, 20}, {10, 60}, {20, 60},
                                                {10, 20}, {10, 40}, {30, 20}, {30, 40}}));
    // Mode 2 gives 64 points per edge in the order bottom (0..63), top (64..127), left (128..191),
    // right (192..255). Index 63 sits at 63/64 of the width, so an edge's far end is not reached.
    const std::vector<TModelPoint> many = sampled(2, small);
    ASSERT_EQ(many.size(), 256u);
    EXPECT_EQ(pairs({many[63]}), (Points{{10 + 20.0 * 63 / 64, 20}}));
    EXPECT_EQ(pairs({many[64 + 1]}), (Points{{10 + 20.0 / 64, 60}}));
    EXPECT_EQ(pairs({many[128 + 63]}), (Points{{10, 20 + 40.0 * 63 / 64}}));
    EXPECT_EQ(pairs({many[192 + 5]}), (Points{{30, 20 + 40.0 * 5 / 64}}));
    // An unknown mode such as 17 samples the same number of points as mode 2.
    EXPECT_EQ(sampled(17, small).size(), 256u);
    // Mode 3 samples a 16 × 16 grid column by column. X steps by 360/15, so it reaches 180, while
    // Y steps by 180/16 and stops one step short of 90.
    const std::vector<TModelPoint> grid = sampled(3, EmptyModelRect);
    ASSERT_EQ(grid.size(), 256u);
    EXPECT_EQ(pairs({grid[0], grid[15], grid[16], grid[255]}),
              (Points{{-180, -90}, {-180, -90 + 180.0 * 15 / 16}, {-180 + 360.0 / 15, -90}, {180, -90 + 180.0 * 15 / 16}}));

    // The result is the bounds of the images.
    p.SamplingMode = 2;
    const TModelRect image = p.TransformRect(EmptyModelRect);
    // The right edge's own points reach X = 180.
    const double R = 6370997;
    // Plate carrée maps longitude ±180 to ±R·π.
    EXPECT_DOUBLE_EQ(image.Left, -R * 180 * Radian);
    EXPECT_DOUBLE_EQ(image.Right, R * 180 * Radian);
    EXPECT_DOUBLE_EQ(image.Top, R * 90 * Radian);
    // The scale is the domain width over the image width: 360 / (2πR).
    EXPECT_DOUBLE_EQ(p.GetScale(), 360 / (R * 360 * Radian));
    // A negative radius raises through TransformRect, because Forward validates first.
    p.SphereRadius = -1;
    EXPECT_THROW(p.TransformRect(small), EProjectionError);
}

TEST_F(WorldProjection, InverseByIteration)
{
    TestSphereProjection p;
    // Forward and then Inverse return the geographic point to within 1e-9, for two central
    // meridians and points on both sides of them.
    for (double lambda0 : {0.0, 20.0}) {
        p.CentralMeridian = lambda0;
        for (const TModelPoint geo : {TModelPoint{lambda0 + 3, 4}, TModelPoint{lambda0 - 30, -40}}) {
            TModelPoint plane = ForwardPoint(&p, geo);
            p.Inverse(1, &plane, &plane);
            EXPECT_NEAR(plane.X, geo.X, 1e-9) << lambda0;
            EXPECT_NEAR(plane.Y, geo.Y, 1e-9) << lambda0;
        }
    }
    // A point far beyond the image: the search gives up without raising.
    p.CentralMeridian = 0;
    p.Calls = 0;
    // Far outside the image, the search ends on the values checked below instead of raising.
    const TModelPoint beyond = p.InverseByIteration({1e9, -1e9});
    EXPECT_EQ(beyond.X, 180);
    EXPECT_EQ(beyond.Y, -180);
    // Caps the number of Forward calls the search may make.
    EXPECT_LE(p.Calls, 1 + 3 * 101);
    // A Forward that raises at once leaves the start (central meridian, 0).
    FailingProjection failing;
    failing.CentralMeridian = 33;
    TModelPoint q{5, 5};
    failing.Inverse(1, &q, &q);
    EXPECT_EQ(q.X, 33);
    EXPECT_EQ(q.Y, 0);
}

TEST_F(WorldProjection, SphereRecordWithTheCentralMeridianOnly)
{
    TestSphereProjection p;
    p.CentralMeridian = 39;
    TMemoryStream s;
    p.SaveToStream(s);
    // The 35 bytes are: 4 leading bytes, the version (6), the sphere flag, the 10-byte radius, a
    // set flag with the central meridian double, and seven zero flags for the unused groups.
    EXPECT_EQ(s.GetSize(), 35);
    EXPECT_EQ(Hex(s), NormalHex("01 00 00 00 06 00 00 00 01 " + Ext6370997 + " 01 " + DoubleHex(39) +
                                " 00 00 00 00 00 00 00"));
}

TEST_F(WorldProjection, EllipsoidRecordAndRoundTrip)
{
    TestEllipsoidProjection p;
    p.SemiMajorAxis = 6378245;
    p.SemiMinorAxis = 6356863.0188L;
    p.CentralMeridian = -75.5;
    TMemoryStream s;
    p.SaveToStream(s);
    // The ellipsoid record is 45 bytes: a 0 flag and two 10-byte axes in place of the radius,
    // otherwise as above.
    EXPECT_EQ(s.GetSize(), 45);
    EXPECT_EQ(Hex(s), NormalHex("01 00 00 00 06 00 00 00 00 " + Ext6378245 + " " + Ext6356863_0188 + " 01 " +
                                DoubleHex(-75.5) + " 00 00 00 00 00 00 00"));

    // Every group in use, read back into a projection of other values.
    TestSphereProjection all;
    all.UsesPolarRadius = all.UsesStandardParallel = all.UsesParallels = all.UsesScaleFactor = true;
    all.UsesImageRotation = all.UsesCoefficients = all.UsesNewPole = true;
    all.CentralMeridian = 1, all.ScaleFactor = 2, all.StandardParallel = 3, all.SouthParallel = 4;
    all.NorthParallel = 5, all.PolarRadius = 6, all.ImageRotation = 7, all.K1 = 8, all.K2 = 9;
    all.PoleLatitude = 10, all.PoleLongitude = 11, all.SphereRadius = 6371000;
    TMemoryStream full;
    all.SaveToStream(full);
    // 4 + 4 + 1 + 10 for the header and radius, eight flag bytes, and eleven doubles: central
    // meridian, scale, standard, south and north parallels, polar radius, rotation, K1, K2, and
    // the pole latitude and longitude.
    EXPECT_EQ(full.GetSize(), 4 + 4 + 1 + 10 + 8 + 11 * 8);
    full.SetPosition(0);
    TestSphereProjection back;
    back.LoadFromStream(full);
    // The whole record is consumed, which shows that the reader follows the saved flags.
    EXPECT_EQ(full.GetPosition(), full.GetSize());
    EXPECT_EQ(back.SphereRadius, 6371000);
    EXPECT_EQ(back.PoleLongitude, 11);
    EXPECT_EQ(back.ImageRotation, 7);
    EXPECT_EQ(back.K2, 9);
    EXPECT_EQ(back.SouthParallel, 4);
    // The loaded flags only steer the reading: the class keeps its own.
    EXPECT_FALSE(back.UsesNewPole);
}

TEST_F(WorldProjection, OlderRecordsAreReadWithTheirSkips)
{
    // Filler the older layouts carry: four-byte integers and -1 doubles that the reader passes
    // over.
    const std::string skip = " EE EE EE EE";
    const std::string dskip = " " + DoubleHex(-1);
    struct Case {
        const char* what;
        std::string hex;
    };
    const Case cases[] = {
        {"version 1", "01 00 00 00 01 00 00 00" + skip + " " + Ext6378245 + " " + Ext6356863_0188 + skip + " " +
                          Ext6371000 + " " + DoubleHex(39) + dskip + dskip + " " + DoubleHex(0.9996) + dskip + dskip + " " + DoubleHex(30) +
                          " " + DoubleHex(20) + " " + DoubleHex(60) + dskip + " " + DoubleHex(6000000)},
        {"version 2", "01 00 00 00 02 00 00 00" + skip + " " + Ext6378245 + " " + Ext6356863_0188 + skip + " " +
                          Ext6371000 + " " + DoubleHex(39) + dskip + dskip + " " + DoubleHex(0.9996) + dskip + dskip + " " + DoubleHex(30) +
                          " " + DoubleHex(20) + " " + DoubleHex(60) + " " + DoubleHex(6000000)},
        {"version 3", "01 00 00 00 03 00 00 00" + skip + skip + " 00 " + Ext6378245 + " " + Ext6356863_0188 + " " +
                          DoubleHex(39) + " " + DoubleHex(0.9996) + " " + DoubleHex(30) + " " + DoubleHex(20) + " " + DoubleHex(60) + " " + DoubleHex(6000000)},
        {"version 4", "01 00 00 00 04 00 00 00 00 " + Ext6378245 + " " + Ext6356863_0188 + " 01 " + DoubleHex(39) + " 01 " +
                          DoubleHex(0.9996) + " 01 " + DoubleHex(30) + " 01 " + DoubleHex(20) + " " + DoubleHex(60) + " 01 " + DoubleHex(6000000) + " 01 " +
                          DoubleHex(8) + " " + DoubleHex(9) + " 00"},
        {"version 5", "01 00 00 00 05 00 00 00 00 " + Ext6378245 + " " + Ext6356863_0188 + " 01 " + DoubleHex(39) + " 01 " +
                          DoubleHex(0.9996) + " 01 " + DoubleHex(30) + " 01 " + DoubleHex(20) + " " + DoubleHex(60) + " 01 " + DoubleHex(6000000) + " 01 " +
                          DoubleHex(8) + " " + DoubleHex(9) + " 00"},
    };
    // Every version yields the same fields; ImageRotation stays 0 because none of these records
    // sets it.
    for (const Case& c : cases) {
        TestEllipsoidProjection p;
        TMemoryStream s;
        Fill(s, c.hex);
        p.LoadFromStream(s);
        EXPECT_EQ(s.GetPosition(), s.GetSize()) << c.what;
        EXPECT_EQ(p.SemiMajorAxis, 6378245) << c.what;
        EXPECT_EQ(p.SemiMinorAxis, 6356863.0188L) << c.what;
        EXPECT_EQ(p.CentralMeridian, 39) << c.what;
        EXPECT_EQ(p.ScaleFactor, 0.9996) << c.what;
        EXPECT_EQ(p.StandardParallel, 30) << c.what;
        EXPECT_EQ(p.SouthParallel, 20) << c.what;
        EXPECT_EQ(p.NorthParallel, 60) << c.what;
        EXPECT_EQ(p.PolarRadius, 6000000) << c.what;
        EXPECT_EQ(p.ImageRotation, 0) << c.what;
    }
    // Records before version 3 carry all three lengths; from version 4 on
    // the coefficients.
    TestEllipsoidProjection p;
    TMemoryStream old, newer;
    Fill(old, cases[0].hex);
    p.LoadFromStream(old);
    // The version 1 record supplies the sphere radius stored after the axes.
    EXPECT_EQ(p.SphereRadius, 6371000);
    Fill(newer, cases[3].hex);
    p.LoadFromStream(newer);
    // The version 4 record supplies K1 from its coefficient group.
    EXPECT_EQ(p.K1, 8);
}

TEST_F(WorldProjection, NewerOrShortRecordsRaise)
{
    TestSphereProjection p;
    TMemoryStream newer;
    // Version 7 is newer than the reader accepts, and the error message names the section
    // [проекция].
    Fill(newer, "01 00 00 00 07 00 00 00");
    try {
        p.LoadFromStream(newer);
        ADD_FAILURE();
    } catch (const EVersionMismatch& e) {
        EXPECT_NE(e.Message.find("[проекция]"), std::string::npos);
    }

    TestSphereProjection all;
    all.UsesParallels = all.UsesCoefficients = true;
    TMemoryStream full;
    all.SaveToStream(full);
    const std::vector<uint8_t> bytes(full.Memory(), full.Memory() + full.GetSize());
    // Every cut, from an empty stream up to one byte short, raises a stream error, including cuts
    // inside a value.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        TMemoryStream shortStream;
        shortStream.WriteBuffer(bytes.data(), static_cast<int32_t>(cut));
        shortStream.SetPosition(0);
        EXPECT_THROW(all.LoadFromStream(shortStream), EStreamError) << cut;
    }
}
