// Fitting the first imported traverse onto known points: the first observed
// point that has a known namesake shifts the traverse onto it, the second
// one turns the traverse about the first. Only the begin point and the begin
// aiming point move; the book is recalculated at once, so that every point
// computed from them stands where the fit puts it before the next one is
// observed or matched. A traverse whose begin point or begin aiming point
// stands where the file places it is not fitted: the file has placed it, and
// a later known point is one it reaches (and may close on), not one to move
// it onto.

#include "plugin-import/book_access.h"
#include "plugin-import/import_angles.h"
#include "plugin-import/survey_imports.h"

#include "platform/text/trim.h"

#include <cmath>

namespace {

bool AreNumbers(double A, double B) { return !std::isnan(A) && !std::isnan(B); }

// Point moved by (DX, DY).
void Shift(IGeoPoint* Point, double DX, double DY)
{
    const TPointXY p = PositionOf(Point);
    SetXY(Point, p.X + DX, p.Y + DY);
}

// Point turned by R radians about Centre.
void Turn(IGeoPoint* Point, const TKnownPoint& Centre, double R)
{
    const TPointXY p = PositionOf(Point);
    const double x = p.X - Centre.X;
    const double y = p.Y - Centre.Y;
    SetXY(Point, Centre.X + x * std::cos(R) - y * std::sin(R), Centre.Y + x * std::sin(R) + y * std::cos(R));
}

} // namespace

bool TSurveyImports::StandsOnKnownPoint(IGeoPoint* Point)
{
    const std::optional<TKnownPoint> known = KnownPlace(NumberOf(Point));
    const TPointXY p = PositionOf(Point);
    return known && p.X == known->X && p.Y == known->Y;
}

void TSurveyImports::FitToKnownPoint(ICustomSurveyPoint* Point)
{
    if (FitCount >= 2 || PlacedByFile)
        return;
    const TPointXY observed = PositionOf(Point);
    const std::string number = NumberOf(Point);
    const std::string name = Trim(number);
    if (!AreNumbers(observed.X, observed.Y) || name.empty())
        return;
    const TKnownPoint known = FindKnownPoint(number);
    if (known.Name != name)
        return;

    const ComPtr<IFieldTraverse> first = FirstImportedTraverse();
    if (!first)
        return;
    const ComPtr<IFieldTraversePoint> begin = OleGet(first, &IFieldTraverse::Get_BeginPoint);
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(first, &IFieldTraverse::Get_AimingBeginPoint);
    // The file has placed the traverse when its begin aiming point, or its
    // begin point, stands on its known point; matched itself, the begin
    // point is shifted onto its own known place.
    PlacedByFile = StandsOnKnownPoint(aiming.Get()) ||
                   (FitCount == 0 && !SamePoint(Point, begin.Get()) && StandsOnKnownPoint(begin.Get()));
    if (PlacedByFile)
        return;
    const ComPtr<IGeodesyBook> book = GetGeodesyBook();
    if (FitCount == 0) {
        const double dX = known.X - observed.X;
        const double dY = known.Y - observed.Y;
        const double dH = known.Z - OleGet(Point, &IGeoPoint::Get_Height);
        if (AreNumbers(dX, dY))
            Shift(begin.Get(), dX, dY);
        if (!std::isnan(dH))
            OleCall(begin, &IGeoPoint::Set_Height, OleGet(begin, &IGeoPoint::Get_Height) + dH);
        if (AreNumbers(dX, dY))
            Shift(aiming.Get(), dX, dY);
        // Computed from the shifted begin point, the point lands on the
        // known one with its measurements as they are. Written into it
        // before the stations between were placed anew, the coordinates
        // would have stored a leg from where its station stood before.
        OleCall(book, &IGeodesyBook::Recalculate);
        MatchedKnownPoint = known;
        FitCount = 1;
    } else if (known.Name != MatchedKnownPoint.Name && AreNumbers(known.X, known.Y) &&
               AreNumbers(MatchedKnownPoint.X, MatchedKnownPoint.Y)) {
        // (A turn needs both known points placed: without coordinates there
        // is no direction to turn to, and the next known point may give one.)
        const TKnownPoint& centre = MatchedKnownPoint;
        const double measured = VectorDirectionXY(false, observed.X - centre.X, observed.Y - centre.Y);
        const double wanted = VectorDirectionXY(false, known.X - centre.X, known.Y - centre.Y);
        const double r = wanted - measured;
        Turn(begin.Get(), centre, r);
        Turn(aiming.Get(), centre, r);
        OleCall(book, &IGeodesyBook::Recalculate);
        SetXY(Point, known.X, known.Y);
        FitCount = 2;
    }
}
