#pragma once
// TCGeodesyAngle: the automation object of an angle (IGeodesyAngle). A
// client creates one through the coclass GeodesyAngle and uses it as a plain
// value (0 radians, no write-back). Every angle property of the survey model
// hands out a fresh one made by NewGeodesyAngle, holding the owner's value
// and writing each change back at once through OnChange with the owner's
// code for that angle (write_back_codes.h).
//
// Every put compares first: writing the value the angle already reports
// changes nothing and writes nothing back. A changed value is held before
// OnChange runs, so when the owner's write-back fails the put fails but the
// angle keeps the new value.

#include "platform/com/auto_object.h"
#include "platform/com/com_ptr.h"
#include "typelib/angle_interface.h"

#include <cstdint>
#include <functional>

// The write-back of an angle: Code tells the owner which of its angles
// changed, Value is the new value in radians.
using TAngleChangeEvent = std::function<void(int32_t Code, double Value)>;

class TCGeodesyAngle : public TAutoObject<IGeodesyAngle> {
public:
    // A client's angle: 0 radians, no write-back.
    TCGeodesyAngle() = default;
    // An owner's angle: Value (radians, UndefinedValue for none) written
    // back through OnChange (may be empty) with Code.
    TCGeodesyAngle(int32_t Code, double Value, TAngleChangeEvent OnChange);

    // Degrees, minutes and seconds of the value's magnitude; 0 for an
    // undefined value. A put of a part keeps the sign and the other parts
    // (an undefined value becomes 0 first).
    HRESULT Get_Degrees(int32_t* Value) override;
    HRESULT Set_Degrees(int32_t Value) override;
    HRESULT Get_Minutes(int32_t* Value) override;
    HRESULT Set_Minutes(int32_t Value) override;
    HRESULT Get_Seconds(double* Value) override;
    HRESULT Set_Seconds(double Value) override;
    // True for a value below 0 or NaN; a put makes the magnitude negative or
    // positive.
    HRESULT Get_Minus(WordBool* Value) override;
    HRESULT Set_Minus(WordBool Value) override;
    // The value as held, UndefinedValue included; a put of NaN is ignored.
    HRESULT Get_Radians(double* Value) override;
    HRESULT Set_Radians(double Value) override;
    // The value in degrees, minutes and seconds at the program's angle mode
    // with leading zeros, empty when undefined; a put parses the text (blank
    // text: undefined) and fails with the angle error for any other text.
    HRESULT Get_Text(WideString* Value) override;
    HRESULT Set_Text(const WideString& Value) override;
    HRESULT IsEmpty(WordBool* Value) override;

private:
    // Takes NewValue and writes it back.
    void Change(double NewValue);
    // Calls OnChange (Code, Value) when it is assigned.
    void Changed();

    double FValue = 0;
    TAngleChangeEvent FOnChange;
    int32_t FCode = 0;
};

// An owner's angle object (not counted for the server's lifetime) as its
// IGeodesyAngle.
ComPtr<IGeodesyAngle> NewGeodesyAngle(int32_t Code, double Value, TAngleChangeEvent OnChange);

// The value of any implementation of IGeodesyAngle, read from its Degrees,
// Minutes, Seconds and Minus in this order (a failing read raises with its
// error information); an empty angle gives 0. Raises "COM object is empty"
// for a nil Angle.
double GeodesyAngleToRadians(IGeodesyAngle* Angle);
