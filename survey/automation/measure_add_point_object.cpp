/*
 * Serves the angle and length properties of an additional point measured from a standing point. A
 * get runs through ReadAngle. ReadAngle first brings the point's position up to date, then wraps
 * the stored angle in a fresh angle object bound back to this object. When a client later changes
 * that object, AngleChanged receives its code and value and applies them through SetMeasureAngle,
 * the same switch a put reaches through PutAngle. A put and a write-back therefore set an angle
 * the same way. A length put only marks the point dirty.
 */
#include "survey/automation/measure_add_point_object.h"

#include "foundation/automation/geodesy_angle.h"
#include "foundation/automation/owner_callback.h"
#include "foundation/automation/write_back_codes.h"
#include "survey/automation/angle_radians.h"
#include "survey/measure_add_point.h"

namespace {

// Sets the angle Code names on Point as a put would.
void SetMeasureAngle(TMeasureAddPoint& Point, int32_t Code, double Value)
{
    // The vertical angle is assigned as a plain field rather than through a setter, and a code
    // outside these four falls to default and changes nothing, which AngleChanged relies on for
    // codes that are not its own.
    switch (Code) {
    case mpacAimingDirAngle:
        Point.SetAimingDirAngle(Value);
        break;
    case mpacHorzAngle:
        Point.SetHorzAngle(Value);
        break;
    case mpacDirAngle:
        Point.SetDirAngle(Value);
        break;
    case mpacVertAngle:
        Point.VertAngle = Value;
        break;
    default:
        break;
    }
}

} // namespace

ComPtr<IGeodesyAngle> TCMeasureAddPoint::PointAngle(int32_t Code, double Value)
{
    // The write-back is tagged with Code, so one callback, AngleChanged, serves all four angles;
    // the owner is passed as a ComPtr to this object.
    return NewGeodesyAngle(Code, Value, BindToOwner(ComPtr<TCMeasureAddPoint>(this), &TCMeasureAddPoint::AngleChanged));
}

template <class F>
HRESULT TCMeasureAddPoint::ReadAngle(int32_t Code, IGeodesyAngle** Value, F&& Read)
{
    // ReadModel handles the missing out-pointer and the detached point, and hands the returned
    // ComPtr's reference to the caller.
    return ReadModel<TMeasureAddPoint>(Value, [&](TMeasureAddPoint& p) {
        // A point waiting to be recomputed first takes the aiming direction
        // from where its linked points stand now.
        p.GetPosition();
        // Read runs only after GetPosition, so the aiming direction it may return is the
        // recomputed one.
        return PointAngle(Code, Read(p));
    });
}

HRESULT TCMeasureAddPoint::PutAngle(int32_t Code, IGeodesyAngle* Value)
{
    // The radians are read inside ChangeModel's lambda, so for a detached point Value is never
    // read at all.
    return ChangeModel<TMeasureAddPoint>([&](TMeasureAddPoint& p) { SetMeasureAngle(p, Code, AngleRadians(Value)); });
}

void TCMeasureAddPoint::AngleChanged(int32_t Code, double Value)
{
    // ModelAs answers null once detached, so an angle object that outlived its point writes back
    // nothing.
    if (auto* p = ModelAs<TMeasureAddPoint>())
        SetMeasureAngle(*p, Code, Value);
}

HRESULT TCMeasureAddPoint::Get_AimingDirAngle(IGeodesyAngle** Value)
{
    return ReadAngle(mpacAimingDirAngle, Value, [](TMeasureAddPoint& p) { return p.AimingDirAngle; });
}

HRESULT TCMeasureAddPoint::Set_AimingDirAngle(IGeodesyAngle* Value) { return PutAngle(mpacAimingDirAngle, Value); }

HRESULT TCMeasureAddPoint::_Set_AimingDirAngle(IGeodesyAngle** Value)
{
    // A non-null reference is dereferenced and nil is passed on otherwise, leaving the nil case to
    // the plain put.
    return Set_AimingDirAngle(Value != nullptr ? *Value : nullptr);
}

HRESULT TCMeasureAddPoint::Get_Length(double* Value)
{
    return ReadModel<TMeasureAddPoint>(Value, [](TMeasureAddPoint& p) { return p.Length; });
}

HRESULT TCMeasureAddPoint::Set_Length(double Value)
{
    return ChangeModel<TMeasureAddPoint>([&](TMeasureAddPoint& p) {
        p.Length = Value;
        // Invalidate only marks the point dirty; the position is recomputed at a later read, not
        // here.
        p.Invalidate();
    });
}

HRESULT TCMeasureAddPoint::Get_HorzAngle(IGeodesyAngle** Value)
{
    return ReadAngle(mpacHorzAngle, Value, [](TMeasureAddPoint& p) { return p.HorzAngle; });
}

HRESULT TCMeasureAddPoint::Set_HorzAngle(IGeodesyAngle* Value) { return PutAngle(mpacHorzAngle, Value); }

// This by-reference put already receives the angle object itself, so it forwards it unchanged.
HRESULT TCMeasureAddPoint::_Set_HorzAngle(IGeodesyAngle* Value) { return Set_HorzAngle(Value); }

HRESULT TCMeasureAddPoint::Get_DirAngle(IGeodesyAngle** Value)
{
    return ReadAngle(mpacDirAngle, Value, [](TMeasureAddPoint& p) { return p.DirAngle; });
}

HRESULT TCMeasureAddPoint::Set_DirAngle(IGeodesyAngle* Value) { return PutAngle(mpacDirAngle, Value); }

HRESULT TCMeasureAddPoint::_Set_DirAngle(IGeodesyAngle** Value)
{
    return Set_DirAngle(Value != nullptr ? *Value : nullptr);
}

HRESULT TCMeasureAddPoint::Get_VertAngle(IGeodesyAngle** Value)
{
    return ReadAngle(mpacVertAngle, Value, [](TMeasureAddPoint& p) { return p.VertAngle; });
}

HRESULT TCMeasureAddPoint::Set_VertAngle(IGeodesyAngle* Value) { return PutAngle(mpacVertAngle, Value); }

HRESULT TCMeasureAddPoint::_Set_VertAngle(IGeodesyAngle** Value)
{
    return Set_VertAngle(Value != nullptr ? *Value : nullptr);
}
