#pragma once
// TIntersectionAddPoint: an additional point fixed by one of nine classic
// constructions (survey/intersection_math.h) from two to four range points,
// up to two parameters and a side switch.
//
// The construction works both ways: Calculate places the point from its
// parameters, and SetPosition derives the parameters from a given position
// so that the construction reproduces it (the range kind moves the point
// onto its range line; the parallel, the perpendicular to the range and the
// crossing have no free parameters and keep the given position only until
// the point is next invalidated).
//
// The kind (IntersectionType, 0..8) is the IntersectionConstants member
// less 3. Per kind, its range points, then what Param1, Param2 and the side
// switch AdditionalParam mean (a dash: not used):
//
//   0 polar          2  angle at the station; distance from it;
//                       the station: range point 0 or 1
//   1 linear         2  distance from point 0; distance from point 1; side
//   2 angular        2  angle at point 0; angle at point 1; -
//   3 range          2  distance along the range; the rest of it; -
//   4 parallel       3  distance from point 2; -; -
//   5 perpendicular to the range    3  -; -; -
//   6 perpendicular from the range  2  distance along the range;
//                       length of the perpendicular; side
//   7 crossing       4  -; -; -
//   8 inverse angular (resection)   3  angle at the point between points 0
//                       and 1; angle between points 1 and 2; -
//
// The side is 0 right, 1 left of the range line from point 0 to point 1 as
// seen in the standard axes; coordinates are the book's (SystemAxes).

#include "foundation/geometry/system_axes.h"
#include "survey/range_add_point.h"
#include "typelib/enums.h"

#include <cstdint>
#include <string>

class TIntersectionAddPoint : public TRangeAddPoint {
public:
    // An intersection of kind Kind (0..8) with its kind's range points,
    // unknown and unlinked, and the initial parameters: Param1 empty
    // (UndefinedValue) for kinds 0, 2 and 8 and NaN otherwise, Param2 empty
    // for kinds 2 and 8 and NaN otherwise, the side switch 1 for kinds 0
    // and 1 and 0 otherwise. A kind outside 0..8 is refused with an error.
    TIntersectionAddPoint(int Kind, TFieldTraverse* Traverse, TGeodesyBook* Book);

    // The construction's numbers: lengths in the book's unit, angles in
    // radians. Assigned directly they leave the point as it is; the setters
    // below invalidate it.
    double Param1;
    double Param2;

    uint8_t GetIntersectionType() const { return IntersectionType; }
    // The kind as the automation layer and the dialogs number it (3..11).
    IntersectionConstants GetIntersectionKind() const;
    uint8_t GetAdditionalParam() const { return AdditionalParam; }

    // Stores the parameter; for the range kind with both range points known
    // and apart the other parameter becomes the range length less this one
    // (a range without length has no rest). Then invalidates the point.
    void SetParam1(double V);
    void SetParam2(double V);
    // Stores the side switch and invalidates the point; a value other than
    // 0 or 1 is refused (CheckAdditionalParam) and nothing changes.
    void SetAdditionalParam(int V);
    // Raises the model's error for a side switch other than 0 or 1.
    static void CheckAdditionalParam(int Value);

    // Stores the range point; the range kind then keeps Param1 and fits
    // Param2 to the new range length.
    void SetRangePoint(int Index, const TModelPoint& P) override;
    // Places the point by its construction; (NaN, NaN) when it has none.
    void Calculate() override;
    // Stores P and, when range points 0 and 1 and P are known, derives the
    // kind's parameters from it: kinds 0, 1, 2 and 8 store them directly,
    // keeping P; kinds 3 and 6 set them through the setters, which
    // invalidate the point. Range points that coincide leave the parameters
    // as they are and the point invalidated: nothing places it there.
    void SetPosition(const TModelPoint& P) override;

    // The range point record, then version 1, the kind (byte), Param1,
    // Param2 (doubles) and the side switch (byte). Reading takes the kind
    // from the record; a kind outside 0..8, a range point count that is not
    // the kind's or a side switch other than 0 or 1 fails the reading with
    // the stream's read error, and the point stays as it was.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;

    // Its automation object is a TCIntersectionAddPoint.
    TComClass<TCustomGeoPoint> GetComClass() override;

private:
    uint8_t IntersectionType;
    uint8_t AdditionalParam;

    TSystemAxes Axes() const;
    // The range length |R0 R1|; NaN while either range point is unknown or
    // the two coincide.
    double RangeLength();
};

// The number of range points of an intersection kind (0..8); a kind
// outside raises the model's error.
int IntersectionRangePointCount(int Kind);
// The title of an intersection kind shown to the user, as "Полярная
// засечка"; a kind outside 0..8 raises the model's error.
std::string IntersectionTitle(int Kind);
