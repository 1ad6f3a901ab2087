/*
 * Wraps the point, angle, traverse and survey interfaces, converting numbers between UTF-8 and
 * wide strings, reading and writing coordinates, and searching a traverse's surveys. Setting a
 * number through SetNumber tells every live TNumberObserver, which joins a shared list when
 * constructed and leaves it when destroyed. Points are compared by their handles, and traverse
 * searches walk the surveys by index.
 */
#include "plugin-import/book_access.h"

#include "platform/text/wide_string.h"
#include "typelib/angle_interface.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/point_interfaces.h"

#include <cmath>
#include <vector>

std::string NumberOf(IGeoPoint* Point) { return WideToUtf8(OleGet(Point, &IGeoPoint::Get_Number)); }

namespace {

// A function-local static exists from its first use, so observers built during static
// initialization still find the list.
std::vector<TNumberObserver*>& NumberObservers()
{
    static std::vector<TNumberObserver*> observers;
    return observers;
}

} // namespace

void SetNumber(IGeoPoint* Point, const std::string& Number)
{
    OleCall(Point, &IGeoPoint::Set_Number, Utf8ToWide(Number));
    for (TNumberObserver* observer : NumberObservers())
        observer->NumberSet(Point);
}

TNumberObserver::TNumberObserver() { NumberObservers().push_back(this); }

// std::erase takes out every entry equal to this.
TNumberObserver::~TNumberObserver() { std::erase(NumberObservers(), this); }

TPointXY PositionOf(IGeoPoint* Point)
{
    const ComPtr<IModelPoint> position = OleGet(Point, &IGeoPoint::Get_Position);
    return {OleGet(position, &IModelPoint::Get_X), OleGet(position, &IModelPoint::Get_Y)};
}

void SetXY(IGeoPoint* Point, double X, double Y)
{
    // The position is fetched once, and both coordinates are written to that object.
    const ComPtr<IModelPoint> position = OleGet(Point, &IGeoPoint::Get_Position);
    OleCall(position, &IModelPoint::Set_X, X);
    OleCall(position, &IModelPoint::Set_Y, Y);
}

// SetX and SetY each fetch the position again.
void SetX(IGeoPoint* Point, double X) { OleCall(OleGet(Point, &IGeoPoint::Get_Position), &IModelPoint::Set_X, X); }

void SetY(IGeoPoint* Point, double Y) { OleCall(OleGet(Point, &IGeoPoint::Get_Position), &IModelPoint::Set_Y, Y); }

bool HasXY(IGeoPoint* Point)
{
    const TPointXY p = PositionOf(Point);
    // A NaN in either coordinate means the point has no position.
    return !std::isnan(p.X) && !std::isnan(p.Y);
}

// A NaN target is ignored. Otherwise the position is read and the target written again, up to
// SettlingPasses times, until the point lies within SettledWithin of it; a point already that
// close is never written.
void SettleAt(IGeoPoint* Point, double X, double Y)
{
    if (std::isnan(X) || std::isnan(Y))
        return;
    for (int pass = 0; pass < SettlingPasses; ++pass) {
        const TPointXY now = PositionOf(Point);
        if (std::hypot(now.X - X, now.Y - Y) < SettledWithin)
            break;
        SetXY(Point, X, Y);
    }
}

OLE_HANDLE HandleOf(IGeoPoint* Point) { return OleGet(Point, &IGeoPoint::Get_Handle); }

// False when either side is null, even when both are.
bool SamePoint(IGeoPoint* A, IGeoPoint* B)
{
    return A != nullptr && B != nullptr && HandleOf(A) == HandleOf(B);
}

double RadiansOf(IGeodesyAngle* Angle) { return OleGet(Angle, &IGeodesyAngle::Get_Radians); }

void SetRadians(IGeodesyAngle* Angle, double Radians) { OleCall(Angle, &IGeodesyAngle::Set_Radians, Radians); }

int StationCountOf(IFieldTraverse* Traverse) { return OleGet(Traverse, &IFieldTraverse::Get_StationCount); }

ComPtr<IFieldTraversePoint> StationOf(IFieldTraverse* Traverse, int Index)
{
    return OleGet(Traverse, &IFieldTraverse::Get_Stations, Index);
}

int SurveyCountOf(IFieldTraverse* Traverse) { return OleGet(Traverse, &IFieldTraverse::Get_SurveyCount); }

ComPtr<ISurvey> SurveyOf(IFieldTraverse* Traverse, int Index)
{
    return OleGet(Traverse, &IFieldTraverse::Get_Surveys, Index);
}

ComPtr<ISurveyPoint> SurveyPointOf(ISurvey* Survey, int Index)
{
    return OleGet(Survey, &ISurvey::Get_SurveyPoints, Index);
}

ComPtr<ISurveyPoint> SurveyPointNamed(ISurvey* Survey, const std::string& Name)
{
    // The point is picked by FindSurveyPoint, from those whose number equals Name.
    return FindSurveyPoint(Survey, [&Name](ISurveyPoint* p) { return NumberOf(p) == Name; });
}

TSight LastSightFrom(IFieldTraverse* Traverse, IGeoPoint* Station, const std::string& Name)
{
    // Walks from the last survey back, so the latest survey from Station that holds Name wins; an
    // empty TSight when none does.
    for (int s = SurveyCountOf(Traverse) - 1; s >= 0; --s) {
        ComPtr<ISurvey> survey = SurveyOf(Traverse, s);
        if (!SamePoint(OleGet(survey, &ISurvey::Get_FromStation).Get(), Station))
            continue;
        if (ComPtr<ISurveyPoint> point = SurveyPointNamed(survey.Get(), Name))
            return {std::move(survey), std::move(point)};
    }
    return {};
}

// Keeps, in traverse order, the surveys taken from the begin point towards the aiming begin point;
// with no aiming point, SamePoint fails and the result is empty.
std::vector<ComPtr<ISurvey>> SurveysAtBegin(IFieldTraverse* Traverse)
{
    const ComPtr<IFieldTraversePoint> begin = OleGet(Traverse, &IFieldTraverse::Get_BeginPoint);
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(Traverse, &IFieldTraverse::Get_AimingBeginPoint);
    std::vector<ComPtr<ISurvey>> surveys;
    const int count = SurveyCountOf(Traverse);
    for (int s = 0; s < count; ++s) {
        ComPtr<ISurvey> survey = SurveyOf(Traverse, s);
        if (SamePoint(OleGet(survey, &ISurvey::Get_FromStation).Get(), begin.Get()) &&
            SamePoint(OleGet(survey, &ISurvey::Get_AimingStation).Get(), aiming.Get()))
            surveys.push_back(std::move(survey));
    }
    return surveys;
}

// True only when stations, surveys and additional points all count zero.
bool HoldsNothing(IFieldTraverse* Traverse)
{
    return StationCountOf(Traverse) == 0 && SurveyCountOf(Traverse) == 0 &&
           OleGet(Traverse, &IFieldTraverse::Get_AdditionalPointCount) == 0;
}

// Unlike SamePoint, there is no null check here.
bool SameMeasuring(IMeasuring* A, IMeasuring* B)
{
    return OleGet(A, &IMeasuring::Get_Handle) == OleGet(B, &IMeasuring::Get_Handle);
}
