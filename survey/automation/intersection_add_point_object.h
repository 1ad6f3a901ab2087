#pragma once
// TCIntersectionAddPoint: the automation object of an intersection
// (IIntersectionAdditionalPoint). What the two parameters and the side
// switch mean depends on the kind (survey/intersection_add_point.h). The
// puts mark the point dirty; its position follows at the next read.

#include "survey/automation/range_add_point_object.h"

#include <cstdint>

class TCIntersectionAddPoint final : public TCRangeAddPointOf<IIntersectionAdditionalPoint> {
public:
    using TCRangeAddPointOf::TCRangeAddPointOf;

    // The stored parameters. A put stores one; for a range intersection the
    // other becomes the rest of the range length.
    HRESULT Get_Param1(double* Value) override;
    HRESULT Set_Param1(double Value) override;
    HRESULT Get_Param2(double* Value) override;
    HRESULT Set_Param2(double Value) override;
    // The side switch (0 right, 1 left of the range line). A put takes the
    // low 8 bits of the value; anything but 0 or 1 then fails with the
    // model's message and changes nothing.
    HRESULT Get_AdditionalParam(int32_t* Value) override;
    HRESULT Set_AdditionalParam(int32_t Value) override;
};
