#pragma once
// IGeodesyAngle: an angle in radians seen also as degrees, minutes and
// seconds with a sign flag, and as text. It is both a coclass clients create
// and the carrier of every angle property of the survey model.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/word_bool.h"
#include "platform/text/wide_string.h"
#include "typelib/library_ids.h"

#include <cstdint>

class IGeodesyAngle : public IDispatch {
public:
    static constexpr GUID Iid = IID_IGeodesyAngle;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    // Degrees, minutes and seconds are never negative; Minus carries the sign.
    virtual HRESULT Get_Degrees(int32_t* Value) = 0;
    virtual HRESULT Set_Degrees(int32_t Value) = 0;
    virtual HRESULT Get_Minutes(int32_t* Value) = 0;
    virtual HRESULT Set_Minutes(int32_t Value) = 0;
    virtual HRESULT Get_Seconds(double* Value) = 0;
    virtual HRESULT Set_Seconds(double Value) = 0;
    virtual HRESULT Get_Minus(WordBool* Value) = 0;
    virtual HRESULT Set_Minus(WordBool Value) = 0;
    virtual HRESULT Get_Radians(double* Value) = 0;
    virtual HRESULT Set_Radians(double Value) = 0;
    virtual HRESULT Get_Text(WideString* Value) = 0;
    virtual HRESULT Set_Text(const WideString& Value) = 0;
    // True when the angle has no value.
    virtual HRESULT IsEmpty(WordBool* Value) = 0;

protected:
    ~IGeodesyAngle() = default;
};
