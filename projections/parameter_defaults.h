#pragma once
// Parameter ids and the remembered defaults.
//
// Every editable value of every projection has a fixed id: it travels in
// TProperty::Id from FillParameters to ApplyParameter and keys the table of
// remembered defaults. A projection is created from the defaults, and every
// value the user applies becomes the new default of its id, so the next
// projection created, of any class, starts from the last values entered.
// The table lives for the whole run and is saved nowhere.

#include <cstdint>
#include <string>

class TProperty;

enum TParameterId : int {
    piEllipsoid = 0,        // pick of a reference ellipsoid, 0..35 (not remembered)
    piSemiMajorAxis = 1,    // a, metres
    piSemiMinorAxis = 2,    // b, metres
    piSphere = 3,           // pick of a reference sphere, 0..2 (not remembered)
    piSphereRadius = 4,     // R, metres
    piCentralMeridian = 5,  // degrees
    piLeftMeridian = 6,     // degrees
    piRightMeridian = 7,    // degrees
    piScaleFactor = 8,
    piImageRotation = 9,    // degrees
    piStandardParallel = 11, // degrees
    piSouthParallel = 12,   // degrees
    piNorthParallel = 13,   // degrees
    piK1 = 15,
    piK2 = 16,
    piFrontPoint = 17,      // metres
    piBackPoint = 18,       // metres
    piPolarRadius = 19,     // metres
    piOffsetX = 20,
    piOffsetY = 21,
    piP11 = 22,             // affine matrix, row by row up to P33 = 28
    piP12 = 23,
    piP21 = 24,
    piP22 = 25,
    piP31 = 26,
    piP32 = 27,
    piP33 = 28,
    piRotationAngle = 29,   // shown in degrees, remembered in radians
    piFurtherValue = 30,
    piProjectionPointDistance = 31,
    piPoleLatitude = 32,    // degrees
    piPoleLongitude = 33,   // degrees
    piLinearInterpolation = 39, // Boolean
    piAreaXmin = 40,
    piAreaXmax = 41,
    piAreaYmin = 42,
    piAreaYmax = 43,
    piCellsX = 44,          // 16-bit count
    piCellsY = 45,          // 16-bit count
    piVectorX = 46,         // dx of one shift vector (not remembered)
    piVectorY = 47,         // dy of one shift vector (not remembered)
};

inline constexpr int ParameterIdCount = 46;

// The caption under which the world base or the owning family shows the id;
// empty for ids without one.
const std::string& ParameterCaption(int Id);

// The remembered default of an id: a Double for ids 1..33 and 40..43, the
// Boolean of 39 as 0 or 1, the counts of 44 and 45; 0 for any other id.
double ParameterDefault(int Id);
bool ParameterDefaultBoolean(int Id);
// The counts of ids 44 and 45; 0 for any other id.
int ParameterDefaultInteger(int Id);

// Sets a Double default directly (a picked ellipsoid also becomes the
// default of its axes); ids without a Double default are ignored.
void SetParameterDefault(int Id, double Value);

// Stores the row's value as the default of its id: the float value for the
// Double ids, id 29 turned from degrees into radians, the Boolean of 39,
// the integer of 44 and 45 cut to 16 bits. Other ids change nothing. A text
// that is no number raises before anything changes.
void RememberParameterDefault(const TProperty& Prop);

// Puts back the table the program starts with (for tests, which must not
// leak remembered values into each other).
void ResetParameterDefaults();
