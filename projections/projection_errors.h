#pragma once
// The exception class the projection library raises for wrong parameters,
// and the raisers of its texts.

#include "platform/system/exceptions.h"

class EProjectionError : public Exception {
public:
    using Exception::Exception;
};

// #64851: the reference ellipsoid's axes are not a >= b > 0.
[[noreturn]] void RaiseWrongEllipsoid();
// #64852: the sphere's radius is not above 0.
[[noreturn]] void RaiseWrongSphere();
// #64853: a standard parallel the projection cannot work with.
[[noreturn]] void RaiseWrongStandardParallel();
// #64854: an index of a shift vector outside its grid; raised as the list
// error it is.
[[noreturn]] void RaiseShiftIndexOutOfRange();
