#pragma once
// The built-in reference ellipsoids and spheres the user picks from. Row 0
// of each table is the entry for typed values: picking it loads its values
// (Krasovsky's) as a starting point, and it is the row shown when a
// projection's values match no other row. Lengths are metres.

#include <string>

struct TReferenceEllipsoid {
    long double SemiMajorAxis;
    long double SemiMinorAxis;
    std::string Name;
    std::string Regions; // where it is in use; empty for most rows
};

struct TReferenceSphere {
    long double Radius;
    std::string Name;
};

inline constexpr int ReferenceEllipsoidCount = 36;
inline constexpr int ReferenceSphereCount = 3;

// Rows 0..35 and 0..2; raise EListError outside.
const TReferenceEllipsoid& ReferenceEllipsoid(int Index);
const TReferenceSphere& ReferenceSphere(int Index);
