// Densifying the segments of polylines and polygons.

#include <cmath>
#include <limits>

#include "foundation/geometry/point_operations.h"
#include "graphics/shape_multipart.h"

namespace {

constexpr const char* InsertIntermediatePointsCaption = "Вставка промежуточных точек";
constexpr const char* TooManyIntermediatePointsText = "Слишком много промежуточных точек";

// The points a segment of length D gains for Step: Trunc(D / Step) when it
// is longer than Step.
double PointsGained(double D, double Step)
{
    // For example, a segment of 10 with Step 3 gains trunc(3.33) = 3 points, and a segment exactly
    // Step long gains none.
    return D > Step ? std::trunc(D / Step) : 0;
}

}  // namespace

bool TShapeMultipart::InsertIntermediatePoints(int MaxCount, double Step)
{
    // Checked before anything is measured, so a protected shape refuses even a call that would add
    // nothing.
    CheckNotProtected();
    // A polygon part counts as a ring: its last point also joins back to the first, and perimeter
    // replaces length.
    const bool closed = IsPolygon();
    const double length = closed ? GetPerimeter() : GetLength();
    // With no usable Step, it comes from MaxCount; for example, length 100 and MaxCount 10 give
    // Step 10.
    if (Step <= 0) {
        if (MaxCount < 1)
            return false;
        Step = length / MaxCount;
    }
    // A MaxCount below the current point count is refused. When MaxCount steps of Step fall short
    // of the length, Step is widened; for example, length 100, MaxCount 10 and Step 5 give 50 <
    // 100, so Step becomes 100 / 11 ≈ 9.09.
    if (MaxCount > 0) {
        if (MaxCount < GetPointCount())
            return false;
        if (double(MaxCount) * Step < length)
            Step = length / (double(MaxCount) + 1);
    }
    // What each part gains; a tiny Step must not ask for more points than
    // a part can hold.
    std::vector<int> gains(FParts.size(), 0);
    bool any = false;
    for (std::size_t p = 0; p < FParts.size(); ++p) {
        const auto& points = FParts[p];
        const int n = int(points.size());
        // A part of fewer than two points has no segment and gains nothing.
        if (n < 2)
            continue;
        double gain = 0;
        // For a closed part the index wraps with % n, which adds the segment from the last point
        // back to the first.
        for (int i = 0; i < (closed ? n : n - 1); ++i)
            gain += PointsGained(ModelPointDistance(points[i], points[(i + 1) % n]), Step);
        // The sum is kept as a double so the check cannot overflow itself; because the test is
        // negated, a NaN sum also raises.
        if (!(gain + n <= std::numeric_limits<int>::max()))
            throw Exception(TooManyIntermediatePointsText);
        gains[p] = int(gain);
        any = any || gains[p] > 0;
    }
    // When nothing is to be inserted, no change is recorded and false is returned.
    if (!any)
        return false;
    ModifyAll(InsertIntermediatePointsCaption, [&] {
        for (std::size_t p = 0; p < FParts.size(); ++p) {
            if (gains[p] == 0)
                continue;
            // These are copies, because FParts[p], FM[p] and FZ[p] are replaced below.
            const TModelPointDynArray points = FParts[p];
            // A type without M or Z gets zeros here, so one interpolation loop serves every type;
            // those results are not stored.
            const std::vector<double> m = HasM() ? FM[p] : std::vector<double>(points.size());
            const std::vector<double> z = HasZ() ? FZ[p] : std::vector<double>(points.size());
            const int n = int(points.size());
            const std::size_t count = std::size_t(n) + std::size_t(gains[p]);
            TModelPointDynArray newPoints;
            std::vector<double> newM, newZ;
            newPoints.reserve(count);
            newM.reserve(count);
            newZ.reserve(count);
            const auto put = [&](const TModelPoint& P, double M, double Z) {
                newPoints.push_back(P);
                newM.push_back(M);
                newZ.push_back(Z);
            };
            for (int i = 0; i < (closed ? n : n - 1); ++i) {
                const int j = (i + 1) % n;
                put(points[i], m[i], z[i]);
                // This uses the same distance and Step as the counting pass, so each part grows by
                // exactly gains[p], matching the reserve.
                const int k = int(PointsGained(ModelPointDistance(points[i], points[j]), Step));
                for (int s = 1; s <= k; ++s) {
                    // Points are evenly spaced: k = 2 puts them at t = 1/3 and 2/3 of the segment,
                    // with M and Z interpolated at the same t.
                    const double t = double(s) / (k + 1);
                    put({points[i].X + (points[j].X - points[i].X) * t, points[i].Y + (points[j].Y - points[i].Y) * t},
                        m[i] + (m[j] - m[i]) * t, z[i] + (z[j] - z[i]) * t);
                }
            }
            // An open part's last point starts no segment, so it is added after the loop; a closed
            // part does not repeat its first point.
            if (!closed)
                put(points[n - 1], m[n - 1], z[n - 1]);
            FParts[p] = std::move(newPoints);
            if (HasM())
                FM[p] = std::move(newM);
            if (HasZ())
                FZ[p] = std::move(newZ);
        }
        // The number of points changed, so the cached total is cleared inside the same change.
        InvalidateCache(ShapePointCountCache);
    });
    return true;
}
