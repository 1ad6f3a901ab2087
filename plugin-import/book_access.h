#pragma once
// How the importer talks to the book: only through the host's automation
// interfaces, and every failure result raises at once (OleCheck) with the
// host's own message, so a failing member ends the import.

#include "platform/com/com_ptr.h"
#include "platform/com/ole_errors.h"
#include "typelib/angle_interface.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/ole_handle.h"
#include "typelib/point_interfaces.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace book_access_detail {
template <class T>
struct TResult {
    static T Take(T Value) { return Value; }
};
template <class J>
struct TResult<J*> {
    static ComPtr<J> Take(J* Value) { return ComPtr<J>::Attach(Value); }
};
} // namespace book_access_detail

// The result of a get or function Member of Object (its last parameter);
// an interface comes back as an owned reference, which is nil when the host
// answers nil.
template <class O, class C, class... P, class... A>
auto OleGet(O* Object, HRESULT (C::*Member)(P...), A&&... Args)
{
    using R = std::remove_pointer_t<std::tuple_element_t<sizeof...(P) - 1, std::tuple<P...>>>;
    R value{};
    OleCheck((Object->*Member)(std::forward<A>(Args)..., &value));
    return book_access_detail::TResult<R>::Take(value);
}

template <class O, class C, class... P, class... A>
auto OleGet(const ComPtr<O>& Object, HRESULT (C::*Member)(P...), A&&... Args)
{
    return OleGet(Object.Get(), Member, std::forward<A>(Args)...);
}

// A put or a function without result.
template <class O, class C, class... P, class... A>
void OleCall(O* Object, HRESULT (C::*Member)(P...), A&&... Args)
{
    OleCheck((Object->*Member)(std::forward<A>(Args)...));
}

template <class O, class C, class... P, class... A>
void OleCall(const ComPtr<O>& Object, HRESULT (C::*Member)(P...), A&&... Args)
{
    OleCall(Object.Get(), Member, std::forward<A>(Args)...);
}

// X (north) and Y (east) of a point; NaN when unknown.
struct TPointXY {
    double X;
    double Y;
};

// X and Y of two coordinates a file writes First, then Second: north
// first, or east first when EastFirst.
inline TPointXY InFileOrder(double First, double Second, bool EastFirst)
{
    return EastFirst ? TPointXY{Second, First} : TPointXY{First, Second};
}

// The point's number (its name), as UTF-8.
std::string NumberOf(IGeoPoint* Point);
// Names the point and tells every TNumberObserver.
void SetNumber(IGeoPoint* Point, const std::string& Number);

// Something that must hear of every point SetNumber names, from its
// construction to its destruction.
class TNumberObserver {
public:
    TNumberObserver(const TNumberObserver&) = delete;
    TNumberObserver& operator=(const TNumberObserver&) = delete;
    // Point was just named.
    virtual void NumberSet(IGeoPoint* Point) = 0;

protected:
    TNumberObserver();
    ~TNumberObserver();
};

// The point's position, read and written through its Position object:
// SetXY writes X, then Y.
TPointXY PositionOf(IGeoPoint* Point);
void SetXY(IGeoPoint* Point, double X, double Y);
void SetX(IGeoPoint* Point, double X);
void SetY(IGeoPoint* Point, double Y);
// Both coordinates known.
bool HasXY(IGeoPoint* Point);

// A point is written again until it moves less than SettledWithin between
// two writings, at most SettlingPasses times (the gap of a leg whose slope
// is below one in three shrinks tenfold each time).
inline constexpr double SettledWithin = 1e-7;
inline constexpr int SettlingPasses = 8;

// Writes X and Y into Point, as often as it takes (SettlingPasses at most),
// until it stands within SettledWithin of them; a point that stands there
// already, or an unknown X or Y, is not written. A traverse point whose leg
// has no vertical angle takes its slope from the height difference over
// its stored length, so that coordinates written once, with a length or
// height that is still a former one, store a slope that carries the point
// off.
void SettleAt(IGeoPoint* Point, double X, double Y);

// The identity of the model point behind the interface; two interfaces
// stand for the same point when their handles are equal.
OLE_HANDLE HandleOf(IGeoPoint* Point);
// Both given and the same point.
bool SamePoint(IGeoPoint* A, IGeoPoint* B);

// Radians of an angle object; writing them writes the angle back into its
// owner.
double RadiansOf(IGeodesyAngle* Angle);
void SetRadians(IGeodesyAngle* Angle, double Radians);

// The traverse's stations (0 to StationCount - 1; StationCount itself is the
// trailing element that leads into the end point) and surveys.
int StationCountOf(IFieldTraverse* Traverse);
ComPtr<IFieldTraversePoint> StationOf(IFieldTraverse* Traverse, int Index);
int SurveyCountOf(IFieldTraverse* Traverse);
ComPtr<ISurvey> SurveyOf(IFieldTraverse* Traverse, int Index);

// A survey's points: the one at Index; the first, in order, for which Visit
// returns true; the first called Name. Nil when none.
ComPtr<ISurveyPoint> SurveyPointOf(ISurvey* Survey, int Index);
template <class F>
ComPtr<ISurveyPoint> FindSurveyPoint(ISurvey* Survey, F&& Visit)
{
    const int count = OleGet(Survey, &ISurvey::Get_SurveyPointCount);
    for (int i = 0; i < count; ++i)
        if (ComPtr<ISurveyPoint> point = SurveyPointOf(Survey, i); Visit(point.Get()))
            return point;
    return nullptr;
}
ComPtr<ISurveyPoint> SurveyPointNamed(ISurvey* Survey, const std::string& Name);

// The last of the traverse's surveys standing on Station that observed a
// point called Name, and that observation; both nil when none did.
struct TSight {
    ComPtr<ISurvey> Survey;
    ComPtr<ISurveyPoint> Point;
};
TSight LastSightFrom(IFieldTraverse* Traverse, IGeoPoint* Station, const std::string& Name);

// The traverse's surveys, in order, that stand on its begin point and read
// their angles from its begin aiming point.
std::vector<ComPtr<ISurvey>> SurveysAtBegin(IFieldTraverse* Traverse);

// The traverse holds nothing: no station, no survey, no additional point.
bool HoldsNothing(IFieldTraverse* Traverse);

// Two interfaces stand for the same traverse or survey.
bool SameMeasuring(IMeasuring* A, IMeasuring* B);
