#include "graphics/dash_walk.h"

#include "platform/text/rounding.h"

#include <cmath>

namespace {

class TDashWalk {
public:
    TDashWalk(const double* Pattern, int PatternHigh, bool MarkVertexGaps, double Scale, TPoint Start,
              TDashSink& Sink)
        : pattern_(Pattern), high_(PatternHigh), markGaps_(MarkVertexGaps), scale_(Scale), sink_(Sink),
          cx_(Start.X), cy_(Start.Y)
    {
        buffer_[0] = Start;
        count_ = 1;
    }

    // From the current point to T.
    void Segment(TPoint T)
    {
        const long double dx = T.X - cx_, dy = T.Y - cy_;
        if (dx == 0 && dy == 0)
            return;
        // A dash running on from the previous segment starts its next piece
        // at the vertex.
        if (remainder_ > 0 && index_ % 2 == 0)
            Add();
        const long double length = std::sqrt(dx * dx + dy * dy);
        // Walked along the major axis; the other coordinate follows the
        // line through the segment's ends.
        const bool alongX = std::fabs(dx) > std::fabs(dy);
        const long double axis = alongX ? dx : dy;
        const long double sign = axis > 0 ? 1 : -1;
        const long double sx = cx_, sy = cy_;
        const long double target = alongX ? T.X : T.Y;
        long double at = alongX ? cx_ : cy_;
        for (;;) {
            at += sign * NextLength() * scale_ * std::fabs(axis) / length;
            const long double overshoot = (at - target) * sign;
            if (overshoot > 0) {
                remainder_ = double(overshoot * length / std::fabs(axis) / scale_);
                cx_ = T.X;
                cy_ = T.Y;
                if (index_ % 2 == 0) {
                    Add();
                } else if (markGaps_) {
                    Add();
                    Add();
                }
                return;
            }
            if (alongX) {
                cx_ = at;
                cy_ = sy + (at - sx) * dy / dx;
            } else {
                cy_ = at;
                cx_ = sx + (at - sy) * dx / dy;
            }
            Add();
        }
    }

    // Pairs up the last point and hands over what is left.
    void Finish()
    {
        if (count_ % 2 != 0)
            buffer_[count_] = buffer_[count_ - 1], ++count_;
        if (count_ > 0)
            sink_.DashSegments(buffer_, count_ / 2);
        count_ = 0;
    }

private:
    static constexpr int Capacity = 2 * DashBatchSegments;

    const double* pattern_;
    int high_;
    bool markGaps_;
    double scale_;
    TDashSink& sink_;
    long double cx_, cy_;  // the current point
    int index_ = -1;       // the pattern element being walked
    double remainder_ = 0; // what is left of it, in pattern units
    TPoint buffer_[Capacity];
    int count_ = 0;

    // The length of the next element, or what is left of the current one.
    double NextLength()
    {
        if (remainder_ != 0) {
            const double r = remainder_;
            remainder_ = 0;
            return r;
        }
        index_ = index_ < high_ ? index_ + 1 : 0;
        return pattern_[index_];
    }

    // The current point as an element boundary.
    void Add()
    {
        if (count_ == Capacity) {
            sink_.DashSegments(buffer_, DashBatchSegments);
            count_ = 0;
        }
        buffer_[count_++] = {RoundToInt32(cx_), RoundToInt32(cy_)};
    }
};

}  // namespace

bool IsDashPatternDrawable(const double* Pattern, int PatternHigh, double Scale)
{
    if (PatternHigh < 0)
        return false;
    for (int i = 0; i <= PatternHigh; ++i)
        if (!(Pattern[i] * Scale > 1.99))
            return false;
    return true;
}

void WalkDashes(const TPoint* Points, int Count, const double* Pattern, int PatternHigh, bool MarkVertexGaps,
                double Scale, bool Closed, TDashSink& Sink)
{
    if (Count < 2)
        return;
    TDashWalk walk(Pattern, PatternHigh, MarkVertexGaps, Scale, Points[0], Sink);
    for (int i = 1; i < Count; ++i)
        walk.Segment(Points[i]);
    if (Closed)
        walk.Segment(Points[0]);
    walk.Finish();
}
