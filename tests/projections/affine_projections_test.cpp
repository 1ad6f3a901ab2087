/*
 * Tests the general projective transformation and the rotation-and-shift one: forward and inverse
 * mapping of point arrays, the scale, parameter rows and stream records. Forward applies the
 * stored inverse matrix Q and Inverse applies P. Each ApplyParameter recomputes Q from P and
 * writes the value into the shared parameter defaults, which a newly built projection starts from.
 * That shared state is why the fixture is FreshDefaults, and why the stream tests reset the
 * defaults before loading.
 */
#include "projections/affine_projections.h"

#include "foundation/geometry/rect_operations.h"
#include "foundation/streams/stream_values.h"
#include "platform/files/memory_stream.h"
#include "projections/parameter_defaults.h"
#include "projections/property_list.h"

#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <numbers>

#include "hex_bytes.h"
#include "projection_test_support.h"

namespace {

constexpr double Pi = std::numbers::pi;

// Builds a float row with an empty caption and the given id, so ApplyParameter sees what an edited
// parameter row would hand it.
std::unique_ptr<TProperty> Row(int id, double value)
{
    auto p = std::make_unique<TProperty>(nullptr);
    p->InitFloat("", id, value);
    return p;
}


std::string Hex(TMemoryStream& s) { return HexOf(s.Memory(), s.GetSize()); }

// The matrix of tests/data/projections/affine_values.py.
void SetTestMatrix(TCustomAffineProjection& p)
{
    // The offsets fill the third column of the matrix: piOffsetX is P[1,3] and piOffsetY is
    // P[2,3], as the row ids in the ten-row test show.
    p.ApplyParameter(*Row(piP11, 2));
    p.ApplyParameter(*Row(piP12, -0.5));
    p.ApplyParameter(*Row(piOffsetX, 100));
    p.ApplyParameter(*Row(piP21, 0.25));
    p.ApplyParameter(*Row(piP22, 1.5));
    p.ApplyParameter(*Row(piOffsetY, -50));
    p.ApplyParameter(*Row(piP31, 0.001));
    p.ApplyParameter(*Row(piP32, -0.002));
    p.ApplyParameter(*Row(piP33, 1.25));
}

} // namespace

using AffineProjection = FreshDefaults;

// Besides identity mapping, the test shows that transforming the empty rectangle yields the square
// from -100 to 100.
TEST_F(AffineProjection, NewIsTheIdentity)
{
    TAffineProjection p;
    TModelPoint points[2] = {{3, -4}, {1e6, 2e-3}};
    p.Forward(2, points, points);
    EXPECT_EQ(points[0].X, 3);
    EXPECT_EQ(points[1].Y, 2e-3);
    p.Inverse(2, points, points);
    EXPECT_EQ(points[1].X, 1e6);
    EXPECT_EQ(p.GetScale(), 1);
    EXPECT_TRUE(IsEmptyModelRect(p.GetDomain()));
    EXPECT_FALSE(p.IsGeographic());
    EXPECT_TRUE(p.CanDrawPreview());
    EXPECT_EQ(p.GetTypeCode(9), 0);
    EXPECT_EQ(p.GetGroupName(), "афинное преобразование");
    EXPECT_EQ(p.GetKindName(), "общая");
    EXPECT_EQ(p.GetCharacterName(), "произвольная");
    EXPECT_EQ(p.GetInfo().Caption, "Общее преобразование");
    EXPECT_EQ(p.GetInfo().ImageIndex, 1491);
    const TModelRect r = p.TransformRect(EmptyModelRect);
    EXPECT_EQ(r.Left, -100);
    EXPECT_EQ(r.Top, 100);
    EXPECT_EQ(r.Right, 100);
    EXPECT_EQ(r.Bottom, -100);
}

TEST_F(AffineProjection, ScalingByTwo)
{
    TAffineProjection p;
    // With P11 = P22 = 2, Forward halves, giving (4, -6) to (2, -3), and Inverse doubles back.
    // This shows that Forward uses the inverse matrix.
    p.ApplyParameter(*Row(piP11, 2));
    p.ApplyParameter(*Row(piP22, 2));
    TModelPoint q{4, -6};
    p.Forward(1, &q, &q);
    EXPECT_EQ(q.X, 2);
    EXPECT_EQ(q.Y, -3);
    p.Inverse(1, &q, &q);
    EXPECT_EQ(q.X, 4);
    EXPECT_EQ(q.Y, -6);
    EXPECT_EQ(p.GetScale(), 2);
}

TEST_F(AffineProjection, ProjectiveMatrixAgainstExactValues)
{
    TAffineProjection p;
    SetTestMatrix(p);
    for (const auto& row : ReadProjectionTable("affine.csv")) {
        TModelPoint q{row[0], row[1]};
        TModelPoint f = q, i = q;
        p.Forward(1, &f, &f);
        p.Inverse(1, &i, &i);
        EXPECT_NEAR(f.X, row[2], 1e-9) << row[0] << " " << row[1];
        EXPECT_NEAR(f.Y, row[3], 1e-9) << row[0] << " " << row[1];
        EXPECT_NEAR(i.X, row[4], 1e-9) << row[0] << " " << row[1];
        EXPECT_NEAR(i.Y, row[5], 1e-9) << row[0] << " " << row[1];
    }
    // The matrix was remembered: a new transformation starts from it.
    TAffineProjection next;
    EXPECT_EQ(next.P33, 1.25);
    EXPECT_EQ(next.P12, -0.5);
}

TEST_F(AffineProjection, SingularAndOverflowingMatrices)
{
    TAffineProjection p;
    p.ApplyParameter(*Row(piP11, 2));
    const double q11 = p.Q11;
    // P11 = 2 with the other entries still at the identity gives Q11 = 1/2.
    EXPECT_EQ(q11, 0.5);
    // A singular matrix keeps the inverse it had.
    p.ApplyParameter(*Row(piP22, 0));
    EXPECT_EQ(p.Q11, 0.5);
    EXPECT_EQ(p.Q22, 1);
    // An overflowing one clears it: every point goes to (0, 0).
    p.ApplyParameter(*Row(piP22, 1e300));
    p.ApplyParameter(*Row(piP33, 1e300));
    EXPECT_EQ(p.Q11, 0);
    EXPECT_EQ(p.Q33, 0);
    TModelPoint q{5, 7};
    // With Q all zero, Forward sends (5, 7) to the origin.
    p.Forward(1, &q, &q);
    EXPECT_EQ(q.X, 0);
    EXPECT_EQ(q.Y, 0);
}

TEST_F(AffineProjection, PointsWithWZeroStayUndivided)
{
    TAffineProjection p;
    p.ApplyParameter(*Row(piP31, 1));
    p.ApplyParameter(*Row(piP33, 0));
    TModelPoint q{0, 3};
    // P31 = 1 and P33 = 0 make the third coordinate P31 x + P32 y + P33 equal to x. For x = 0 the
    // point is left as it is instead of being divided by zero.
    p.Inverse(1, &q, &q); // w = x = 0
    EXPECT_EQ(q.X, 0);
    EXPECT_EQ(q.Y, 3);
    // Mended scale: sqrt|P11 P22 - P12 P21| / |P33|, without the division
    // when P33 is 0.
    EXPECT_EQ(p.GetScale(), 1);
}

TEST_F(AffineProjection, ScaleOfRotationsAndMirrors)
{
    TAffineProjection p;
    // P = [[0, -3], [3, 0]] has determinant 0·0 - (-3)(3) = 9, so the scale is sqrt 9 = 3.
    p.ApplyParameter(*Row(piP11, 0));
    p.ApplyParameter(*Row(piP12, -3));
    p.ApplyParameter(*Row(piP21, 3));
    p.ApplyParameter(*Row(piP22, 0));
    EXPECT_DOUBLE_EQ(p.GetScale(), 3);
    p.ApplyParameter(*Row(piP12, 0));
    p.ApplyParameter(*Row(piP21, 0));
    // The mirror has determinant -1; its absolute value gives scale 1.
    p.ApplyParameter(*Row(piP11, -1));
    p.ApplyParameter(*Row(piP22, 1));
    EXPECT_EQ(p.GetScale(), 1);
    // P33 = -2 divides: 1 / |-2| = 0.5.
    p.ApplyParameter(*Row(piP33, -2));
    EXPECT_EQ(p.GetScale(), 0.5);
}

TEST_F(AffineProjection, TenRows)
{
    TAffineProjection p;
    SetTestMatrix(p);
    TPropertyList list;
    // The list starts with 15 rows and ends with 10, so FillParameters replaces the list's rows
    // rather than appending.
    list.SetCount(15);
    p.FillParameters(list);
    ASSERT_EQ(list.Count(), 10);
    EXPECT_EQ(list.Items(0).Caption, "Матрица преобразования");
    const char* captions[] = {"P[1,1]", "P[1,2]", "P[1,3]", "P[2,1]", "P[2,2]", "P[2,3]", "P[3,1]", "P[3,2]", "P[3,3]"};
    const int ids[] = {22, 23, 20, 24, 25, 21, 26, 27, 28};
    const double values[] = {2, -0.5, 100, 0.25, 1.5, -50, 0.001, -0.002, 1.25};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(list.Items(i + 1).Caption, captions[i]);
        EXPECT_EQ(list.Items(i + 1).Id, ids[i]);
        EXPECT_EQ(list.Items(i + 1).GetFloat(), values[i]);
        EXPECT_EQ(list.Items(i + 1).MinFloat, -1.7e308);
    }
}

TEST_F(AffineProjection, StreamOfSixtyFourBytes)
{
    TAffineProjection p;
    SetTestMatrix(p);
    TMemoryStream s;
    p.SaveToStream(s);
    // 64 bytes: two 32-bit values, each 1, then seven doubles P11, P12, P21, P22, P31, P32, P33 (8
    // + 56).
    EXPECT_EQ(s.GetSize(), 64);
    EXPECT_EQ(Hex(s), NormalHex("01 00 00 00 01 00 00 00 " + DoubleHex(2) + " " + DoubleHex(-0.5) + " " + DoubleHex(0.25) + " " + DoubleHex(1.5) +
                                " " + DoubleHex(0.001) + " " + DoubleHex(-0.002) + " " + DoubleHex(1.25)));
    // Resetting the defaults ensures back takes its values from the stream, not from the matrix
    // SetTestMatrix left in the defaults.
    ResetParameterDefaults();
    TAffineProjection back;
    s.SetPosition(0);
    back.LoadFromStream(s);
    EXPECT_EQ(back.P32, -0.002);
    // The offsets are not stored; the inverse follows the loaded matrix.
    EXPECT_EQ(back.OffsetX, 0);
    TModelPoint q{10, 20};
    back.Forward(1, &q, &q);
    back.Inverse(1, &q, &q);
    EXPECT_NEAR(q.X, 10, 1e-12);
    EXPECT_NEAR(q.Y, 20, 1e-12);

    TMemoryStream newer;
    // A record that begins with version 2 must be refused with EVersionMismatch.
    newer.WriteBuffer("\x02\0\0\0", 4);
    newer.SetPosition(0);
    EXPECT_THROW(back.LoadFromStream(newer), EVersionMismatch);
}

TEST_F(AffineProjection, RotationByAQuarterTurn)
{
    TRotateProjection p;
    EXPECT_EQ(p.GetInfo().Caption, "Поворот и сдвиг");
    EXPECT_EQ(p.GetInfo().Description, "Поворот и сдвиг системы координат.");
    TPropertyList list;
    p.FillParameters(list);
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Items(3).Caption, "Вращение");
    EXPECT_EQ(list.Items(4).Caption, "Угол поворота");
    EXPECT_EQ(list.Items(4).MinFloat, -360);
    EXPECT_EQ(list.Items(4).MaxFloat, 360);

    list.Items(4).SetFloat(90);
    // Applying the angle row writes π/2 and the matching rotation matrix [[0, -1], [1, 0]] into
    // the defaults.
    p.ApplyParameter(list.Items(4));
    EXPECT_DOUBLE_EQ(ParameterDefault(piRotationAngle), Pi / 2);
    EXPECT_NEAR(ParameterDefault(piP11), 0, 1e-16);
    EXPECT_EQ(ParameterDefault(piP12), -1);
    EXPECT_EQ(ParameterDefault(piP21), 1);
    EXPECT_NEAR(ParameterDefault(piP22), 0, 1e-16);
    EXPECT_EQ(ParameterDefault(piP33), 1);
    TModelPoint q{1, 0};
    // Inverse applies P, turning (1, 0) a quarter turn to (0, 1); Forward turns it back.
    p.Inverse(1, &q, &q);
    EXPECT_NEAR(q.X, 0, 1e-15);
    EXPECT_NEAR(q.Y, 1, 1e-15);
    p.Forward(1, &q, &q);
    EXPECT_NEAR(q.X, 1, 1e-15);
    EXPECT_NEAR(q.Y, 0, 1e-15);
    EXPECT_NEAR(p.GetScale(), 1, 1e-15);
    p.FillParameters(list);
    EXPECT_EQ(list.Items(4).GetFloat(), 90);

    // An offset takes effect at once.
    p.ApplyParameter(*Row(piOffsetX, 10));
    TModelPoint r{10, 1};
    p.Forward(1, &r, &r);
    EXPECT_NEAR(r.X, 1, 1e-14);
    EXPECT_NEAR(r.Y, 0, 1e-14);

    // A general transformation made next starts from this rotation.
    TAffineProjection next;
    EXPECT_EQ(next.P12, -1);
}

TEST_F(AffineProjection, RotationStreamOfSeventySixBytes)
{
    // The default is set before construction so that the new rotation starts at 0.5 radians.
    SetParameterDefault(piRotationAngle, 0.5);
    TRotateProjection p;
    EXPECT_EQ(p.Angle, 0.5);
    TMemoryStream s;
    p.SaveToStream(s);
    // 76 bytes: three 32-bit values, each 1, then eight doubles: the 2 × 2 rotation, the two zero
    // third-row entries, P33 = 1 and the angle 0.5 (12 + 64).
    EXPECT_EQ(s.GetSize(), 76);
    EXPECT_EQ(Hex(s), NormalHex("01 00 00 00 01 00 00 00 01 00 00 00 " + DoubleHex(std::cos(0.5)) + " " + DoubleHex(-std::sin(0.5)) +
                                " " + DoubleHex(std::sin(0.5)) + " " + DoubleHex(std::cos(0.5)) + " " + DoubleHex(0) + " " + DoubleHex(0) + " " + DoubleHex(1) +
                                " " + DoubleHex(0.5)));
    ResetParameterDefaults();
    TRotateProjection back;
    s.SetPosition(0);
    back.LoadFromStream(s);
    EXPECT_EQ(back.Angle, 0.5);
    TModelPoint q{1, 0};
    // The loaded angle yields the rotation again: Inverse sends (1, 0) to (cos 0.5, sin 0.5).
    back.Inverse(1, &q, &q);
    EXPECT_DOUBLE_EQ(q.X, std::cos(0.5));
    EXPECT_DOUBLE_EQ(q.Y, std::sin(0.5));

    TMemoryStream newer;
    newer.WriteBuffer("\x02\0\0\0", 4);
    newer.SetPosition(0);
    try {
        back.LoadFromStream(newer);
        ADD_FAILURE();
    } catch (const EVersionMismatch& e) {
        // The refusal message names the rotation transformation, so the failing record can be told
        // from others.
        EXPECT_NE(e.Message.find("[преобразование поворота]"), std::string::npos);
    }
}
