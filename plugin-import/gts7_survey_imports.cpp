// The GTS-7 reader. Each line is cut, upper-cased and split at blanks and
// commas; field 0 is the keyword. Angles are DDD.MMSS.
//
// The horizontal angles the reader hands on are circle readings less the
// reading at the station's backsight: the one its "BKB" record gives after
// the backsight's bearing, or the one the backsight's own observation reads
// there. The first set-up of the traverse is turned from its backsight by
// that bearing: its begin aiming point lies in it, on the backsight's
// coordinates when an "XYZ" record gives them. A later set-up whose
// backsight is not its station's source (a control point rather than the
// station before) begins a traverse of its own on the station, turned from
// that backsight in the same way. An "XYZ" after "BKB" is the backsight's;
// one after the "STN" of a station a foresight reached gives the known
// point the traverse reaches there. A foresight from the last station to
// the begin point closes the loop on a station of the begin point's name,
// where a later set-up of that name stands; one back to a station reached
// by another leg checks it, a side shot of the set-up.

#include "plugin-import/gts7_survey_imports.h"

#include "platform/text/ansi_codec.h"
#include "platform/files/ansi_text_file.h"
#include "platform/system/exceptions.h"
#include "platform/text/locale_format.h"
#include "platform/text/text_case.h"
#include "platform/text/trim.h"
#include "plugin-import/book_access.h"
#include "plugin-import/import_angles.h"
#include "plugin-import/import_params_dialog.h"
#include "typelib/additional_point_interfaces.h"

#include <cmath>
#include <numbers>

namespace {

// The fields of a line: cut, in capitals, split at blanks and commas.
std::vector<std::string> RecordFields(std::string_view Bytes)
{
    std::vector<std::string> fields;
    TSurveyImports::SplitFields(AnsiUpperCase(AnsiToUtf8(Trim(Bytes))), " ,", fields);
    return fields;
}

// The name of the point Survey is turned from; empty without one.
std::string AimingNameOf(ISurvey* Survey)
{
    const ComPtr<IGeoPoint> aiming = OleGet(Survey, &ISurvey::Get_AimingStation);
    return aiming ? NumberOf(aiming.Get()) : std::string();
}

// Point is a station of Traverse, other than its begin point, with the
// length of the leg that reaches it.
bool ReachedByLeg(const ComPtr<ICustomSurveyPoint>& Point, IFieldTraverse* Traverse)
{
    const ComPtr<IFieldTraversePoint> station = Point.As<IFieldTraversePoint>();
    if (!station || SamePoint(station.Get(), OleGet(Traverse, &IFieldTraverse::Get_BeginPoint).Get()))
        return false;
    return !std::isnan(OleGet(station, &ICustomSurveyPoint::Get_Length)) ||
           !std::isnan(OleGet(station, &ICustomSurveyPoint::Get_HorzLength));
}

// A vertical angle under 45 degrees votes for angles from the horizon.
int Vote(double VertAngle) { return std::abs(VertAngle) < std::numbers::pi / 4 ? 1 : -1; }

} // namespace

void TGTS7SurveyImports::ApplyUnits(const std::vector<std::string>& Fields)
{
    const std::string& distance = Fields[1];
    const std::string& angle = Fields[2];
    if (distance != "F" && distance != "M" && !distance.empty())
        throw Exception("Единицы измерения \"" + distance + "\" не поддерживаются");
    if (angle != "D" && !angle.empty())
        throw Exception("Единицы измерения \"" + angle + "\" не поддерживаются");
    if (distance == "F")
        UnitFactor = 0.3048;
}

void TGTS7SurveyImports::PreScan(TAnsiTextFile& F)
{
    ZenithVote = 0;
    std::string latest;
    int records = 0;
    ReadLines(F, [&](std::string_view Bytes) {
        const std::vector<std::string> f = RecordFields(Bytes);
        const std::string& key = f[0];
        if (key == "STN" || key == "FS") {
            // Only a station record puts something into the book by itself:
            // every other record applies to a point one of them made, and is
            // passed over before the first.
            ++records;
            latest = f[1];
            Stations.AddUnique(f[1]);
        } else if (key == "BKB") {
            // The "XYZ" that follows is the backsight's.
            latest = f[1];
        } else if (key == "SS") {
            latest = f[1];
            Targets.Add(f[1], Stations.Count() - 1);
        } else if (key == "HV" || key == "SD") {
            ZenithVote += Vote(AngleField(f[2]));
        } else if (key == "XYZ") {
            KnownPoints.push_back({NumberField(f[2]), NumberField(f[1]), NumberField(f[3]), latest});
        } else if (key == "UNITS") {
            ApplyUnits(f);
        }
    });
    CheckFormatFound(records, "GTS-7");
}

void TGTS7SurveyImports::Execute()
{
    if (!ChooseFile("Все файлы (*.*)|*.*|Текстовые файлы (*.txt)|*.txt", 0))
        return;
    // The instrument's horizontal readings are clockwise circle readings,
    // which the book reduces as left angles: they are offered for the
    // traverse and the pickets alike.
    uint8_t horzKind = 2;
    bool vertFromZenith = true;
    int traverseType = -1;
    TAnsiTextFile file(FileName);
    PreScan(file);
    // The main pass reads the units again.
    UnitFactor = 1.0;
    // A tie keeps zenith distances.
    if (ZenithVote != 0)
        vertFromZenith = ZenithVote < 0;
    PicketAnglesAreLeft = horzKind == 2;
    if (!ShowImportParamsDialog(horzKind, vertFromZenith, traverseType, Targets, Stations, NorthTarget,
                                PicketAnglesAreLeft))
        return;
    VertAnglesFromZenith = vertFromZenith;
    AnglesAreLeft = horzKind == 2;
    DirectionsRead = horzKind == 0;

    CurrentTraverse = NewTraverse(false);
    const ComPtr<IFieldTraverse> traverse = CurrentTraverse;
    OleCall(traverse, &IMeasuring::Set_VertAnglesAreFromZenith, VertAnglesFromZenith);
    OleCall(traverse, &IMeasuring::Set_AnglesAreLeft, AnglesAreLeft);
    OleCall(traverse, &IFieldTraverse::Set_FieldTraverseType, static_cast<FieldTraverseConstants>(traverseType));

    // The point the latest "STN", "FS", "BKB" or "SS" record made or found.
    ComPtr<ICustomSurveyPoint> latest;
    // The set-up of the latest "STN" record: its station, the traverse and
    // survey its side shots go to (a foresight record in between makes the
    // next station but moves no instrument), its backsight observation and
    // the circle reading there.
    ComPtr<IFieldTraversePoint> occupied;
    ComPtr<IFieldTraverse> occupiedTraverse;
    ComPtr<ISurvey> occupiedSurvey;
    ComPtr<ICustomSurveyPoint> backsight;
    std::string backsightName;
    double backsightReading = 0;
    // The begin aiming point the backsight places: the occupied traverse's,
    // when the set-up is its first, on its begin point; none otherwise
    // (later set-ups on the begin point leave it where it is).
    const auto aimingToPlace = [&]() -> ComPtr<ILinkedGeoPoint> {
        if (!occupied || SurveyCountOf(occupiedTraverse.Get()) != 1 ||
            !SamePoint(occupied.Get(), OleGet(occupiedTraverse, &IFieldTraverse::Get_BeginPoint).Get()))
            return nullptr;
        return OleGet(occupiedTraverse, &IFieldTraverse::Get_AimingBeginPoint);
    };
    // A side shot of the current survey, named, with its target height and
    // code, from the fields of its record.
    const auto addSideShot = [&](const std::vector<std::string>& Fields) {
        latest = OleGet(CurrentSurvey, &ISurvey::AddSurveyPoint);
        SetNumber(latest.Get(), Fields[1]);
        OleCall(latest, &ICustomSurveyPoint::Set_VaneHeight, NumberField(Fields[2]));
        OleCall(latest, &IGeoPoint::Set_KindDescription, Utf8ToWide(Fields[3]));
        TakeBackObservation();
    };
    ReadLines(file, [&](std::string_view Bytes) {
        const std::vector<std::string> f = RecordFields(Bytes);
        const std::string& key = f[0];
        if (key == "JOB") {
            OleCall(traverse, &IMeasuring::Set_Name, Utf8ToWide(f[1]));
        } else if (key == "DATE") {
            double date = 0;
            // A date that does not convert, or that the book refuses, is
            // skipped without a message: the traverse keeps its own.
            if (TryStrToDate(f[1], date)) {
                try {
                    OleCall(traverse, &IFieldTraverse::Set_Date, DATE{date});
                } catch (const EOleError&) {
                }
            }
        } else if (key == "UNITS") {
            ApplyUnits(f);
        } else if (key == "STN") {
            const ComPtr<IFieldTraversePoint> station = GetStation(f[1], "", true);
            latest = station;
            occupied = station;
            occupiedTraverse = CurrentTraverse;
            occupiedSurvey = CurrentSurvey;
            backsight.Reset();
            backsightReading = 0;
            OleCall(station, &IFieldTraversePoint::Set_InstrumentHeight, NumberField(f[2]));
            OleCall(CurrentSurvey, &ISurvey::Set_InstrumentHeight,
                    OleGet(station, &IFieldTraversePoint::Get_InstrumentHeight));
            OleCall(station, &IGeoPoint::Set_KindDescription, Utf8ToWide(f[3]));
        } else if (key == "XYZ" && latest) {
            const double y = NumberField(f[1]);
            const double x = NumberField(f[2]);
            const double height = NumberField(f[3]);
            // A station that a measured leg reaches stands where the leg puts
            // it: the known point it was set up on is one the traverse
            // reaches and closes on, and written into the station it would
            // rewrite the leg.
            if (!ReachedByLeg(latest, CurrentTraverse.Get())) {
                SetY(latest.Get(), y);
                SetX(latest.Get(), x);
                OleCall(latest, &IGeoPoint::Set_Height, height);
            }
            const ComPtr<IAdditionalPoint> known =
                OleGet(traverse, &IFieldTraverse::AddAdditionalPoint, IntersectionKnownPoint);
            SetNumber(known.Get(), NumberOf(latest.Get()));
            SetXY(known.Get(), x, y);
            OleCall(known, &IGeoPoint::Set_Height, height);
            if (const ComPtr<ILinkedGeoPoint> aiming = latest == backsight ? aimingToPlace() : nullptr) {
                SetNumber(aiming.Get(), backsightName);
                SetXY(aiming.Get(), x, y);
                OleCall(aiming, &IGeoPoint::Set_Height, height);
            }
        } else if (key == "BKB" && CurrentSurvey) {
            const double bearing = AngleField(f[2]);
            // A later set-up that backsights another point than its station's
            // source is turned from that point, on its known place or by the
            // bearing.
            if (occupied && !aimingToPlace() && f[1] != AimingNameOf(CurrentSurvey.Get()) &&
                SetUpOnBacksight(occupied.Get(), f[1], bearing)) {
                occupied = OleGet(CurrentTraverse, &IFieldTraverse::Get_BeginPoint);
                occupiedTraverse = CurrentTraverse;
                occupiedSurvey = CurrentSurvey;
            }
            latest = OleGet(CurrentSurvey, &ISurvey::AddSurveyPoint);
            SetNumber(latest.Get(), "BK_" + f[1]);
            backsight = latest;
            backsightName = f[1];
            if (const double reading = AngleField(f[3]); !IsUndefined(reading))
                backsightReading = reading;
            // Until the backsight's coordinates come, the begin aiming point
            // stands one unit from the begin point in the bearing.
            if (const ComPtr<ILinkedGeoPoint> aiming = IsUndefined(bearing) ? nullptr : aimingToPlace()) {
                const TPointXY from = PositionOf(occupied.Get());
                SetXY(aiming.Get(), from.X + std::cos(bearing), from.Y + std::sin(bearing));
                if (SameMeasuring(occupiedTraverse.Get(), traverse.Get()))
                    BeginBacksight = f[1];
            }
        } else if (key == "BS" && latest) {
            OleCall(latest, &ICustomSurveyPoint::Set_VaneHeight, NumberField(f[2]));
        } else if (key == "FS") {
            // A foresight back to a station the traverse reached by another
            // leg checks it from the set-up, as a side shot does.
            if (const ComPtr<IFieldTraversePoint> station = GetForesightStation(f[1], occupied.Get())) {
                latest = station;
                OleCall(latest, &ICustomSurveyPoint::Set_VaneHeight, NumberField(f[2]));
                OleCall(latest, &IGeoPoint::Set_KindDescription, Utf8ToWide(f[3]));
                if (occupiedSurvey) {
                    CurrentTraverse = occupiedTraverse;
                    CurrentSurvey = occupiedSurvey;
                }
            } else {
                addSideShot(f);
            }
        } else if (key == "SS" && CurrentSurvey) {
            addSideShot(f);
        } else if ((key == "HV" || key == "SD" || key == "HD") && latest) {
            // An observation by angles alone gives a picket no distance and
            // so no place. Whatever distance it had came from coordinates
            // written into it (an "XYZ" record of the point aimed at, a
            // backsight's known point), which the book turned into a
            // horizontal length; reduced with the measured vertical angle as
            // a slope, it would put the picket beside and above that point.
            // The known point itself stays in the additional points.
            if (key == "HV" && latest.As<ISurveyPoint>()) {
                OleCall(latest, &ICustomSurveyPoint::Set_Length, NaN);
                OleCall(latest, &IGeoPoint::Set_Height, NaN);
            }
            // Direction angles go in as the user declared them; angles are
            // turned from the backsight, whose own observation gives 0.
            const double reading = AngleField(f[1]);
            if (latest == backsight && !IsUndefined(reading))
                backsightReading = reading;
            const bool direction = horzKind == 0;
            const auto horizontal = direction ? &ICustomSurveyPoint::Get_DirAngle : &ICustomSurveyPoint::Get_HorzAngle;
            SetRadians(OleGet(latest, horizontal).Get(),
                       direction || IsUndefined(reading) ? reading : reading - backsightReading);
            if (key == "HD") {
                OleCall(latest, &ICustomSurveyPoint::Set_DH, 0.0);
                OleCall(latest, &ICustomSurveyPoint::Set_HorzLength, NumberField(f[2]));
                OleCall(latest, &ICustomSurveyPoint::Set_DH, NumberField(f[3]));
            } else {
                SetRadians(OleGet(latest, &ICustomSurveyPoint::Get_VertAngle).Get(), AngleField(f[2]));
                if (key == "SD")
                    OleCall(latest, &ICustomSurveyPoint::Set_Length, NumberField(f[3]));
            }
            FitToKnownPoint(latest.Get());
            TakeBackObservation();
        }
    });

    TSurveyImports::Execute();
    OleCall(HostEditor, &ISurveyEditor::Update);
    OleCall(HostEditor, &ISurveyEditor::Set_ActiveFieldTraverse, CurrentTraverse.Get());
}
