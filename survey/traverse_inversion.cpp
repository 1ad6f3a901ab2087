// Reversing the direction of a field traverse.
//
// The new traverse begins where the old one ended and runs through the
// same stations backwards. Two ways are offered: by the forward
// measurements (the legs walked backwards, re-derived from the computed
// coordinates or from lengths, directions and height differences) and by
// the back measurements (the back sights become the forward ones). Either
// way every point keeps what belongs to it: its number and kind, its
// instrument height, its links, and the references of other points to it.

#include "survey/field_traverse.h"

#include "foundation/geometry/angles.h"
#include "foundation/geometry/point_operations.h"
#include "survey/editor_hooks.h"
#include "survey/geodesy_book.h"
#include "survey/model_errors.h"
#include "survey/point_replacement.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The same angle seen from the other side: the full turn less itself.
double ReversedAngle(double A)
{
    return IsUndefined(A) ? UndefinedValue : static_cast<double>(2 * Pi - A);
}

// What the forward measurements give a leg, recorded before the stations
// move: with coordinates preferred the station's position and height,
// otherwise the leg's horizontal length, direction and height difference.
struct TRecordedLeg {
    TModelPoint Position;
    double Height;
    double HorzLength;
    double Direction;
    double DH;
};

void SwapNames(TTraversePoint* A, TTraversePoint* B)
{
    const std::string number = A->Number;
    A->SetNumber(B->Number);
    B->SetNumber(number);
    std::swap(A->KindCode, B->KindCode);
    std::swap(A->KindDescription, B->KindDescription);
}

// Turns every reference to A into one to B and the other way round, in
// the book (in the traverse alone when it has no book), and exchanges the
// links of A and B themselves. The two links are held back while the
// references move, so that no intermediate state closes a cycle.
void ExchangeReferences(TFieldTraverse* Traverse, TTraversePoint* A, TTraversePoint* B)
{
    TTraversePoint* linkA = A->GetLinkedPoint();
    TTraversePoint* linkB = B->GetLinkedPoint();
    A->SetLinkedPoint(nullptr);
    B->SetLinkedPoint(nullptr);

    StartReplacePass();
    if (Traverse->Book) {
        Traverse->Book->ReplacePointReferences(A, B);
        Traverse->Book->ReplacePointReferences(B, A);
    } else {
        ReplacePointReferences(Traverse, A, B, false);
        ReplacePointReferences(Traverse, B, A, false);
    }

    auto exchanged = [A, B](TTraversePoint* p) { return p == A ? B : p == B ? A : p; };
    A->SetLinkedPoint(exchanged(linkB));
    B->SetLinkedPoint(exchanged(linkA));
}

// Two stations change places along the traverse while their objects stay:
// each takes the other's instrument height, number, kind, link and the
// references to it.
void ExchangeStations(TFieldTraverse* Traverse, TTraversePoint* A, TTraversePoint* B)
{
    std::swap(A->InstrumentHeight, B->InstrumentHeight);
    SwapNames(A, B);
    ExchangeReferences(Traverse, A, B);
}

// Two special points change places: besides what stations exchange, their
// given heights and positions, from which their measurements are derived
// anew.
void ExchangePoints(TFieldTraverse* Traverse, TTraversePoint* A, TTraversePoint* B)
{
    std::swap(A->InstrumentHeight, B->InstrumentHeight);
    const double height = A->Height;
    A->SetHeight(B->Height);
    B->SetHeight(height);
    const TModelPoint position = A->GetPosition();
    A->SetPosition(B->GetPosition());
    B->SetPosition(position);
    SwapNames(A, B);
    ExchangeReferences(Traverse, A, B);
}

// Gives Station's leg the slope length and vertical angle with which it
// rises to Height over the horizontal length L, and sets that height. The
// rise is the sight's, from the instrument to the vane, as the height's
// back-computation takes it; without those heights the vertical angle
// follows the points' heights (GetCorrectedVertAngle). Slope length and
// angle then agree exactly with both L and Height.
void FitLeg(TTraversePoint* Station, double L, double Height)
{
    TCustomGeoPoint* source = Station->GetSourceStation();
    double rise = Height - source->Height - (Station->GetInstrumentHeight() - Station->VaneHeight);
    if (std::isnan(rise))
        rise = Height - source->GetCalcHeight();
    const double slope = std::isnan(rise) ? L : std::hypot(L, rise);
    Station->Length = slope - Station->Traverse->LengthCorrection;
    Station->SetHeight(Height);
}

// The forward and back values of a leg, which the back-measurement
// inversion exchanges.
void SwapSights(TTraversePoint* ForwardOf, TTraversePoint* BackOf)
{
    std::swap(ForwardOf->Length, BackOf->BackLength);
    std::swap(ForwardOf->VertAngle, BackOf->BackVertAngle);
    std::swap(ForwardOf->VaneHeight, BackOf->BackVaneHeight);
}

// The legs as the forward measurements give them, in list order.
std::vector<TRecordedLeg> RecordLegs(TFieldTraverse* T)
{
    std::vector<TRecordedLeg> legs;
    for (const auto& station : T->Stations) {
        TCustomGeoPoint* source = station->GetSourceStation();
        legs.push_back({station->GetPosition(), station->Height, station->GetHorzLength(),
                        station->GetDirAngle(), source ? station->Height - source->GetCalcHeight() : NaN});
    }
    return legs;
}

// The end points change places with the begin points as the type allows,
// each with what belongs to it. The instrument heights of the first and
// the last set-up change ends too; the end point's is kept in the last
// element of the station list.
void ExchangeEnds(TFieldTraverse* T)
{
    TTraversePoint* last = T->Stations.back().get();
    const double beginInstrument = T->BeginPoint->InstrumentHeight;
    const double endInstrument = last->InstrumentHeight;
    switch (T->GetFieldTraverseType()) {
    case FieldTraverseLocked:
        // The polygon ends on its orientation point: the two begin points
        // change places, and the end points stay linked to them by the type.
        T->AimingBeginPoint->InstrumentHeight = endInstrument;
        ExchangePoints(T, T->BeginPoint.get(), T->AimingBeginPoint.get());
        T->EndPoint->SetLinkedPoint(T->AimingBeginPoint.get());
        T->AimingEndPoint->SetLinkedPoint(T->BeginPoint.get());
        break;
    case FieldTraverseClosed:
        // Returns to its begin point: only the two set-ups there change order.
        T->BeginPoint->InstrumentHeight = endInstrument;
        T->EndPoint->SetLinkedPoint(T->BeginPoint.get());
        T->AimingEndPoint->SetLinkedPoint(T->AimingBeginPoint.get());
        break;
    default: {
        // Orientations given as direction angles belong to their ends (the
        // type without adjoining angles only keeps a provisional one).
        const bool givenDirections =
            T->IsAimingDirAngle && T->GetFieldTraverseType() != FieldTraverseWithoutAdjoining;
        const double beginDirection = T->AimingBeginPoint->DirAngle;
        const double endDirection = T->AimingEndPoint->DirAngle;
        T->EndPoint->InstrumentHeight = endInstrument;
        ExchangePoints(T, T->BeginPoint.get(), T->EndPoint.get());
        ExchangePoints(T, T->AimingBeginPoint.get(), T->AimingEndPoint.get());
        if (givenDirections) {
            T->AimingBeginPoint->DirAngle = endDirection;
            T->AimingEndPoint->DirAngle = beginDirection;
        }
        break;
    }
    }
    T->EndPoint->InstrumentHeight = beginInstrument;
    last->InstrumentHeight = beginInstrument;
}

// The new legs from the forward measurements walked backwards: every
// station object now ends another leg, so what it measured before is
// emptied, together with the back sights, and the new leg is derived from
// what was recorded. A0 is the old angle at the begin point; Vane stands
// on the new end point.
void ApplyForwardMeasurements(TFieldTraverse* T, const std::vector<TRecordedLeg>& Legs,
                              bool PreferCoordinates, double Vane, double A0)
{
    const int n = T->GetStationCount();
    TTraversePoint* last = T->Stations.back().get();
    for (const auto& station : T->Stations) {
        station->Length = NaN;
        station->DirAngle = UndefinedValue;
        station->HorzAngle = UndefinedValue;
        station->VertAngle = UndefinedValue;
        station->BackLength = NaN;
        station->BackVertAngle = UndefinedValue;
        station->BackVaneHeight = NaN;
    }
    last->SetVaneHeight(Vane);

    if (!PreferCoordinates) {
        // Leg k is the recorded leg n - 1 - k walked the other way.
        for (int k = 0; k < n; ++k) {
            TTraversePoint* station = T->Stations[k].get();
            const TRecordedLeg& leg = Legs[n - 1 - k];
            FitLeg(station, leg.HorzLength, station->GetSourceStation()->GetCalcHeight() - leg.DH);
            station->SetDirAngle(IsUndefined(leg.Direction) ? UndefinedValue
                                                            : static_cast<double>(leg.Direction + Pi));
        }
        T->AimingEndPoint->SetHorzAngle(ReversedAngle(A0));
        return;
    }

    // The stations before the last are the recorded ones in reverse order
    // (element k was element n - 2 - k); the last element ends at the new
    // end point, where its link puts it when it has one. In list order, so
    // that every source is in place before the leg from it is derived.
    for (int k = 0; k < n; ++k) {
        TTraversePoint* station = T->Stations[k].get();
        const bool isLast = k == n - 1;
        const TModelPoint position = isLast ? T->EndPoint->GetCalcPosition() : Legs[n - 2 - k].Position;
        const double height = isLast ? T->EndPoint->GetCalcHeight() : Legs[n - 2 - k].Height;
        FitLeg(station, ModelPointDistance(station->GetSourcePosition(), position), height);
        station->SetPosition(position);
    }
    // The angle at the new end from the directions there; without them, the
    // old first angle seen from the other side.
    const double endDirection = T->AimingEndPoint->GetDirAngle();
    if (!IsUndefined(endDirection))
        T->AimingEndPoint->SetHorzAngle(static_cast<double>(Pi - endDirection + last->GetDirAngle()));
    else if (!IsUndefined(A0))
        T->AimingEndPoint->SetHorzAngle(ReversedAngle(A0));
}

// The back sights become the forward ones: element k takes the sights of
// its mirror n - 1 - k with forward and back exchanged, the angles move to
// the station where they were measured, and the stations change places
// (the objects stay, their identities move). A0 is the old angle at the
// begin point.
void ApplyBackMeasurements(TFieldTraverse* T, double A0)
{
    const int n = T->GetStationCount();
    for (int k = 0; k <= n - 1 - k; ++k) {
        TTraversePoint* a = T->Stations[k].get();
        TTraversePoint* b = T->Stations[n - 1 - k].get();
        if (a == b) {
            SwapSights(a, a);
        } else {
            SwapSights(a, b);
            SwapSights(b, a);
        }
    }
    std::swap(T->Stations[0]->HorzAngle, T->AimingEndPoint->HorzAngle);
    for (int j = 1; j < n - j; ++j)
        std::swap(T->Stations[j]->HorzAngle, T->Stations[n - j]->HorzAngle);
    for (int k = 0; k < n - 2 - k; ++k)
        ExchangeStations(T, T->Stations[k].get(), T->Stations[n - 2 - k].get());

    // The angles are seen from the other side now.
    for (const auto& station : T->Stations) {
        station->SetHorzAngle(ReversedAngle(station->GetHorzAngle()));
        station->SetDirAngle(station->GetDirAngle());
        station->SetVertAngle(station->VertAngle);
    }
    T->AimingEndPoint->SetHorzAngle(ReversedAngle(A0));
}

} // namespace

bool TFieldTraverse::Inverse()
{
    if (Stations.empty())
        return false;
    // The reversed traverse starts where this one ends (a polygon or a loop
    // where its end is linked). A traverse laid out from a known begin
    // point cannot start from an end without coordinates: every position
    // and the legs derived from them would be lost, so it is refused
    // before anything is asked or changed.
    if (!IsNanModelPoint(BeginPoint->GetCalcPosition()) && IsNanModelPoint(EndPoint->GetCalcPosition()))
        RaiseInversionFromUnknownEnd(Name);
    TTraversePoint* first = Stations[0].get();

    // The vane on the new last station stands on the begin point: the back
    // sight's vane when one was measured (shown, not editable), otherwise
    // the instrument height there as a proposal.
    double vane = !std::isnan(first->BackVaneHeight) ? -first->BackVaneHeight : first->GetInstrumentHeight();
    bool byBack = false;
    bool preferCoordinates = true;
    if (!SurveyEditorHooks().InverseFieldTraverseDialog(byBack, preferCoordinates, vane))
        return false;

    const double a0 = first->GetHorzAngle();
    const std::vector<TRecordedLeg> legs = byBack ? std::vector<TRecordedLeg>() : RecordLegs(this);
    ExchangeEnds(this);
    if (!byBack)
        std::reverse(Stations.begin(), Stations.end() - 1);
    RelinkSources();
    // The measurements of the special points from their new sources.
    for (TTraversePoint* point :
         {AimingBeginPoint.get(), BeginPoint.get(), AimingEndPoint.get(), EndPoint.get()})
        point->SetPosition(point->GetPosition());

    if (byBack)
        ApplyBackMeasurements(this, a0);
    else
        ApplyForwardMeasurements(this, legs, preferCoordinates, vane, a0);
    return true;
}
