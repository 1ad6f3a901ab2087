// Adding stations, observations and known points: GetStation decides
// whether a station record names a station that exists, continues a
// traverse from the observation of a foresight, starts a side traverse or is
// the begin point of a fresh traverse, and opens a picket survey at each
// occupied station.

#include "plugin-import/book_access.h"
#include "plugin-import/survey_imports.h"

#include "platform/text/wide_string.h"

namespace {

// Stations[StationCount - 1]; nil for a traverse without stations.
ComPtr<IFieldTraversePoint> LastStationOf(IFieldTraverse* Traverse)
{
    const int count = StationCountOf(Traverse);
    return count > 0 ? StationOf(Traverse, count - 1) : nullptr;
}

// Point is called Name and, when SourceName is given and Point has a source
// station, that station is called SourceName. The names are compared as the
// book holds them (UTF-16), so a search converts only its own two names.
bool Matches(ICustomSurveyPoint* Point, const WideString& Name, const WideString& SourceName)
{
    if (OleGet(Point, &IGeoPoint::Get_Number) != Name)
        return false;
    if (SourceName.empty())
        return true;
    const ComPtr<IGeoPoint> source = OleGet(Point, &ICustomSurveyPoint::Get_SourceStation);
    return !source || OleGet(source, &IGeoPoint::Get_Number) == SourceName;
}

// Traverse is a closed polygon ("Замкнутый") whose last station is called
// SourceName: its begin point is oriented on that last vertex, so a set-up
// on the begin point that sights SourceName sights its own backsight.
bool SightsLastVertex(IFieldTraverse* Traverse, const std::string& SourceName)
{
    if (SourceName.empty() || OleGet(Traverse, &IFieldTraverse::Get_FieldTraverseType) != FieldTraverseLocked)
        return false;
    const ComPtr<IFieldTraversePoint> last = LastStationOf(Traverse);
    return last && NumberOf(last.Get()) == SourceName;
}

// The new station measured from Survey's station takes over the survey's
// instrument height for its source, when that source is the survey's
// station by name.
void PassInstrumentHeight(ISurvey* Survey, IFieldTraversePoint* Station)
{
    const ComPtr<IGeoPoint> source = OleGet(Station, &ICustomSurveyPoint::Get_SourceStation);
    const ComPtr<IFieldTraversePoint> sourceStation = source.As<IFieldTraversePoint>();
    if (!sourceStation)
        return;
    const ComPtr<IGeoPoint> from = OleGet(Survey, &ISurvey::Get_FromStation);
    if (from && NumberOf(from.Get()) == NumberOf(source.Get()))
        OleCall(sourceStation, &IFieldTraversePoint::Set_InstrumentHeight,
                OleGet(Survey, &ISurvey::Get_InstrumentHeight));
}

// Station takes the observation Foresight made of it: length, angles and
// target height.
void TakeObservation(ICustomSurveyPoint* Foresight, IFieldTraversePoint* Station)
{
    OleCall(Station, &ICustomSurveyPoint::Set_Length, OleGet(Foresight, &ICustomSurveyPoint::Get_Length));
    OleCall(Station, &ICustomSurveyPoint::Set_HorzAngle,
            OleGet(Foresight, &ICustomSurveyPoint::Get_HorzAngle).Get());
    OleCall(Station, &ICustomSurveyPoint::Set_VertAngle,
            OleGet(Foresight, &ICustomSurveyPoint::Get_VertAngle).Get());
    OleCall(Station, &ICustomSurveyPoint::Set_VaneHeight, OleGet(Foresight, &ICustomSurveyPoint::Get_VaneHeight));
}

// A new traverse's begin aiming point one unit north of the origin.
void AimNorth(IFieldTraverse* Traverse)
{
    SetXY(OleGet(Traverse, &IFieldTraverse::Get_AimingBeginPoint).Get(), 1.0, 0.0);
}

// A new traverse's begin point at the origin, height 0.
void BeginAtOrigin(IFieldTraverse* Traverse)
{
    const ComPtr<IFieldTraversePoint> begin = OleGet(Traverse, &IFieldTraverse::Get_BeginPoint);
    SetXY(begin.Get(), 0.0, 0.0);
    OleCall(begin, &IGeoPoint::Set_Height, 0.0);
}

} // namespace

ComPtr<IFieldTraversePoint> TSurveyImports::GetStation(const std::string& Name, const std::string& SourceName,
                                                       bool StartSurvey)
{
    // A station record for the begin point, when the last station has just
    // observed it, occupies the end of a loop: the new station that
    // observation reaches, not the begin point.
    bool closesLoop = false;
    if (StartSurvey && CurrentSurvey) {
        const ComPtr<IFieldTraversePoint> from =
            OleGet(CurrentSurvey, &ISurvey::Get_FromStation).As<IFieldTraversePoint>();
        closesLoop = ClosesLoopFrom(CurrentTraverse.Get(), from.Get(), Name) &&
                     SurveyPointNamed(CurrentSurvey.Get(), Name);
    }
    IFieldTraverse* traverse = CurrentTraverse.Get();
    const ComPtr<IFieldTraversePoint> found = closesLoop ? nullptr : FindExistingStation(Name, SourceName);
    return TakeOrMakeStation(Name, SourceName, StartSurvey, found, traverse);
}

ComPtr<IFieldTraversePoint> TSurveyImports::GetForesightStation(const std::string& Name, IFieldTraversePoint* From)
{
    const ComPtr<IFieldTraverse> traverse = CurrentTraverse;
    if (ClosesLoopFrom(traverse.Get(), From, Name))
        return TakeOrMakeStation(Name, "", false, nullptr, traverse.Get());
    const ComPtr<IFieldTraversePoint> found = FindExistingStation(Name, "");
    if (found && From && !SamePoint(OleGet(found, &ICustomSurveyPoint::Get_SourceStation).Get(), From)) {
        CurrentTraverse = traverse;
        return nullptr;
    }
    return TakeOrMakeStation(Name, "", false, found, traverse.Get());
}

bool TSurveyImports::ClosesLoopFrom(IFieldTraverse* Traverse, IFieldTraversePoint* From, const std::string& Name)
{
    if (!From || !Traverse)
        return false;
    const ComPtr<IFieldTraversePoint> last = LastStationOf(Traverse);
    if (!last || !SamePoint(last.Get(), From) || NumberOf(last.Get()) == Name ||
        NumberOf(OleGet(Traverse, &IFieldTraverse::Get_BeginPoint).Get()) != Name)
        return false;
    // A closed polygon ("Замкнутый") ends on its last vertex, the point its
    // begin point is oriented on: the sight from there back to the begin
    // point closes its angles, and no leg.
    if (OleGet(Traverse, &IFieldTraverse::Get_FieldTraverseType) == FieldTraverseLocked)
        return false;
    // From a station measured from the begin point, the begin point is the
    // backsight: a sight back along the leg closes nothing.
    const ComPtr<IGeoPoint> source = OleGet(last, &ICustomSurveyPoint::Get_SourceStation);
    return !source || NumberOf(source.Get()) != Name;
}

void TSurveyImports::AddClosingStation(IFieldTraverse* Traverse)
{
    const ComPtr<IFieldTraversePoint> last = LastStationOf(Traverse);
    const std::string begin = NumberOf(OleGet(Traverse, &IFieldTraverse::Get_BeginPoint).Get());
    if (!ClosesLoopFrom(Traverse, last.Get(), begin))
        return;
    const TSight sight = LastSightFrom(Traverse, last.Get(), begin);
    if (!sight.Point)
        return;
    const ComPtr<IFieldTraversePoint> station = OleGet(Traverse, &IFieldTraverse::AddStation);
    TakeObservation(sight.Point.Get(), station.Get());
    SetNumber(station.Get(), begin);
    PassInstrumentHeight(sight.Survey.Get(), station.Get());
}

ComPtr<IFieldTraversePoint> TSurveyImports::TakeOrMakeStation(const std::string& Name, const std::string& SourceName,
                                                              bool StartSurvey,
                                                              const ComPtr<IFieldTraversePoint>& Found,
                                                              IFieldTraverse* TraverseBefore)
{
    ComPtr<IFieldTraversePoint> station = Found;
    StationFoundInPlace = false;
    try {
        if (station) {
            // The station found already carries Name: the search compares
            // names exactly.
            if (StartSurvey)
                StartSurveyAt(station.Get());
            StationFoundInPlace = !StartSurvey && CurrentTraverse.Get() == TraverseBefore;
        } else {
            MakeStation(Name, SourceName, station);
        }
    } catch (...) {
        ChooseSurveyOf(station.Get(), Name);
        throw;
    }
    ChooseSurveyOf(station.Get(), Name);
    return station;
}

// The first station of Traverse, from the last back, that matches; only the
// stations of that name need a look.
ComPtr<IFieldTraversePoint> TSurveyImports::MatchingStation(IFieldTraverse* Traverse, const WideString& Name,
                                                            const WideString& SourceName)
{
    // Most records name the station last added: that one is looked at
    // before the index is asked.
    const int count = StationCountOf(Traverse);
    if (count == 0)
        return nullptr;
    if (ComPtr<IFieldTraversePoint> last = StationOf(Traverse, count - 1); Matches(last.Get(), Name, SourceName))
        return last;
    const std::vector<int> named = StationIndex.Positions(Traverse, Name);
    for (auto i = named.rbegin(); i != named.rend(); ++i)
        if (*i < count - 1)
            if (ComPtr<IFieldTraversePoint> station = StationOf(Traverse, *i); Matches(station.Get(), Name, SourceName))
                return station;
    return nullptr;
}

void TSurveyImports::KeepStation(const ComPtr<IFieldTraversePoint>& Station)
{
    if (Station)
        KeptStations.try_emplace(Station.Get(), Station);
}

ComPtr<IFieldTraversePoint> TSurveyImports::FindExistingStation(const std::string& Name,
                                                                const std::string& SourceName)
{
    const WideString name = Utf8ToWide(Name);
    const WideString sourceName = Utf8ToWide(SourceName);
    if (CurrentTraverse) {
        // The stations before the begin point: a loop's closing station
        // bears the begin point's name, and the set-up on it and the
        // observations from there are its own.
        if (ComPtr<IFieldTraversePoint> station = MatchingStation(CurrentTraverse.Get(), name, sourceName))
            return station;
        ComPtr<IFieldTraversePoint> begin = OleGet(CurrentTraverse, &IFieldTraverse::Get_BeginPoint);
        KeepStation(begin);
        if (Matches(begin.Get(), name, sourceName) ||
            (SightsLastVertex(CurrentTraverse.Get(), SourceName) && Matches(begin.Get(), name, WideString())))
            return begin;
    }
    const std::vector<ComPtr<IFieldTraverse>> traverses = ImportedTraverses();
    for (auto t = traverses.rbegin(); t != traverses.rend(); ++t) {
        // The current traverse was searched just now.
        if (CurrentTraverse && SameMeasuring(t->Get(), CurrentTraverse.Get()))
            continue;
        if (ComPtr<IFieldTraversePoint> station = MatchingStation(t->Get(), name, sourceName)) {
            CurrentTraverse = *t;
            return station;
        }
    }
    return nullptr;
}

void TSurveyImports::MakeStation(const std::string& Name, const std::string& SourceName,
                                 ComPtr<IFieldTraversePoint>& Station)
{
    // A fresh traverse: the record names its begin point, and a known back
    // sight becomes its begin aiming point.
    if (SurveyCountOf(CurrentTraverse.Get()) == 0) {
        Station = OleGet(CurrentTraverse, &IFieldTraverse::Get_BeginPoint);
        if (const TKnownPoint known = FindKnownPoint(SourceName); !SourceName.empty() && known.Name == SourceName) {
            const ComPtr<ILinkedGeoPoint> aiming = OleGet(CurrentTraverse, &IFieldTraverse::Get_AimingBeginPoint);
            SetXY(aiming.Get(), known.X, known.Y);
            OleCall(aiming, &IGeoPoint::Set_Height, known.Z);
            SetNumber(aiming.Get(), SourceName);
            AimingBeginKnown = true;
        }
    }
    try {
        if (!Name.empty() && !ContinueFromForesight(Name, SourceName, Station))
            PlaceAtKnownPoint(Name, Station);
    } catch (...) {
        NameNewStation(Name, Station);
        throw;
    }
    NameNewStation(Name, Station);
}

bool TSurveyImports::ContinueFromForesight(const std::string& Name, const std::string& SourceName,
                                           ComPtr<IFieldTraversePoint>& Station)
{
    const std::vector<ComPtr<IFieldTraverse>> traverses = ImportedTraverses();
    for (auto t = traverses.rbegin(); t != traverses.rend(); ++t) {
        const ComPtr<IFieldTraverse>& traverse = *t;
        for (int s = SurveyCountOf(traverse.Get()) - 1; s >= 0; --s) {
            const ComPtr<ISurvey> survey = SurveyOf(traverse.Get(), s);
            const int count = OleGet(survey, &ISurvey::Get_SurveyPointCount);
            for (int p = 0; p < count; ++p) {
                const ComPtr<ISurveyPoint> foresight = OleGet(survey, &ISurvey::Get_SurveyPoints, p);
                if (NumberOf(foresight.Get()) != Name)
                    continue;
                // The observation continues its traverse when it was made from
                // the traverse's last station, which then is the source the
                // record names, and the name is a station of the main traverse.
                const ComPtr<IFieldTraversePoint> last = LastStationOf(traverse.Get());
                const bool continues =
                    !last || (SamePoint(OleGet(survey, &ISurvey::Get_FromStation).Get(), last.Get()) &&
                              (SourceName.empty() || SourceName == NumberOf(last.Get())) &&
                              IsMainStationOf(traverse.Get(), Name));
                CurrentTraverse = continues ? traverse : SideTraverseFor(survey.Get(), foresight.Get());
                Station = OleGet(CurrentTraverse, &IFieldTraverse::AddStation);
                TakeObservation(foresight.Get(), Station.Get());
                if (!continues) {
                    OleCall(Station, &IGeoPoint::Set_Position, OleGet(foresight, &IGeoPoint::Get_Position).Get());
                    OleCall(Station, &IGeoPoint::Set_Height, OleGet(foresight, &IGeoPoint::Get_Height));
                }
                PassInstrumentHeight(survey.Get(), Station.Get());
                return true;
            }
        }
    }
    return false;
}

ComPtr<IFieldTraverse> TSurveyImports::SideTraverseFor(ISurvey* Survey, ICustomSurveyPoint* Foresight)
{
    const ComPtr<IGeoPoint> from = OleGet(Survey, &ISurvey::Get_FromStation);
    const std::string name = NumberOf(Foresight);
    const std::vector<ComPtr<IFieldTraverse>> traverses = ImportedTraverses();
    for (auto t = traverses.rbegin(); t != traverses.rend(); ++t)
        if (const ComPtr<IFieldTraversePoint> last = LastStationOf(t->Get());
            SamePoint(last.Get(), from.Get()) && IsMainStationOf(t->Get(), name))
            return *t;

    const ComPtr<IFieldTraverse> side = HangingTraverseAt(from.Get(), OleGet(Survey, &ISurvey::Get_InstrumentHeight));
    // A survey without aiming station leaves the begin aiming point unlinked.
    if (const ComPtr<IGeoPoint> aiming = OleGet(Survey, &ISurvey::Get_AimingStation))
        OleCall(OleGet(side, &IFieldTraverse::Get_AimingBeginPoint), &ILinkedGeoPoint::Set_LinkedPoint, aiming.Get());
    return side;
}

ComPtr<IFieldTraverse> TSurveyImports::HangingTraverseAt(IGeoPoint* Station, double InstrumentHeight)
{
    const ComPtr<IFieldTraverse> traverse = OleGet(GetGeodesyBook(), &IGeodesyBook::AddFieldTraverse);
    OleCall(traverse, &IMeasuring::Set_VertAnglesAreFromZenith, VertAnglesFromZenith);
    OleCall(traverse, &IMeasuring::Set_AnglesAreLeft, AnglesAreLeft);
    const ComPtr<IFieldTraversePoint> begin = OleGet(traverse, &IFieldTraverse::Get_BeginPoint);
    OleCall(begin, &ILinkedGeoPoint::Set_LinkedPoint, Station);
    OleCall(begin, &IFieldTraversePoint::Set_InstrumentHeight, InstrumentHeight);
    OleCall(traverse, &IFieldTraverse::Set_FieldTraverseType, FieldTraverseHanging);
    return traverse;
}

bool TSurveyImports::SetUpOnBacksight(IFieldTraversePoint* Station, const std::string& Backsight, double Bearing)
{
    const std::optional<TKnownPoint> known = Backsight.empty() ? std::nullopt : KnownPlace(Backsight);
    if (!known && IsUndefined(Bearing))
        return false;
    if (CurrentSurvey && OleGet(CurrentSurvey, &ISurvey::Get_SurveyPointCount) == 0 &&
        SamePoint(OleGet(CurrentSurvey, &ISurvey::Get_FromStation).Get(), Station))
        OleCall(CurrentTraverse, &IFieldTraverse::RemoveSurvey, CurrentSurvey.Get());

    CurrentTraverse = HangingTraverseAt(Station, OleGet(Station, &IFieldTraversePoint::Get_InstrumentHeight));
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(CurrentTraverse, &IFieldTraverse::Get_AimingBeginPoint);
    SetNumber(aiming.Get(), Backsight);
    if (known) {
        SetXY(aiming.Get(), known->X, known->Y);
        OleCall(aiming, &IGeoPoint::Set_Height, known->Z);
    } else {
        // Without a place of its own the backsight gives the set-up its
        // direction: the traverse is oriented by the direction angle of its
        // begin aiming point, so that it turns with no stand-in place.
        OleCall(CurrentTraverse, &IFieldTraverse::Set_IsAimingDirAngle, true);
        SetRadians(OleGet(CurrentTraverse, &IFieldTraverse::Get_BeginDirAngle).Get(), Bearing);
    }
    const ComPtr<IFieldTraversePoint> begin = OleGet(CurrentTraverse, &IFieldTraverse::Get_BeginPoint);
    SetNumber(begin.Get(), NumberOf(Station));
    StartSurveyAt(begin.Get());
    return true;
}

bool TSurveyImports::IsMainStationOf(IFieldTraverse* Traverse, const std::string& Name)
{
    const ComPtr<IFieldTraverse> first = FirstImportedTraverse();
    if (!first || !SameMeasuring(Traverse, first.Get()) || Stations.Count() == 0)
        return true;
    const int index = Stations.IndexOf(Name);
    return index < 0 || Stations.Object(index) == 1;
}

void TSurveyImports::PlaceAtKnownPoint(const std::string& Name, ComPtr<IFieldTraversePoint>& Station)
{
    if (!Station)
        Station = OleGet(CurrentTraverse, &IFieldTraverse::AddStation);
    const TKnownPoint known = FindKnownPoint(Name);
    if (known.Name != Name)
        return;
    SetXY(Station.Get(), known.X, known.Y);
    OleCall(Station, &IGeoPoint::Set_Height, known.Z);
    // Written before their height, the coordinates stored the leg from the
    // source station with the height difference to the station's former
    // height; against a begin aiming point that already stands on a known
    // point with its height, that slope moved the point off along the leg.
    SettleAt(Station.Get(), known.X, known.Y);
    // Without a known back sight the begin point looks north for now.
    if (!AimingBeginKnown && SamePoint(Station.Get(), OleGet(CurrentTraverse, &IFieldTraverse::Get_BeginPoint).Get()))
        SetXY(OleGet(CurrentTraverse, &IFieldTraverse::Get_AimingBeginPoint).Get(), known.X + 1.0, known.Y);
}

void TSurveyImports::NameNewStation(const std::string& Name, ComPtr<IFieldTraversePoint>& Station)
{
    if (!Station)
        Station = OleGet(CurrentTraverse, &IFieldTraverse::AddStation);
    SetNumber(Station.Get(), Name.empty() ? "#1" : Name);
    StartSurveyAt(Station.Get());
}

void TSurveyImports::StartSurveyAt(IFieldTraversePoint* Station)
{
    const ComPtr<ISurvey> survey = OleGet(CurrentTraverse, &IFieldTraverse::AddSurvey);
    CurrentSurvey = survey;
    OleCall(survey, &ISurvey::Set_FromStation, Station);
    OleCall(survey, &ISurvey::Set_AimingStation, OleGet(Station, &ICustomSurveyPoint::Get_SourceStation).Get());
    OleCall(survey, &IMeasuring::Set_Name, Utf8ToWide(NumberOf(Station)));
    OleCall(survey, &IMeasuring::Set_AnglesAreLeft, PicketAnglesAreLeft);
    OleCall(survey, &ISurvey::Set_InstrumentHeight, OleGet(Station, &IFieldTraversePoint::Get_InstrumentHeight));
}

void TSurveyImports::ChooseSurveyOf(IFieldTraversePoint* Station, const std::string& Name)
{
    if (Station == nullptr || !CurrentSurvey || !CurrentTraverse)
        return;
    const WideString name = Utf8ToWide(Name);
    const auto namedName = [&name](ISurvey* Survey) {
        const ComPtr<IGeoPoint> from = OleGet(Survey, &ISurvey::Get_FromStation);
        return from && OleGet(from, &IGeoPoint::Get_Number) == name;
    };
    if (namedName(CurrentSurvey.Get()))
        return;
    const int count = SurveyCountOf(CurrentTraverse.Get());
    for (int i = 0; i < count; ++i)
        if (ComPtr<ISurvey> survey = OleGet(CurrentTraverse, &IFieldTraverse::Get_Surveys, i);
            namedName(survey.Get())) {
            CurrentSurvey = survey;
            return;
        }
}

ComPtr<IFieldTraverse> TSurveyImports::NewTraverse(bool IsAimingDirAngle)
{
    const ComPtr<IFieldTraverse> traverse = OleGet(GetGeodesyBook(), &IGeodesyBook::AddFieldTraverse);
    OleCall(traverse, &IFieldTraverse::Set_IsAimingDirAngle, IsAimingDirAngle);
    if (IsAimingDirAngle)
        SetRadians(OleGet(traverse, &IFieldTraverse::Get_BeginDirAngle).Get(), 0.0);
    else
        AimNorth(traverse.Get());
    BeginAtOrigin(traverse.Get());
    OleCall(traverse, &IMeasuring::Set_AnglesAreLeft, AnglesAreLeft);
    OleCall(traverse, &IMeasuring::Set_VertAnglesAreFromZenith, VertAnglesFromZenith);
    return traverse;
}

ComPtr<IFieldTraverse> NewTraverseForEditor(ISurveyEditor* Editor)
{
    const ComPtr<IFieldTraverse> traverse =
        OleGet(OleGet(Editor, &ISurveyEditor::Get_GeodesyBook), &IGeodesyBook::AddFieldTraverse);
    OleCall(traverse, &IMeasuring::Set_VertAnglesAreFromZenith, true);
    AimNorth(traverse.Get());
    BeginAtOrigin(traverse.Get());
    OleCall(traverse, &IMeasuring::Set_AnglesAreLeft, true);
    return traverse;
}

TSurveyImports::TBackSight TSurveyImports::CurrentBackSight()
{
    if (!CurrentTraverse || !CurrentSurvey)
        return {};
    ComPtr<IFieldTraversePoint> station = OleGet(CurrentSurvey, &ISurvey::Get_FromStation).As<IFieldTraversePoint>();
    if (!station)
        return {};
    const ComPtr<IGeoPoint> source = OleGet(station, &ICustomSurveyPoint::Get_SourceStation);
    if (!source)
        return {};
    return {std::move(station), NumberOf(source.Get())};
}

void TSurveyImports::TakeBackObservation()
{
    const TBackSight backSight = CurrentBackSight();
    if (!backSight.Station)
        return;
    const int count = OleGet(CurrentSurvey, &ISurvey::Get_SurveyPointCount);
    if (count == 0)
        return;
    const ComPtr<ISurveyPoint> last = OleGet(CurrentSurvey, &ISurvey::Get_SurveyPoints, count - 1);
    TakeBackObservation(backSight, last.Get(), NumberOf(last.Get()));
}

void TSurveyImports::TakeBackObservation(const TBackSight& BackSight, ICustomSurveyPoint* Last,
                                         const std::string& LastName)
{
    if (!BackSight.Station || LastName != BackSight.SourceName)
        return;
    IFieldTraversePoint* station = BackSight.Station.Get();
    OleCall(station, &IFieldTraversePoint::Set_BackLength, OleGet(Last, &ICustomSurveyPoint::Get_Length));
    OleCall(station, &IFieldTraversePoint::Set_BackVertAngle, OleGet(Last, &ICustomSurveyPoint::Get_VertAngle).Get());
    OleCall(station, &IFieldTraversePoint::Set_BackVaneHeight, OleGet(Last, &ICustomSurveyPoint::Get_VaneHeight));
}
