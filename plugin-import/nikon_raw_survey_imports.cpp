// The Nikon RAW reader. Each line is cut, upper-cased and split; field 0 is
// the record kind. The head of the file (comments, "CO") is split at commas
// and colons, everything after it at commas only. Angles are DDD.MMSS unless
// a comment of the head names another unit ("CO,Angle Units: Gons");
// coordinates are north first unless it names the order east first
// ("CO,Coord Order: ENZ").

#include "plugin-import/nikon_raw_survey_imports.h"

#include "platform/text/ansi_codec.h"
#include "platform/files/ansi_text_file.h"
#include "platform/text/text_case.h"
#include "platform/text/trim.h"
#include "plugin-import/book_access.h"
#include "plugin-import/import_angles.h"
#include "plugin-import/import_params_dialog.h"
#include "typelib/additional_point_interfaces.h"
#include "typelib/angle_interface.h"

#include <cmath>
#include <numbers>
#include <set>

namespace {

const std::set<std::string> Kinds{"CO", "UP", "MP", "CC", "RE", "ST", "F1", "F2", "SS", "CP", "SO"};

bool IsKnownPointRecord(const std::string& Kind)
{
    return Kind == "UP" || Kind == "MP" || Kind == "CC" || Kind == "RE";
}

std::vector<std::string> RecordFields(const std::string& Line, const char* Separators)
{
    std::vector<std::string> fields;
    TSurveyImports::SplitFields(Line, Separators, fields);
    return fields;
}

// A vertical angle under 45 degrees votes for angles from the horizon.
int Vote(double VertAngle) { return std::abs(VertAngle) < std::numbers::pi / 4 ? 1 : -1; }

// The order of coordinates a "COORD ORDER" comment names ("ENZ", "NEZ")
// puts east first.
bool NamesEastFirst(const std::string& Order) { return Order.starts_with("EN"); }

// X (north) and Y (east) of a point record, whose fields 3 and 4 give them
// in the order the head names.
TPointXY KnownPointXY(const TSurveyImports& Importer, const std::vector<std::string>& Fields, bool EastFirst)
{
    return InFileOrder(Importer.NumberField(Fields[3]), Importer.NumberField(Fields[4]), EastFirst);
}

} // namespace

void TNikonRawSurveyImports::PreScan(TAnsiTextFile& F)
{
    int records = 0;
    // The head is split as the main pass splits it, so that both read the
    // same angle unit.
    bool head = true;
    TAngleUnit unit = TAngleUnit::DDDMMSS;
    bool eastFirst = false;
    ReadLines(F, [&](std::string_view Bytes) {
        const std::string line = AnsiUpperCase(AnsiToUtf8(Trim(Bytes)));
        std::vector<std::string> f = RecordFields(line, head ? ",:" : ",");
        if (head && f[0] != "CO") {
            head = false;
            f = RecordFields(line, ",");
        }
        const std::string& kind = f[0];
        records += Kinds.count(kind) > 0;
        if (kind == "CO" && f[1] == "ANGLE UNITS") {
            unit = AngleUnitField(f[2]);
        } else if (kind == "CO" && f[1] == "COORD ORDER") {
            eastFirst = NamesEastFirst(f[2]);
        } else if (kind == "ST") {
            Stations.AddUnique(f[1]);
        } else if (kind == "SS" || kind == "CP") {
            Targets.Add(f[1], Stations.Count() - 1);
            ZenithVote += Vote(AngleField(f[kind == "SS" ? 5 : 6], unit));
        } else if (IsKnownPointRecord(kind)) {
            const TPointXY xy = KnownPointXY(*this, f, eastFirst);
            KnownPoints.push_back({xy.X, xy.Y, NumberField(f[5]), f[1]});
        }
    });
    CheckFormatFound(records, "Nikon RAW");
}

void TNikonRawSurveyImports::Execute()
{
    CurrentTraverse.Reset();
    if (!ChooseFile("Все файлы (*.*)|*.*|Текстовые файлы (*.txt)|*.txt", 2))
        return;
    TAnsiTextFile file(FileName);
    PreScan(file);
    bool vertFromZenith = true;
    // A tie keeps zenith distances.
    if (ZenithVote != 0)
        vertFromZenith = ZenithVote < 0;
    uint8_t horzKind = 0;
    int traverseType = -1;
    bool head = true;
    bool cancelled = false;
    // The unit the head names for the angles, and the order of coordinates.
    TAngleUnit unit = TAngleUnit::DDDMMSS;
    bool eastFirst = false;
    ComPtr<IFieldTraversePoint> station;

    // A shot of the current survey. A direction the book cannot turn into
    // an angle, at a free set-up that nothing ties to the other stations
    // and so has no orientation yet, keeps the reading as the angle turned
    // clockwise from the survey's aiming station, as the circle read it (a
    // left angle), in the survey's sense: coordinates given to the station
    // later place the shot.
    const auto writeHorzAngle = [&](ICustomSurveyPoint* Point, double Angle) {
        const auto member = horzKind == 0 ? &ICustomSurveyPoint::Get_DirAngle : &ICustomSurveyPoint::Get_HorzAngle;
        SetRadians(OleGet(Point, member).Get(), Angle);
        const ComPtr<IGeodesyAngle> horzAngle = OleGet(Point, &ICustomSurveyPoint::Get_HorzAngle);
        if (horzKind != 0 || IsUndefined(Angle) || !bool(OleGet(horzAngle, &IGeodesyAngle::IsEmpty)))
            return;
        const bool left = bool(OleGet(CurrentSurvey, &IMeasuring::Get_AnglesAreLeft));
        SetRadians(horzAngle.Get(), left ? Angle : MirroredAngle(Angle));
    };
    const auto defaultStation = [&](bool StartSurvey) {
        if (!station)
            station = GetStation("#1", "", StartSurvey);
    };
    const auto sideShot = [&](const std::vector<std::string>& f, bool Reverse) {
        defaultStation(true);
        const ComPtr<ISurveyPoint> point = OleGet(CurrentSurvey, &ISurvey::AddSurveyPoint);
        SetNumber(point.Get(), f[1]);
        OleCall(point, &ICustomSurveyPoint::Set_VaneHeight, NumberField(f[2]));
        OleCall(point, &ICustomSurveyPoint::Set_Length, NumberField(f[3]));
        const double angle = AngleField(f[4], unit);
        writeHorzAngle(point.Get(), Reverse ? MirroredAngle(angle) : angle);
        SetRadians(OleGet(point, &ICustomSurveyPoint::Get_VertAngle).Get(), AngleField(f[5], unit));
        OleCall(point, &IGeoPoint::Set_KindDescription, Utf8ToWide(f[7]));
        TakeBackObservation();
    };
    // With directions ("Дирекционные") the book works out every horizontal
    // angle itself, the pickets' in their sense: a station continued from
    // such an observation takes the angle as it stands, so the traverse
    // counts its angles in the same sense. Otherwise its angles are left
    // ones, as every new traverse of this reader.
    const auto newTraverse = [&] {
        CurrentTraverse = NewTraverseForEditor(HostEditor.Get());
        OleCall(CurrentTraverse, &IMeasuring::Set_VertAnglesAreFromZenith, vertFromZenith);
        if (horzKind == 0)
            OleCall(CurrentTraverse, &IMeasuring::Set_AnglesAreLeft, PicketAnglesAreLeft);
    };

    ReadLines(file, [&](std::string_view Bytes) {
        if (cancelled)
            return;
        const std::string line = AnsiUpperCase(AnsiToUtf8(Trim(Bytes)));
        std::vector<std::string> f = RecordFields(line, head ? ",:" : ",");
        if (head && f[0] != "CO") {
            head = false;
            f = RecordFields(line, ",");
            PicketAnglesAreLeft = horzKind == 2;
            if (!ShowImportParamsDialog(horzKind, vertFromZenith, traverseType, Targets, Stations, NorthTarget,
                                        PicketAnglesAreLeft)) {
                cancelled = true;
                return;
            }
            DirectionsRead = horzKind == 0;
            newTraverse();
            // The type chosen in the dialog goes to the traverse made now;
            // later traverses keep a new traverse's type.
            OleCall(CurrentTraverse, &IFieldTraverse::Set_FieldTraverseType,
                    static_cast<FieldTraverseConstants>(traverseType));
        }
        const std::string& kind = f[0];
        if (kind == "CO") {
            if (f[1] == "ZERO VA")
                vertFromZenith = f[2] == "ZENITH";
            else if (f[1] == "HA RAW DATA")
                horzKind = f[2] == "AZIMUTH" ? 0 : 1;
            else if (f[1] == "ANGLE UNITS")
                unit = AngleUnitField(f[2]);
            else if (f[1] == "COORD ORDER")
                eastFirst = NamesEastFirst(f[2]);
        } else if (IsKnownPointRecord(kind)) {
            const ComPtr<IAdditionalPoint> point =
                OleGet(CurrentTraverse, &IFieldTraverse::AddAdditionalPoint, IntersectionKnownPoint);
            SetNumber(point.Get(), f[1]);
            const TPointXY xy = KnownPointXY(*this, f, eastFirst);
            SetXY(point.Get(), xy.X, xy.Y);
            OleCall(point, &IGeoPoint::Set_Height, NumberField(f[5]));
        } else if (kind == "ST") {
            const int count = StationCountOf(CurrentTraverse.Get());
            const bool traverseBegins =
                count > 0 && NumberOf(StationOf(CurrentTraverse.Get(), count - 1).Get()) != f[3];
            if (traverseBegins)
                newTraverse();
            // The instrument set up again on the point it stands on, with
            // another back sight, stays the same station: the set-up starts a
            // further survey at it. Searched for by its back sight as well,
            // it would not be found and would become a second station of the
            // same name, a leg from nothing measured.
            const bool again = !traverseBegins && station && NumberOf(station.Get()) == f[1];
            station = GetStation(f[1], again ? std::string() : f[3], true);
            SetNumber(station.Get(), f[1]);
            const double instrument = NumberField(f[5]);
            OleCall(station, &IFieldTraversePoint::Set_InstrumentHeight, instrument);
            OleCall(CurrentSurvey, &ISurvey::Set_InstrumentHeight, instrument);
        } else if (kind == "F1" || kind == "F2") {
            const bool reverse = kind == "F2";
            // The first back sight observation at a station is the station's own.
            if (station && std::isnan(OleGet(station, &ICustomSurveyPoint::Get_Length))) {
                const TPointXY position = PositionOf(station.Get());
                const double height = OleGet(station, &IGeoPoint::Get_Height);
                OleCall(station, &ICustomSurveyPoint::Set_VaneHeight, NumberField(f[2]));
                OleCall(station, &ICustomSurveyPoint::Set_Length, NumberField(f[3]));
                const double angle = AngleField(f[4], unit);
                const auto member =
                    horzKind == 0 ? &ICustomSurveyPoint::Get_DirAngle : &ICustomSurveyPoint::Get_HorzAngle;
                SetRadians(OleGet(station, member).Get(), reverse ? MirroredAngle(angle) : angle);
                SetRadians(OleGet(station, &ICustomSurveyPoint::Get_VertAngle).Get(), AngleField(f[5], unit));
                if (!std::isnan(position.X))
                    SetX(station.Get(), position.X);
                if (!std::isnan(position.Y))
                    SetY(station.Get(), position.Y);
                if (!std::isnan(height))
                    OleCall(station, &IGeoPoint::Set_Height, height);
            }
            sideShot(f, reverse);
        } else if (kind == "SS") {
            sideShot(f, false);
        } else if (kind == "CP") {
            defaultStation(false);
            const ComPtr<ISurveyPoint> point = OleGet(CurrentSurvey, &ISurvey::AddSurveyPoint);
            SetNumber(point.Get(), f[1]);
            OleCall(point, &ICustomSurveyPoint::Set_VaneHeight, NumberField(f[3]));
            OleCall(point, &ICustomSurveyPoint::Set_Length, NumberField(f[4]));
            writeHorzAngle(point.Get(), AngleField(f[5], unit));
            SetRadians(OleGet(point, &ICustomSurveyPoint::Get_VertAngle).Get(), AngleField(f[6], unit));
            OleCall(point, &IGeoPoint::Set_KindDescription, Utf8ToWide(f[8]));
            TakeBackObservation();
        }
    });
    if (cancelled)
        return;

    OleCall(HostEditor, &ISurveyEditor::Update);
    OleCall(HostEditor, &ISurveyEditor::Set_ActiveFieldTraverse, CurrentTraverse.Get());
    TSurveyImports::Execute();
}
