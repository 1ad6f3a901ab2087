/*
 * Gives geometry tests assertion helpers and stream output for points and rectangles, so failed
 * checks print readable coordinates.
 */
#pragma once
// Comparing real points and rectangles in geometry tests.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "foundation/geometry/geometry_records.h"

// Each coordinate must lie within the tolerance, boundary included, which defaults to 1e-9. On
// failure the message shows both points.
inline testing::AssertionResult PointNear(const TDoublePoint& actual, const TDoublePoint& expected,
                                          double tolerance = 1e-9)
{
    if (std::fabs(actual.X - expected.X) <= tolerance && std::fabs(actual.Y - expected.Y) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.X << ", " << actual.Y << ") is not ("
                                       << expected.X << ", " << expected.Y << ")";
}

// All four sides must match exactly, with no tolerance.
inline testing::AssertionResult RectEqual(const TDoubleRect& actual, const TDoubleRect& expected)
{
    if (actual.Left == expected.Left && actual.Top == expected.Top && actual.Right == expected.Right &&
        actual.Bottom == expected.Bottom)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "Left/Top/Right/Bottom " << actual.Left << "/" << actual.Top << "/" << actual.Right << "/"
           << actual.Bottom << " expected " << expected.Left << "/" << expected.Top << "/"
           << expected.Right << "/" << expected.Bottom;
}

// Lets EXPECT_EQ print a TPoint or TRect when a comparison fails.
inline std::ostream& operator<<(std::ostream& out, const TPoint& p)
{
    return out << "(" << p.X << ", " << p.Y << ")";
}

inline std::ostream& operator<<(std::ostream& out, const TRect& r)
{
    return out << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}
