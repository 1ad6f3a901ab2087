#pragma once
// TCMeasureAddPoint: the automation object of an additional point measured
// from a standing point (IMeasureAdditionalPoint): range point 0 is the
// aiming point, range point 1 the standing point. Angles travel as angle
// objects holding the stored angle, which write every change back at once
// (AngleChanged with the codes of write_back_codes.h); an angle put reads
// the object's Radians. The setters mark the point dirty; its position
// follows at the next read.

#include "survey/automation/range_add_point_object.h"

#include <cstdint>

class IGeodesyAngle;

class TCMeasureAddPoint final : public TCRangeAddPointOf<IMeasureAdditionalPoint> {
public:
    using TCRangeAddPointOf::TCRangeAddPointOf;

    // The direction from the standing to the aiming point (code
    // mpacAimingDirAngle); a put re-derives the direction angle from the
    // horizontal angle.
    HRESULT Get_AimingDirAngle(IGeodesyAngle** Value) override;
    HRESULT Set_AimingDirAngle(IGeodesyAngle* Value) override;
    HRESULT _Set_AimingDirAngle(IGeodesyAngle** Value) override;
    // The horizontal distance from the standing point (NaN when not set).
    HRESULT Get_Length(double* Value) override;
    HRESULT Set_Length(double Value) override;
    // The horizontal angle from the aiming direction (code mpacHorzAngle); a
    // put derives the direction angle. The put by reference takes the angle
    // object itself, as the type library declares it.
    HRESULT Get_HorzAngle(IGeodesyAngle** Value) override;
    HRESULT Set_HorzAngle(IGeodesyAngle* Value) override;
    HRESULT _Set_HorzAngle(IGeodesyAngle* Value) override;
    // The direction angle (code mpacDirAngle); a put derives the horizontal
    // angle.
    HRESULT Get_DirAngle(IGeodesyAngle** Value) override;
    HRESULT Set_DirAngle(IGeodesyAngle* Value) override;
    HRESULT _Set_DirAngle(IGeodesyAngle** Value) override;
    // The vertical angle (code mpacVertAngle), kept only: the position does
    // not use it.
    HRESULT Get_VertAngle(IGeodesyAngle** Value) override;
    HRESULT Set_VertAngle(IGeodesyAngle* Value) override;
    HRESULT _Set_VertAngle(IGeodesyAngle** Value) override;

    // The write-back of the angle objects handed out: the code's angle goes
    // to the point as its put would set it; any other code, or a detached
    // object, does nothing.
    void AngleChanged(int32_t Code, double Value);

private:
    // A fresh angle object of this point holding Value, writing back Code.
    ComPtr<IGeodesyAngle> PointAngle(int32_t Code, double Value);
    // A get of one of the point's angles.
    template <class F>
    HRESULT ReadAngle(int32_t Code, IGeodesyAngle** Value, F&& Read);
    // An angle put: Code's angle := the angle object's Radians.
    HRESULT PutAngle(int32_t Code, IGeodesyAngle* Value);
};
