#pragma once
// TMeasureAddPoint: an additional point measured from a standing point by a
// horizontal angle (or a direction angle) and a horizontal distance.
//
// Range point 0 is the aiming point, range point 1 the standing point. The
// direction of the measured line is DirAngle = AimingDirAngle + HorzAngle,
// the horizontal angle being turned from the direction to the aiming point;
// directions run from the X axis towards Y, as all directions of the book.

#include "survey/range_add_point.h"

#include <optional>

class TMeasureAddPoint : public TRangeAddPoint {
public:
    // A point with two unknown, unlinked range points and no measurements.
    TMeasureAddPoint(TFieldTraverse* Traverse, TGeodesyBook* Book);

    double AimingDirAngle = UndefinedValue;  // standing point -> aiming point
    // Horizontal distance from the standing point; assigned directly, after
    // which the caller invalidates the point.
    double Length = NaN;
    double HorzAngle = UndefinedValue;
    double DirAngle = UndefinedValue;
    double VertAngle = UndefinedValue;  // kept and stored; the position ignores it

    // Stores the aiming direction and derives DirAngle from the horizontal
    // angle kept.
    void SetAimingDirAngle(double A);
    // Stores the horizontal angle; DirAngle := A + AimingDirAngle rounded at
    // the default angle mode (empty when either is).
    void SetHorzAngle(double A);
    // Stores the direction angle; when the aiming direction is known the
    // horizontal angle becomes A - AimingDirAngle brought into [0, 2 pi]
    // and rounded at the default angle mode.
    void SetDirAngle(double A);
    // Each of the three setters invalidates the point.

    // Stores the range point, then takes the aiming direction from the
    // standing point to the aiming point when both are known (none when
    // they coincide); the horizontal angle is kept and DirAngle follows it.
    void SetRangePoint(int Index, const TModelPoint& P) override;
    // Takes a changed aiming direction from the range points as they stand
    // now (linked ones follow their points), DirAngle following it, then
    // places the point: the standing point moved by Length along DirAngle;
    // (NaN, NaN) while any of them is unknown.
    void Calculate() override;
    // Stores P and, when P and the standing point are known, derives the
    // direction angle (rounded at the default angle mode) and the length
    // from them.
    void SetPosition(const TModelPoint& P) override;

    // The range point record, then version 1 and AimingDirAngle, Length,
    // HorzAngle, DirAngle, VertAngle.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;

    // Its automation object is a TCMeasureAddPoint.
    TComClass<TCustomGeoPoint> GetComClass() override;

private:
    // DirAngle := HorzAngle + AimingDirAngle rounded at the default angle
    // mode, empty when either is.
    void DeriveDirAngle();
    // The direction from the standing point to the aiming point as they
    // stand: UndefinedValue when the two coincide, nothing while either is
    // unknown (a typed aiming direction then stands).
    std::optional<double> AimingDirection();
};
