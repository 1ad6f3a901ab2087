/*
 * Exercises the base projection: its Forward and Inverse only shift points by the offsets, which
 * it reads from the remembered defaults when it is built; its fixed answers; TransformRect, which
 * projects a rectangle's outline point by point; its parameter rows; a stream that holds just a
 * version integer; the ForwardPoint helper and the convertor wrapper; the error texts; and the
 * registry of projection classes, which keeps one entry per class and lists the library's 77
 * classes first.
 */
#include "projections/projection.h"

#include "foundation/geometry/rect_operations.h"
#include "foundation/streams/stream_values.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"
#include "projections/projection_classes.h"
#include "projections/projection_convertor.h"
#include "projections/projection_errors.h"
#include "projections/property_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "hex_bytes.h"
#include "projection_test_support.h"

namespace {

// A projection that swaps the coordinates and doubles them, to see the
// outline sampling work.
class SwapProjection : public TProjection {
public:
    // Counts Forward calls; it is mutable because Forward is const.
    mutable int Calls = 0;
    // Swaps and doubles the coordinates without applying the offsets, so the bounds that
    // TransformRect returns are easy to predict.
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override
    {
        ++Calls;
        for (int i = 0; i < Count; ++i)
            Dst[i] = {2 * Src[i].Y, 2 * Src[i].X};
    }
};

// The whole stream buffer as spaced hex bytes, for comparing saved output byte by byte.
std::string Hex(TMemoryStream& s) { return HexOf(s.Memory(), s.GetSize()); }

} // namespace

using ProjectionBase = FreshDefaults;

TEST_F(ProjectionBase, ForwardAndInverseShiftByTheOffsets)
{
    // With the initial offsets of 0, Forward copies the points unchanged.
    TProjection p;
    const std::vector<TModelPoint> src = {{1, 2}, {-3, 4.5}};
    std::vector<TModelPoint> dst(2);
    p.Forward(2, src.data(), dst.data());
    EXPECT_EQ(dst[1].X, -3);
    EXPECT_EQ(dst[1].Y, 4.5);

    p.OffsetX = 10;
    p.OffsetY = -1;
    p.Forward(2, src.data(), dst.data());
    EXPECT_EQ(dst[0].X, 11);
    EXPECT_EQ(dst[0].Y, 1);
    std::vector<TModelPoint> same = src;
    // Source and destination may be the same array: (-3, 4.5) moves by (10, -1) to (7, 3.5), and
    // Inverse subtracts the offsets again.
    p.Forward(2, same.data(), same.data());
    EXPECT_EQ(same[1].X, 7);
    EXPECT_EQ(same[1].Y, 3.5);
    p.Inverse(2, same.data(), same.data());
    EXPECT_EQ(same[1].X, -3);
    EXPECT_EQ(same[1].Y, 4.5);

    // No points, no writes.
    TModelPoint untouched{5, 5};
    // A count of 0 or below writes nothing, even through a pointer that holds a single point.
    p.Forward(0, src.data(), &untouched);
    p.Inverse(-1, src.data(), &untouched);
    EXPECT_EQ(untouched.X, 5);
}

TEST_F(ProjectionBase, OffsetsComeFromTheRememberedDefaults)
{
    // The defaults are read when the projection is built, so they must be set before construction.
    SetParameterDefault(piOffsetX, 100);
    SetParameterDefault(piOffsetY, -200);
    TProjection p;
    EXPECT_EQ(p.OffsetX, 100);
    EXPECT_EQ(p.OffsetY, -200);
}

TEST_F(ProjectionBase, AnswersOfTheBase)
{
    TProjection p;
    // The base has an empty domain, unit scales and a point angle of 0, and GetTypeCode hands back
    // its argument.
    EXPECT_EQ(p.GetCategory(), 1);
    EXPECT_TRUE(IsEmptyModelRect(p.GetDomain()));
    EXPECT_EQ(p.GetScale(), 1);
    EXPECT_EQ(p.GetPointAngle({1, 1}), 0);
    EXPECT_EQ(p.GetPointScaleX({1, 1}), 1);
    EXPECT_EQ(p.GetPointScaleY({1, 1}), 1);
    const TProjectionInfo info = p.GetInfo();
    EXPECT_EQ(info.Caption, "Неизвестно");
    EXPECT_EQ(info.Description, "");
    EXPECT_EQ(info.ImageIndex, -1);
    EXPECT_FALSE(p.CanDrawPreview());
    EXPECT_EQ(p.GetGroupName(), "");
    EXPECT_EQ(p.GetKindName(), "");
    EXPECT_EQ(p.GetCharacterName(), "");
    EXPECT_FALSE(p.IsGeographic());
    EXPECT_EQ(p.GetTypeCode(7), 7);
}

TEST_F(ProjectionBase, TransformRectOfAnEmptySourceIsEmpty)
{
    TProjection p;
    // An empty source gives back the empty rectangle, field for field.
    const TModelRect r = p.TransformRect(EmptyModelRect);
    EXPECT_EQ(r.Left, EmptyModelRect.Left);
    EXPECT_EQ(r.Top, EmptyModelRect.Top);
    EXPECT_EQ(r.Right, EmptyModelRect.Right);
    EXPECT_EQ(r.Bottom, EmptyModelRect.Bottom);
}

TEST_F(ProjectionBase, TransformRectFollowsTheOutline)
{
    SwapProjection p;
    // The rectangle spans x 1..3 and y 2..5; each of its four sides is sampled at 65 points, and
    // after the swap and doubling the image spans x 4..10 and y 2..6, taken from the outline's
    // extremes.
    const TModelRect r = p.TransformRect(MakeModelRect(1, 2, 3, 5));
    EXPECT_EQ(p.Calls, 4 * 65);  // the outline point by point
    EXPECT_EQ(r.Left, 4);
    EXPECT_EQ(r.Right, 10);
    EXPECT_EQ(r.Bottom, 2);
    EXPECT_EQ(r.Top, 6);
    // With no projection the rectangle comes back unchanged, its top still 5.
    const TModelRect none = TransformRectByOutline(nullptr, MakeModelRect(1, 2, 3, 5));
    EXPECT_EQ(none.Top, 5);
}

TEST_F(ProjectionBase, FillParametersGivesThreeRows)
{
    TProjection p;
    p.OffsetX = 12.5;
    TPropertyList list;
    // The list starts with seven rows and ends with three, so FillParameters replaces its contents
    // rather than appending to them.
    list.SetCount(7);
    p.FillParameters(list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0).Kind, pkHeader);
    EXPECT_EQ(list.Items(0).Caption, "Начало координат");
    EXPECT_EQ(list.Items(1).Caption, "Смещение по горизонтали");
    EXPECT_EQ(list.Items(1).Id, 20);
    EXPECT_EQ(list.Items(1).GetFloat(), 12.5);
    EXPECT_EQ(list.Items(2).Caption, "Смещение по вертикали");
    EXPECT_EQ(list.Items(2).Id, 21);
    // The offsets are bounded below only by -1.7e308, which in effect leaves them unbounded.
    EXPECT_EQ(list.Items(2).MinFloat, -1.7e308);
}

TEST_F(ProjectionBase, StreamIsTheVersionAlone)
{
    TProjection p;
    TMemoryStream s;
    p.SaveToStream(s);
    // Version 1, as a little-endian 32-bit integer, is all the base saves, and loading reads
    // exactly those four bytes.
    EXPECT_EQ(Hex(s), "01 00 00 00");
    s.SetPosition(0);
    p.LoadFromStream(s);
    EXPECT_EQ(s.GetPosition(), 4);

    TMemoryStream newer;
    StreamWriteInteger(newer, 2);
    newer.SetPosition(0);
    // A later version is refused rather than read.
    EXPECT_THROW(p.LoadFromStream(newer), EVersionMismatch);

    TMemoryStream shortStream;
    shortStream.WriteBuffer("\x01\x00", 2);
    shortStream.SetPosition(0);
    // Two bytes are too few for the version integer, so the read itself fails.
    EXPECT_THROW(p.LoadFromStream(shortStream), EStreamError);
}

TEST_F(ProjectionBase, ForwardPointAndTheConvertor)
{
    TProjection p;
    p.OffsetX = 1;
    const TModelPoint moved = ForwardPoint(&p, {2, 3});
    EXPECT_EQ(moved.X, 3);
    // With no projection, ForwardPoint returns the point as given.
    EXPECT_EQ(ForwardPoint(nullptr, {2, 3}).X, 2);

    ComPtr<ICoordinateConvertor> convertor(new TCProjectionProjectConvertor(&p));
    TModelPoint q{5, 6};
    // The convertor applies p's Forward: (5, 6) shifted by OffsetX 1 gives (6, 6).
    convertor->Convert(q, q);
    EXPECT_EQ(q.X, 6);
    EXPECT_EQ(q.Y, 6);
}

TEST(ProjectionErrors, Texts)
{
    const std::pair<void (*)(), const char*> cases[] = {
        {RaiseWrongEllipsoid, "Параметры референц-эллипсоида заданы неверно"},
        {RaiseWrongSphere, "Параметры референц-сферы заданы неверно"},
        {RaiseWrongStandardParallel, "Неверное значение стандартной параллели"},
    };
    // Each raise must throw; reaching ADD_FAILURE means it returned normally.
    for (const auto& [raise, text] : cases) {
        try {
            raise();
            ADD_FAILURE() << text;
        } catch (const EProjectionError& e) {
            EXPECT_EQ(e.Message, text);
        }
    }
    // The shift-index error is a list error, not an EProjectionError.
    try {
        RaiseShiftIndexOutOfRange();
        ADD_FAILURE();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message, "Индексы вектора смещения выходят за допустимые значения");
    }
}

TEST(ProjectionClassList, RegisteringTwiceKeepsOneEntry)
{
    const size_t before = ProjectionClasses().size();
    const TProjectionClass extra = ProjectionClassOf<SwapProjection>("TSwapTestProjection");
    // extra is registered again as part of the pair, yet the list grows by only two, for extra and
    // the plain class, appended in that order.
    RegisterProjection(extra);
    const TProjectionClass both[] = {extra, ProjectionClassOf<TProjection>("TPlainTestProjection")};
    RegisterProjections(both);
    ASSERT_EQ(ProjectionClasses().size(), before + 2);
    EXPECT_EQ(ProjectionClasses()[before].Name, "TSwapTestProjection");
    EXPECT_EQ(ProjectionClasses()[before + 1].Name, "TPlainTestProjection");
    const TProjectionClass* found = FindProjectionClass("TSwapTestProjection");
    ASSERT_NE(found, nullptr);
    // Create builds the registered type: a SwapProjection maps (1, 2) to X = 2 * 2 = 4.
    std::unique_ptr<TProjection> made = found->Create();
    EXPECT_EQ(ForwardPoint(made.get(), {1, 2}).X, 4);
    // An unknown name gives null rather than throwing.
    EXPECT_EQ(FindProjectionClass("TNoSuchProjection"), nullptr);
}

TEST(ProjectionClassList, LibraryClassesInOrder)
{
    const char* names[] = {
        "TAffineProjection",
        "TRotateProjection",
        "TCassiniCylinderProjection",
        "TTransverseCylinderProjection",
        "TGaussKrugerProjection",
        "TWideGaussKrugerProjection",
        "TUTMProjection",
        "TConformalCylinderProjection",
        "TAuthalicCylinderProjection",
        "TIsoCylinderProjection",
        "TEquidistantCylinderProjection",
        "TSquareEquidistantCylinderProjection",
        "TUrmaevCylinderProjection",
        "TWetchCylinderProjection",
        "TBrownCylinderProjection",
        "THollCylinderProjection",
        "TComboPerspectiveCylinderProjection",
        "TPointSinusoidalConformalPseudocylinderProjection",
        "TLineSinusoidalConformalPseudocylinderProjection",
        "TKavraiSinusoidalConformalPseudocylinderProjection",
        "TPointEllipticConformalPseudocylinderProjection",
        "TLineEllipticConformalPseudocylinderProjection",
        "TEkkertEllipticConformalPseudocylinderProjection",
        "THoyovekConformalPseudocylinderProjection",
        "TComboConformalPseudocylinderProjection",
        "TCombo1ConformalPseudocylinderProjection",
        "TCombo2ConformalPseudocylinderProjection",
        "TKavraiEllipticPseudocylinderProjection",
        "TGinzburgPseudocylinderProjection",
        "TUrmaevSinusoidalPseudocylinderProjection",
        "TUrmaevPseudocylinderProjection",
        "TMichailovPseudocylinderProjection",
        "TTrapezoidPseudocylinderProjection",
        "TConformalConicProjection",
        "TLambertConformalConicProjection",
        "TConeConformalConicProjection",
        "TEquidistortionConformalConicProjection",
        "TEquidistortion1ConformalConicProjection",
        "TEquidistortion2ConformalConicProjection",
        "TEquidistortion2RectConformalConicProjection",
        "TEquidistortion2OvalConformalConicProjection",
        "TEquidistortion2RhombConformalConicProjection",
        "TEquidistortion2MinConformalConicProjection",
        "TAuthalicConicProjection",
        "TAuthalic1ConicProjection",
        "TAuthalic2ConicProjection",
        "TAuthalic3ConicProjection",
        "TEquidistantConicProjection",
        "TEquidistant1ConicProjection",
        "TEquidistant2ConicProjection",
        "TEquidistant3ConicProjection",
        "TEquidistant4ConicProjection",
        "TEquidistant5ConicProjection",
        "TPerspectiveConicProjection",
        "TBonnPseudoconicProjection",
        "THeartPseudoconicProjection",
        "TLagrangePolyconicProjection",
        "TSimplePolyconicProjection",
        "TModifiedPolyconicProjection",
        "TAuthalicPolyconicProjection",
        "TOrthogonalPolyconicProjection",
        "TAzimuthalProjection",
        "TAzimuthal1Projection",
        "TPoleConformalAzimuthalProjection",
        "TOvalConformalAzimuthalProjection",
        "TEllipsoidConformalAzimuthalProjection",
        "TSphereConformalAzimuthalProjection",
        "TAuthalicAzimuthalProjection",
        "TAuthalic1AzimuthalProjection",
        "TGnomonicAzimuthalProjection",
        "TStereographicAzimuthalProjection",
        "TOrthographicAzimuthalProjection",
        "TLairAzimuthalProjection",
        "TVihelPseudoazimuthalProjection",
        "TGinzburgPseudoazimuthalProjection",
        "TGinzburg1PseudoazimuthalProjection",
        "TAnamorphousProjection",
    };
    static_assert(std::size(names) == 77);
    const auto& classes = ProjectionClasses();
    // The check uses ASSERT_GE because classes registered later may follow the library's; only the
    // first 77 are compared.
    ASSERT_GE(classes.size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(classes[i].Name, names[i]) << i;
        // Each entry makes its own class, created from the remembered defaults.
        ResetParameterDefaults();
        EXPECT_NE(classes[i].Create(), nullptr) << names[i];
    }
    // This test has no fixture, so it restores the initial table itself for the tests that run
    // after it.
    ResetParameterDefaults();
}
