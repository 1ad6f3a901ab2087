// Drops on the traverse list: a traverse dropped on another item moves
// there; station rows and surveys dragged from the pages are copied or moved
// onto the traverse dropped on.

#include "editor/window/geodesy_book_form.h"

#include "controls/grids/rich_grid.h"
#include "editor/additional_points/point_selectors.h"
#include "editor/window/scope_exit.h"
#include "editor/pages/station_editing.h"
#include "foundation/geometry/angles.h"
#include "foundation/geometry/point_operations.h"
#include "foundation/numbers/values.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/list_view.h"
#include "platform/files/memory_stream.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_references.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

bool HasPosition(const TCustomGeoPoint& Point) { return !std::isnan(Point.Position.X) || !std::isnan(Point.Position.Y); }

// Whether the element holds any sight of its leg or the angle towards it.
bool HasLeg(const TTraversePoint& Leg)
{
    return !std::isnan(Leg.Length) || !std::isnan(Leg.BackLength) || !std::isnan(Leg.VaneHeight) ||
           !std::isnan(Leg.BackVaneHeight) || !IsUndefined(Leg.HorzAngle) || !IsUndefined(Leg.VertAngle) ||
           !IsUndefined(Leg.BackVertAngle);
}

// Whether Target, after the copies, closes on the last copied station: an
// end point without coordinates of its own and without a link to take them
// from, and a leg into it still unmeasured. A polygon and a loop end on
// their own begin points by their links; a hanging traverse has no end
// point (its grid and plan show no leg into it), so there every copy stays
// a station, as it does where the station's leg would overwrite a measured
// one.
bool ClosesOnLastCopy(const TFieldTraverse& Target)
{
    const TTraversePoint& end = *Target.EndPoint;
    return Target.GetStationCount() > 1 && Target.GetFieldTraverseType() != FieldTraverseHanging &&
           !end.GetLinkedPoint() && !HasPosition(end) && !HasLeg(*Target.Stations.back());
}

// Target's last station becomes its end point. The end point takes the
// station's place and height in Target (where Target cannot lay the station
// out, the coordinates Arrived it came with) and its name; the leg into the
// end point takes the station's leg, the angle towards it and the set-up on
// it, so every measurement stays and the closure is the one they give; the
// references to the station go to the end point and the station goes.
void CloseOnLastStation(TFieldTraverse& Target, const TModelPoint& Arrived)
{
    TTraversePoint* end = Target.EndPoint.get();
    TTraversePoint* leg = Target.Stations.back().get();
    TTraversePoint* station = Target.GetStation(Target.GetStationCount() - 2);
    end->SetPosition(IsNanModelPoint(station->Position) ? Arrived : station->Position);
    end->SetHeight(station->Height);
    end->SetNumber(station->GetDisplayName());
    leg->SetSourceStation(station->GetSourceStation());
    leg->Length = station->Length;
    leg->VertAngle = station->VertAngle;
    leg->VaneHeight = station->VaneHeight;
    leg->BackLength = station->BackLength;
    leg->BackVertAngle = station->BackVertAngle;
    leg->BackVaneHeight = station->BackVaneHeight;
    leg->HorzAngle = station->HorzAngle;
    leg->DirAngle = station->DirAngle;
    leg->Position = station->Position;
    leg->Height = station->Height;
    // The set-up on the end point is kept in the leg into it.
    leg->InstrumentHeight = station->InstrumentHeight;
    end->InstrumentHeight = station->InstrumentHeight;
    Target.ReplacePointReferences(station, end);
    Target.Stations.erase(Target.Stations.end() - 2);
}

// Where Copy's measuring counts vertical angles from the other origin than
// Original's (zenith or horizon), Copy's forward and back vertical angles
// become those that give it the elevations Original's gave, so that it keeps
// the place and height its measurements gave. Undefined angles stay as they
// are; between measurings of one convention the angles stay as streamed.
void KeepElevations(const TCustomSurveyPoint& Original, TCustomSurveyPoint& Copy)
{
    if (Original.VertAnglesAreFromZenith() == Copy.VertAnglesAreFromZenith())
        return;
    const auto converted = [&](double Stored) {
        return IsUndefined(Stored) ? Stored : Copy.StoredVertAngle(Original.ElevationOf(Stored));
    };
    Copy.VertAngle = converted(Original.VertAngle);
    const auto* back = dynamic_cast<const TTraversePoint*>(&Original);
    if (auto* backCopy = dynamic_cast<TTraversePoint*>(&Copy); back && backCopy)
        backCopy->BackVertAngle = converted(back->BackVertAngle);
}

// Where Copy's traverse reads horizontal angles in the other sense than
// Original's (left against right), Copy's angle becomes the one that turns
// its leg as Original's turned: the same right angle, 360 degrees less the
// reading, each traverse's correction taken into account. Undefined angles
// stay as they are; between traverses of one sense the angle stays as
// streamed.
void KeepTurn(const TTraversePoint& Original, TTraversePoint& Copy)
{
    if (!Original.Traverse || !Copy.Traverse || Original.Traverse->AnglesAreLeft == Copy.Traverse->AnglesAreLeft ||
        IsUndefined(Original.HorzAngle))
        return;
    const long double corrected = static_cast<long double>(Original.HorzAngle) + Original.Traverse->GetHorzAngleCorrection();
    Copy.HorzAngle = static_cast<double>(NormalizeAngle(2 * Pi - corrected) - Copy.Traverse->GetHorzAngleCorrection());
}

// Copy keeps the geometry of Original's measurements in its own traverse:
// the elevations of its vertical angles and the turn of its horizontal one.
void KeepGeometry(const TTraversePoint& Original, TTraversePoint& Copy)
{
    KeepElevations(Original, Copy);
    KeepTurn(Original, Copy);
}

// A streamed copy of Source appended to Target's surveys, standing and aiming
// where Source does until its caller puts it on its new points, so that it
// keeps the instrument height it was measured with and follows its new
// standing point's only where it followed its old one's. Its points take
// new identifiers of the book and keep the elevations of their vertical
// angles.
TSurvey* CopySurvey(const TSurvey& Source, TFieldTraverse& Target)
{
    TMemoryStream stream;
    Source.SaveToStream(stream);
    stream.SetPosition(0);
    auto copy = std::make_unique<TSurvey>(Target.Book, &Target);
    copy->LoadFromStream(stream, false);
    copy->ResolveStoredLinks([&Source](int32_t Id) -> TCustomGeoPoint* {
        for (TCustomGeoPoint* point : {Source.GetFromStation(), Source.AimingStation})
            if (point && point->Id == Id)
                return point;
        return nullptr;
    });
    for (int i = 0; i < copy->GetSurveyPointCount(); ++i) {
        TSurveyPoint* point = copy->GetSurveyPoint(i);
        point->Id = Target.Book->NextId();
        KeepElevations(*Source.GetSurveyPoint(i), *point);
    }
    Target.Surveys.push_back(std::move(copy));
    return Target.Surveys.back().get();
}

// Removes the references to every point of Survey, then Survey from its
// traverse's list. No empty slot is left behind even for a moment: the
// removal of the next survey's references walks every survey of the book.
void RemoveSurvey(TSurvey* Survey)
{
    TFieldTraverse& traverse = *Survey->Traverse;
    for (int i = 0; i < Survey->GetSurveyPointCount(); ++i)
        RemovePointReferences(Survey->GetSurveyPoint(i), traverse.Book);
    std::erase_if(traverse.Surveys, [Survey](const std::unique_ptr<TSurvey>& s) { return s.get() == Survey; });
}

// Takes the surveys Goes picks out of a traverse's list while it lives and
// puts them back in their places afterwards.
class TSurveysAside {
public:
    TSurveysAside(TFieldTraverse& Traverse, const std::function<bool(const TSurvey&)>& Goes) : Traverse(Traverse)
    {
        All.swap(Traverse.Surveys);
        for (auto& survey : All)
            if (!Goes(*survey))
                Traverse.Surveys.push_back(std::move(survey));
    }
    ~TSurveysAside()
    {
        size_t next = 0;
        for (auto& slot : All)
            if (!slot)
                slot = std::move(Traverse.Surveys[next++]);
        Traverse.Surveys.swap(All);
    }
    TSurveysAside(const TSurveysAside&) = delete;
    TSurveysAside& operator=(const TSurveysAside&) = delete;

private:
    TFieldTraverse& Traverse;
    std::vector<std::unique_ptr<TSurvey>> All;
};

// A new station of Target inserted before its last element, measured from
// the station before it (the begin point when there is none).
TTraversePoint* InsertStation(TFieldTraverse& Target)
{
    const int n = Target.GetStationCount();
    TTraversePoint* from = n == 1 ? Target.BeginPoint.get() : Target.GetStation(n - 2);
    auto fresh = std::make_unique<TTraversePoint>(from, Target.Book, prStation, &Target);
    return Target.Stations.insert(Target.Stations.end() - 1, std::move(fresh))->get();
}

// The leg a row pair shows beside its standing point: the angle taken there
// and the sight from there, both kept by the leg's end, the next element.
// The end point's pair has none.
TTraversePoint* LegOfLine(const TFieldTraverse& Traverse, int Line)
{
    return Line < Traverse.GetStationCount() ? Traverse.GetStation(Line) : nullptr;
}

// Station, a copy in its new traverse, takes Leg's angle and sight as the
// measurements into it (none without Leg: that leg was never measured). Its
// height is that of its new standing point plus the rise Leg had (the
// recalculation derives it again from the vertical angle where the set-up
// heights are known). Its direction stays only where SameFrame tells that
// both traverses lie in one frame (Station's begin point came from Leg's
// traverse); otherwise Station's traverse lays it out from its own points
// or leaves it unknown.
void MeasureLegInto(TTraversePoint& Station, TTraversePoint* Leg, bool SameFrame)
{
    Station.HorzAngle = Leg ? Leg->HorzAngle : UndefinedValue;
    Station.Length = Leg ? Leg->Length : NaN;
    Station.VertAngle = Leg ? Leg->VertAngle : UndefinedValue;
    Station.VaneHeight = Leg ? Leg->VaneHeight : NaN;
    Station.BackLength = Leg ? Leg->BackLength : NaN;
    Station.BackVertAngle = Leg ? Leg->BackVertAngle : UndefinedValue;
    Station.BackVaneHeight = Leg ? Leg->BackVaneHeight : NaN;
    Station.DirAngle = Leg && SameFrame ? Leg->DirAngle : UndefinedValue;
    if (Leg)
        KeepGeometry(*Leg, Station);
    const double rise = Leg ? Leg->GetDH() : NaN;
    Station.Height = Station.GetSourceStation()->GetCalcHeight() + rise;
}

// Point, the standing point of a row pair that moved away, keeps only its
// place as the end of the leg into it: no name, set-up or code.
void ForgetStanding(TTraversePoint& Point)
{
    Point.SetNumber("");
    Point.InstrumentHeight = NaN;
    Point.KindCode = -1;
    Point.KindDescription.clear();
}

// The first point of Traverse (begin point, stations, end point) whose
// adjusted position is known and lies within 0.01 of Point's; nullptr when
// none does or Point has no adjusted position.
TCustomGeoPoint* MatchingStation(TFieldTraverse& Traverse, TCustomGeoPoint* Point)
{
    if (!Point)
        return nullptr;
    const double x = Point->GetCorrectedX();
    const double y = Point->GetCorrectedY();
    if (IsUndefined(x) || IsUndefined(y))
        return nullptr;
    std::vector<TTraversePoint*> candidates{Traverse.BeginPoint.get()};
    for (const auto& station : Traverse.Stations)
        candidates.push_back(station.get());
    candidates.push_back(Traverse.EndPoint.get());
    for (TTraversePoint* p : candidates) {
        const double px = p->GetCorrectedX();
        const double py = p->GetCorrectedY();
        if (!IsUndefined(px) && !IsUndefined(py) && std::hypot(px - x, py - y) <= 0.01)
            return p;
    }
    return nullptr;
}

} // namespace

void TGeodesyBookForm::FieldTraverseListDragOver(TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept)
{
    const int index = FieldTraverseList->ItemAtPos({X, Y}, true);
    const bool other = index >= 0 && index != FieldTraverseList->ItemIndex();
    if (Source == PointsRichGrid || Source == SurveysListView) {
        Accept = other;
        if (Accept)
            ShowDropCursor(Source);
    } else {
        Accept = Source == FieldTraverseList && other;
    }
}

void TGeodesyBookForm::FieldTraverseListDragDrop(TObject*, TObject* Source, int X, int Y)
{
    const int index = FieldTraverseList->ItemAtPos({X, Y}, true);
    if (Source == FieldTraverseList) {
        if (index >= 0)
            MoveFieldTraverse(index);
        return;
    }
    const int mode = ChooseDropMode(FieldTraverseList, X, Y);
    if (mode == DropCancel || index < 0)
        return;
    TFieldTraverse* target = GeodesyBook->GetFieldTraverse(index);
    if (Source == PointsRichGrid)
        DropStations(*target, mode == DropMove);
    else if (Source == SurveysListView)
        DropSurveys(*target, mode == DropMove);
    else
        return;
    SetModified(true);
}

void TGeodesyBookForm::DropStations(TFieldTraverse& Target, bool Move)
{
    TFieldTraverse* source = GetActiveFieldTraverse();
    if (!source || SelectedStationRows.empty())
        return;
    const int count = source->GetStationCount();
    // The lines travel in their order in the grid, whatever order they were
    // chosen in.
    std::vector<int> lines = SelectedStationRows;
    std::erase_if(lines, [count](int Line) { return Line < 0 || Line > count; });
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    std::vector<TTraversePoint*> points;
    for (int line : lines)
        points.push_back(line == 0 ? source->BeginPoint.get()
                         : line < count ? source->GetStation(line - 1)
                                        : source->EndPoint.get());
    // A move takes from the source what it copies: the begin point's line
    // copies the begin point, which stays where it is with every leg that
    // starts from it; every other line's standing point goes and its leg is
    // left unmeasured. A standing point goes with its row pairs, unless a
    // measured leg into it stays behind: it then stays as the unnamed end of
    // that leg, so that a move loses no measurement.
    std::vector<int> taken;
    std::vector<TTraversePoint*> unnamed;
    std::vector<TTraversePoint*> movedLegs;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = lines[i];
        if (line == 0)
            continue;
        if (TTraversePoint* leg = LegOfLine(*source, line))
            movedLegs.push_back(leg);
        const bool legInMoves = line > 1 && i > 0 && lines[i - 1] == line - 1;
        if (!legInMoves && HasLeg(*LegOfLine(*source, line - 1)))
            unnamed.push_back(points[i]);
        else
            taken.push_back(line);
    }
    // Every question of a move comes before the first copy, so that a
    // Cancel leaves the book as it was: the rows the deletion will take
    // and the points of the surveys that go with the stations. The answers
    // then hold for the rest of the move.
    const TOnExit answered([this] { ReferencesYesToAll = false; });
    if (Move) {
        const auto goes = [&points](const TSurvey& Survey) {
            return std::find(points.begin(), points.end(), Survey.GetFromStation()) != points.end();
        };
        ReferencesYesToAll = false;
        for (const auto& survey : source->Surveys)
            if (goes(*survey))
                for (int i = 0; i < survey->GetSurveyPointCount(); ++i)
                    ConfirmPointReferencesRemoval(survey->GetSurveyPoint(i), GeodesyBook.get(), source->Name);
        {
            // Those surveys' own references to the stations go with them.
            const TSurveysAside aside(*source, goes);
            ConfirmSelectedStationsDeletion(*source, taken);
        }
        ReferencesYesToAll = true;
    }

    TTraversePoint* last = nullptr;
    const TTraversePoint* lastFrom = nullptr;  // the source point last stands for
    bool beginFilled = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = lines[i];
        last = CopyStationToTraverse(points[i], Target, Move);
        lastFrom = points[i];
        beginFilled = beginFilled || last == Target.BeginPoint.get();
        if (last->Role == prStation)
            MeasureLegInto(*last, i > 0 && lines[i - 1] == line - 1 ? LegOfLine(*source, line - 1) : nullptr,
                           beginFilled);
        // A leg whose end stays behind ends on a new station of its own.
        TTraversePoint* leg = LegOfLine(*source, line);
        if (leg && HasLeg(*leg) && (i + 1 == lines.size() || lines[i + 1] != line + 1)) {
            last = InsertStation(Target);
            lastFrom = leg;
            last->Id = GeodesyBook->NextId();
            MeasureLegInto(*last, leg, beginFilled);
        }
    }
    if (!last)
        return;
    const bool closes = ClosesOnLastCopy(Target);
    // The place the last copy stands for means something in Target only
    // where Target's begin point came from the same traverse.
    const TModelPoint arrived = beginFilled ? lastFrom->Position : TModelPoint{NaN, NaN};
    Target.Stations.back()->SetSourceStation(last);
    // The copies still hold the places of their old traverse: they are laid
    // out from the target's begin point before any place or direction of
    // theirs is read.
    Target.Recalculate(Target.BeginPoint.get());
    TTraversePoint* aimingEnd = Target.AimingEndPoint.get();
    const double endDirection = aimingEnd->GetDirAngle();
    const double lastDirection = last->GetDirAngle();
    if (!IsUndefined(endDirection) && !IsUndefined(lastDirection))
        aimingEnd->SetHorzAngle(static_cast<double>(lastDirection + Pi - endDirection));
    if (closes)
        CloseOnLastStation(Target, arrived);
    Target.Recalculate(Target.BeginPoint.get());
    if (Move) {
        for (TTraversePoint* leg : movedLegs)
            MeasureLegInto(*leg, nullptr, false);
        for (TTraversePoint* point : unnamed)
            ForgetStanding(*point);
        DeleteSelectedTraverseStations(*source, taken);
        StationsDeleted(*source);
    }
    FieldTraverseList->SetItemIndex(GeodesyBook->IndexOfFieldTraverse(&Target));
    UpdateStationGrids(&Target, true);
    DataChanged();
    SelectedStationRows.clear();
}

TTraversePoint* TGeodesyBookForm::CopyStationToTraverse(TTraversePoint* Point, TFieldTraverse& Target, bool Move)
{
    const bool intoBegin = Target.GetStationCount() == 1 && !HasPosition(*Target.BeginPoint);
    TTraversePoint* receiver = intoBegin ? Target.BeginPoint.get() : InsertStation(Target);
    TMemoryStream stream;
    Point->SaveToStream(stream);
    stream.SetPosition(0);
    // The record carries the copied point's role, which the receiver keeps
    // its own of.
    const TPointRole role = receiver->Role;
    receiver->LoadFromStream(stream);
    receiver->Role = role;
    receiver->LinkedPointId = NoPointId;
    receiver->SetLinkedPoint(nullptr);
    receiver->Id = GeodesyBook->NextId();
    KeepGeometry(*Point, *receiver);

    // The surveys are listed first: a move takes each out of the list.
    std::vector<TSurvey*> standing;
    for (const auto& survey : Point->Traverse->Surveys)
        if (survey->GetFromStation() == Point)
            standing.push_back(survey.get());
    for (TSurvey* survey : standing) {
        TSurvey* copy = CopySurvey(*survey, Target);
        copy->SetFromStation(receiver);
        TCustomGeoPoint* matched = MatchingStation(Target, survey->AimingStation);
        copy->AimingStation = matched ? matched : survey->AimingStation;
        if (Move)
            RemoveSurvey(survey);
    }
    return receiver;
}

void TGeodesyBookForm::DropSurveys(TFieldTraverse& Target, bool Move)
{
    TFieldTraverse* source = GetActiveFieldTraverse();
    if (!source)
        return;
    std::vector<TSurvey*> chosen;
    TListItems& items = SurveysListView->Items();
    for (int i = 0; i < items.Count() && i < source->GetSurveyCount(); ++i)
        if (items.Item(i)->Selected())
            chosen.push_back(source->GetSurvey(i));
    // Every question comes before the first copy, so that a Cancel leaves
    // the book as it was; the answers then hold for the rest of the drop.
    const TOnExit answered([this] { ReferencesYesToAll = false; });
    ReferencesYesToAll = false;
    if (Move)
        for (TSurvey* survey : chosen)
            for (int i = 0; i < survey->GetSurveyPointCount(); ++i)
                ConfirmPointReferencesRemoval(survey->GetSurveyPoint(i), GeodesyBook.get(), source->Name);
    // A copy stands and aims where the source survey does wherever the
    // book lets a survey of the target refer: on points of the target or of
    // the traverses above it. A station below stands where the point it is
    // linked to stands; the copy refers to that point when the book lets
    // it. Otherwise the copy loses the reference, after the question the
    // deletion of the point would ask.
    const int targetIndex = GeodesyBook->IndexOfFieldTraverse(&Target);
    const auto allowed = [this, targetIndex](const TCustomGeoPoint* Point) {
        const TFieldTraverse* traverse = TraverseOfPoint(Point);
        return !traverse || GeodesyBook->IndexOfFieldTraverse(traverse) <= targetIndex;
    };
    const auto reachable = [&allowed](TCustomGeoPoint* Point) -> TCustomGeoPoint* {
        std::vector<const TCustomGeoPoint*> seen;
        for (TCustomGeoPoint* p = Point; p && std::find(seen.begin(), seen.end(), p) == seen.end();) {
            if (allowed(p))
                return p;
            seen.push_back(p);
            auto* station = dynamic_cast<TTraversePoint*>(p);
            p = station ? station->GetLinkedPoint() : nullptr;
        }
        return nullptr;
    };
    struct TStanding {
        TCustomGeoPoint* From;
        TCustomGeoPoint* Aiming;
    };
    std::vector<TStanding> standings;
    for (TSurvey* survey : chosen) {
        const TStanding standing{reachable(survey->GetFromStation()), reachable(survey->AimingStation)};
        for (TCustomGeoPoint* lost : {standing.From ? nullptr : survey->GetFromStation(),
                                      standing.Aiming ? nullptr : survey->AimingStation})
            if (lost)
                ConfirmSurveyReferenceRemoval(lost, TraverseOfPoint(lost)->Name, *survey, Target.Name);
        standings.push_back(standing);
    }

    std::vector<TSurvey*> copies;
    for (size_t i = 0; i < chosen.size(); ++i) {
        TSurvey* copy = CopySurvey(*chosen[i], Target);
        copy->SetFromStation(standings[i].From);
        copy->AimingStation = standings[i].Aiming;
        copies.push_back(copy);
        if (Move)
            RemoveSurvey(chosen[i]);
    }
    // The copies are placed from where they now stand, with the vertical
    // angles as the target reads them; without a standing point only the
    // points given by their coordinates keep a place. A copy computed from
    // coordinates only keeps its points and measures them from its new
    // standing point.
    for (TSurvey* copy : copies)
        copy->Recalculate();
    FillSurveysList();
    DataChanged();
}
