#pragma once
// ICustomSurveyPoint: the measurements of a point taken from a station (a
// survey point or a traverse point). Angles travel as angle objects: a get
// hands out a fresh one holding the stored angle, which writes every change
// back at once (AngleChanged with the angle's code, write_back_codes.h).
//
// The horizontal angle is asymmetric on purpose, and clients rely on it: a
// get gives the stored (measured) angle, while a put, and a change written
// back, take the angle with the measuring's correction, mirrored when the
// measuring has left angles, so that the point's own setter stores the
// angle less the correction.

#include "survey/automation/linked_traverse_point_object.h"
#include "typelib/angle_interface.h"

#include <cstdint>

template <class I>
class TCCustomSurveyPointOf : public TCLinkedTraversePointOf<I> {
public:
    using TCLinkedTraversePointOf<I>::TCLinkedTraversePointOf;

    // The stored direction angle (code pacDirAngle); a put reads the angle
    // object by its parts and sets the direction, which places the point.
    HRESULT Get_DirAngle(IGeodesyAngle** Value) override;
    HRESULT Set_DirAngle(IGeodesyAngle* Value) override;
    HRESULT _Set_DirAngle(IGeodesyAngle** Value) override;
    // The stored slope length; a put sets it and places the point.
    HRESULT Get_Length(double* Value) override;
    HRESULT Set_Length(double Value) override;
    // The stored vertical angle (code pacVertAngle); a put takes the angle
    // object's Radians and sets it, which recomputes the height.
    HRESULT Get_VertAngle(IGeodesyAngle** Value) override;
    HRESULT Set_VertAngle(IGeodesyAngle* Value) override;
    HRESULT _Set_VertAngle(IGeodesyAngle** Value) override;
    // The stored horizontal angle (code pacHorzAngle); a put reads the angle
    // object by its parts, mirrors it for left angles and sets it.
    HRESULT Get_HorzAngle(IGeodesyAngle** Value) override;
    HRESULT Set_HorzAngle(IGeodesyAngle* Value) override;
    HRESULT _Set_HorzAngle(IGeodesyAngle** Value) override;
    // The horizontal length (a traverse point averages its forward and back
    // lengths); a put sets the slope lengths from it.
    HRESULT Get_HorzLength(double* Value) override;
    HRESULT Set_HorzLength(double Value) override;
    // The stored vane height; a put sets it and recomputes the height.
    HRESULT Get_VaneHeight(double* Value) override;
    HRESULT Set_VaneHeight(double Value) override;
    // The station the point is measured from; nil when none.
    HRESULT Get_SourceStation(IGeoPoint** Value) override;
    // The height difference to the source station; a put sets it.
    HRESULT Get_DH(double* Value) override;
    HRESULT Set_DH(double Value) override;

    // The write-back of the angle objects handed out: pacDirAngle and
    // pacVertAngle set the angle, pacHorzAngle sets the horizontal angle
    // mirrored for left angles, pacBackVertAngle stores a traverse point's
    // back vertical angle and recomputes nothing; pacCorrectedDirAngle and
    // any other code, or a detached object, do nothing.
    void AngleChanged(int32_t Code, double Value);

protected:
    // A fresh angle object of this point holding Value, writing back Code.
    ComPtr<IGeodesyAngle> PointAngle(int32_t Code, double Value);
};

extern template class TCCustomSurveyPointOf<ICustomSurveyPoint>;
extern template class TCCustomSurveyPointOf<ISurveyPoint>;
extern template class TCCustomSurveyPointOf<IFieldTraversePoint>;
