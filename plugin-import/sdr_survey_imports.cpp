// The SDR reader. A record is a line; its tag is columns 1-2. Each header
// ("00") chooses the narrow layout (identifiers of 4 characters, numbers of
// 10) or the wide one (16 and 16) for the records after it, and the order
// of their coordinates and the direction of their circle readings; before
// the first header the wide layout, north-east order and clockwise
// readings hold. The horizontal angles the reader hands on are circle
// readings less the reading at the station's backsight: the one its
// observation of the backsight reads, or before that the one a backsight
// record ("07") gives after the backsight's azimuth. A later set-up whose
// backsight record names a known point other than the station it was
// measured from is turned from that point, in a set-up of its own: a
// hanging traverse that begins on the station.

#include "plugin-import/sdr_survey_imports.h"

#include "platform/files/ansi_text_file.h"
#include "platform/forms/message_dialogs.h"
#include "platform/system/exceptions.h"
#include "platform/text/trim.h"
#include "plugin-import/book_access.h"
#include "plugin-import/fixed_columns.h"
#include "plugin-import/import_angles.h"
#include "plugin-import/import_params_dialog.h"
#include "typelib/additional_point_interfaces.h"

#include <cmath>
#include <numbers>
#include <optional>

// Columns of one field, from 1.
struct TColumns {
    int From;
    int To;
};

// The columns of the records' fields in one layout.
struct TSdrLayout {
    // A record's two coordinates in the order the header gives.
    TColumns StationId, StationFirst, StationSecond, StationHeight, InstrumentHeight;
    int StationDescription;  // up to 255 characters from here
    TColumns TargetHeight;
    TColumns Backsight, BacksightReading;
    TColumns PointId, PointFirst, PointSecond, PointHeight, PointDescription;
    TColumns FromId, TargetId, Distance, VertAngle, HorzReading, Description;
};

namespace {

constexpr TSdrLayout Narrow{{5, 8},   {9, 18},  {19, 28}, {29, 38}, {39, 48}, 49,       {5, 14},
                            {9, 12},  {23, 32}, {5, 8},   {9, 18},  {19, 28}, {29, 38}, {39, 54},
                            {5, 8},   {9, 12},  {13, 22}, {23, 32}, {33, 42}, {43, 58}};
constexpr TSdrLayout Wide{{5, 20},  {21, 36}, {37, 52}, {53, 68}, {69, 84}, 85,       {5, 20},
                          {21, 36}, {53, 68}, {5, 20},  {21, 36}, {37, 52}, {53, 68}, {69, 84},
                          {5, 20},  {21, 36}, {37, 52}, {53, 68}, {69, 84}, {85, 100}};

std::string Field(const TCutLine& Line, TColumns Columns) { return Line.Columns(Columns.From, Columns.To); }

const TSdrLayout& LayoutOf(const TCutLine& Header)
{
    return Header.Columns(5, 8) == "SDR2" ? Narrow : Wide;
}

} // namespace

// How the records after a header are written. The header's units and
// conventions stand in the same columns in both layouts: 41 the angle unit,
// 42 the distance unit, 43 pressure, 44 temperature, 45 the coordinate
// order (1 north-east, 2 east-north) and 46 the direction of horizontal
// angles (1 clockwise, 2 counter-clockwise). A header that ends before
// columns 45 and 46, or holds anything but 2 there, is read north-east and
// clockwise.
//
// The origin of vertical angles is where the file states it: a note record
// ("13") "ZERO VA: ZENITH" (any other value: from the horizon) names it in
// words; without such a note, column 51 of the instrument record ("01")
// holds it (1 zenith distances). The note wins because the instrument
// record's columns hold only while its names fill their 16 columns: a
// longer instrument name pushes a digit of the serial number into column
// 51.
struct TSdrConventions {
    const TSdrLayout* Layout = &Wide;
    bool EastNorth = false;         // the first coordinate is the east one
    bool CounterClockwise = false;  // horizontal circle readings grow to the left
    std::optional<bool> InstrumentZenith;  // column 51 of the latest "01"
    std::optional<bool> NoteZenith;        // the latest "ZERO VA" note

    // The origin the file states; none when it states none.
    std::optional<bool> StatedZenith() const { return NoteZenith ? NoteZenith : InstrumentZenith; }
};

namespace {

void ReadHeaderConventions(const TCutLine& Header, TSdrConventions& Conventions)
{
    Conventions.Layout = &LayoutOf(Header);
    Conventions.EastNorth = Header.Columns(45, 45) == "2";
    Conventions.CounterClockwise = Header.Columns(46, 46) == "2";
}

// X (north) and Y (east) of a record whose coordinates stand in columns
// First and Second, read in that order.
TPointXY ReadNorthEast(const TSurveyImports& Importer, const TCutLine& Line, TColumns First, TColumns Second,
                       const TSdrConventions& Conventions)
{
    return InFileOrder(Importer.NumberField(Field(Line, First)), Importer.NumberField(Field(Line, Second)),
                       Conventions.EastNorth);
}

// A horizontal circle reading, in radians, as the reader works with it: on a
// circle that grows clockwise. A direction that a counter-clockwise circle
// reads r, a clockwise circle with the same zero reads 2 pi - r (0 staying
// 0), so each reading is mirrored; the differences of readings, the angles
// the reader hands on, then turn clockwise as the book's right and left
// angles expect. An azimuth counted counter-clockwise from north would be
// mirrored the same way, but the reader takes none from the file: its
// bearings come from coordinates. An unknown reading stays unknown.
double ClockwiseReading(double Reading, const TSdrConventions& Conventions)
{
    if (!Conventions.CounterClockwise || IsUndefined(Reading))
        return Reading;
    const double reading = 2 * std::numbers::pi - Reading;
    return reading >= 2 * std::numbers::pi ? reading - 2 * std::numbers::pi : reading;
}

// The value of a note record ("13") that reads "Name: value", cut of
// blanks; none for any other note.
std::optional<std::string> NoteValue(const TCutLine& Line, const std::string& Name)
{
    const std::string text = Line.Columns(5, 5 + 254);
    const size_t colon = text.find(':');
    if (colon == std::string::npos || Trim(text.substr(0, colon)) != Name)
        return std::nullopt;
    return Trim(text.substr(colon + 1));
}

// The number of Station's source station; none when it has none.
std::optional<std::string> SourceNameOf(IFieldTraversePoint* Station)
{
    const ComPtr<IGeoPoint> source = OleGet(Station, &ICustomSurveyPoint::Get_SourceStation);
    return source ? std::optional(NumberOf(source.Get())) : std::nullopt;
}

// The tags of the records that start a traverse: stations and points with
// coordinates. Observations ("09") go to a traverse one of them started;
// headers and settings alone are no data: a header followed by bytes no
// instrument writes holds none.
bool IsSdrPlaceRecord(const std::string& Tag) { return Tag == "02" || Tag == "08"; }

constexpr double FeetFactor = 0.3048;

// What the user is told of the observations whose slope distance was left
// out for want of a vertical angle: the first by its line and target, and
// how many more there were.
std::string NoVertAngleMessage(int Line, const std::string& Target, int Count)
{
    std::string text = "Нет вертикального угла: строка " + std::to_string(Line) + ", точка \"" + Target + "\"";
    if (Count > 1)
        text += " и еще " + std::to_string(Count - 1);
    return text + ". Расстояния до этих точек не импортированы, точки оставлены без координат и высоты.";
}

} // namespace

bool TSDRSurveyImports::ReadSettingsRecord(const std::string& Tag, const TCutLine& Line,
                                           TSdrConventions& Conventions)
{
    if (Tag == "00") {
        ReadHeaderConventions(Line, Conventions);
        if (WholeField(Line.Columns(42, 42)) == 2)
            UnitFactor = FeetFactor;
    } else if (Tag == "01") {
        Conventions.InstrumentZenith = WholeField(Line.Columns(51, 51)) == 1;
    } else if (Tag != "13") {
        return false;
    } else if (const std::optional<std::string> origin = NoteValue(Line, "ZERO VA")) {
        Conventions.NoteZenith = *origin == "ZENITH";
    } else {
        return false;
    }
    return true;
}

void TSDRSurveyImports::PreScan(TAnsiTextFile& F)
{
    TSdrConventions conventions;
    int places = 0;
    int observations = 0;
    ReadLines(F, [&](std::string_view Bytes) {
        const TCutLine line(Bytes, true);
        const std::string tag = line.Head(2);
        places += IsSdrPlaceRecord(tag);
        observations += tag == "09";
        if (ReadSettingsRecord(tag, line, conventions))
            return;
        const TSdrLayout& layout = *conventions.Layout;
        if (tag == "02") {
            Stations.AddUnique(Field(line, layout.StationId));
        } else if (tag == "08") {
            TKnownPoint point;
            point.Name = Field(line, layout.PointId);
            const TPointXY xy = ReadNorthEast(*this, line, layout.PointFirst, layout.PointSecond, conventions);
            point.X = xy.X;
            point.Y = xy.Y;
            point.Z = NumberField(Field(line, layout.PointHeight));
            KnownPoints.push_back(point);
        } else if (tag == "09") {
            Targets.Add(Field(line, layout.TargetId), Stations.Count() - 1);
        }
    });
    UnitFactor = 1.0;
    if (const std::optional<bool> zenith = conventions.StatedZenith())
        VertAnglesFromZenith = *zenith;
    CheckFormatFound(places + observations, "SDR");
    // Observations without a station or a point to start from would be
    // passed over one and all.
    if (places == 0)
        throw Exception("Файл " + FileName +
                        " не содержит станций и пунктов в формате SDR: наблюдения не к чему привязать");
}

void TSDRSurveyImports::Execute()
{
    if (!ChooseFile("Все файлы (*.*)|*.*|Файлы в формате SDR (*.sdr)|*.sdr", 0))
        return;
    TAnsiTextFile file(FileName);
    PreScan(file);
    uint8_t horzKind = 2;
    int traverseType = -1;
    PicketAnglesAreLeft = true;
    if (!ShowImportParamsDialog(horzKind, VertAnglesFromZenith, traverseType, Targets, Stations, NorthTarget,
                                PicketAnglesAreLeft))
        return;
    AnglesAreLeft = horzKind == 2;
    DirectionsRead = horzKind == 0;

    TSdrConventions conventions;
    double targetHeight = NaN;
    ComPtr<IFieldTraversePoint> station;
    double backsightReading = 0;
    // The first observation made while a traverse had no stations.
    ComPtr<IFieldTraverse> memoryTraverse;
    std::string memoryTarget;
    double memoryReading = 0;

    const auto makeTraverse = [&] {
        CurrentTraverse = NewTraverse(false);
        OleCall(CurrentTraverse, &IFieldTraverse::Set_FieldTraverseType,
                static_cast<FieldTraverseConstants>(traverseType));
    };

    // The station named by the observation record just read, when the
    // search found it in place (StationFoundInPlace). An observation record
    // adds and renames no station and keeps the current traverse and survey,
    // so the next observation from the same station needs no search, and
    // what was looked up about the stations for the one before still holds:
    // the name of the station's source station (none when it has none; read
    // when first needed) and the current survey's back sight.
    std::string observedFrom;
    std::optional<std::optional<std::string>> sourceName;
    TBackSight backSight;
    // The observations whose slope distance was left out: the first one's
    // line and target, and their count.
    int noVertLine = 0;
    std::string noVertTarget;
    int noVertCount = 0;

    ReadLines(file, [&](std::string_view Bytes) {
        const TCutLine line(Bytes, true);
        const std::string tag = line.Head(2);
        const std::string previousFrom = std::move(observedFrom);
        observedFrom.clear();
        if (ReadSettingsRecord(tag, line, conventions))
            return;
        const TSdrLayout& layout = *conventions.Layout;
        if (tag == "02") {
            backsightReading = 0;
            if (!CurrentTraverse)
                makeTraverse();
            station = GetStation(Field(line, layout.StationId), "", true);
            OleCall(station, &IFieldTraversePoint::Set_InstrumentHeight,
                    NumberField(Field(line, layout.InstrumentHeight)));
            OleCall(CurrentSurvey, &ISurvey::Set_InstrumentHeight,
                    OleGet(station, &IFieldTraversePoint::Get_InstrumentHeight));
            OleCall(station, &IGeoPoint::Set_KindDescription,
                    Utf8ToWide(line.Columns(layout.StationDescription, layout.StationDescription + 254)));
            // A station whose leg was measured keeps the target height its
            // foresight was observed with: a target height recorded since
            // (for the side shots, say) was not the one on the leg.
            if (!std::isnan(targetHeight) && std::isnan(OleGet(station, &ICustomSurveyPoint::Get_Length)))
                OleCall(station, &ICustomSurveyPoint::Set_VaneHeight, targetHeight);
            // A value the station has already stays.
            const bool first = StationCountOf(CurrentTraverse.Get()) == 0;
            const double height = NumberField(Field(line, layout.StationHeight));
            const TPointXY xy = ReadNorthEast(*this, line, layout.StationFirst, layout.StationSecond, conventions);
            if (first || std::isnan(OleGet(station, &IGeoPoint::Get_Height)))
                OleCall(station, &IGeoPoint::Set_Height, height);
            if (first || std::isnan(PositionOf(station.Get()).X))
                SetX(station.Get(), xy.X);
            if (first || std::isnan(PositionOf(station.Get()).Y))
                SetY(station.Get(), xy.Y);
        } else if (tag == "03") {
            targetHeight = NumberField(Field(line, layout.TargetHeight));
        } else if (tag == "07") {
            const std::string backsight = Field(line, layout.Backsight);
            const TKnownPoint known = FindKnownPoint(backsight);
            // The first set-up is turned from a known backsight on its place.
            // A later one oriented on a known point other than the station it
            // was measured from is turned from that point in the same way: its
            // observations go to a set-up of its own that begins on the
            // station.
            if (station && !backsight.empty() && known.Name == backsight) {
                if (SamePoint(station.Get(), OleGet(CurrentTraverse, &IFieldTraverse::Get_BeginPoint).Get())) {
                    const ComPtr<ILinkedGeoPoint> aiming =
                        OleGet(CurrentTraverse, &IFieldTraverse::Get_AimingBeginPoint);
                    SetNumber(aiming.Get(), backsight);
                    SetXY(aiming.Get(), known.X, known.Y);
                } else if (SourceNameOf(station.Get()) != backsight &&
                           SetUpOnBacksight(station.Get(), backsight, UndefinedValue)) {
                    station = OleGet(CurrentTraverse, &IFieldTraverse::Get_BeginPoint);
                }
            }
            // The circle reading at the backsight, which the record gives
            // after the backsight's azimuth, orients the station's
            // observations until one of the backsight reads the circle
            // there itself. A reading that is no number is none.
            const double reading =
                ClockwiseReading(DegreesToRadians(ReadNumber(Field(line, layout.BacksightReading))), conventions);
            if (station && !IsUndefined(reading) && !backsight.empty() && SourceNameOf(station.Get()) == backsight)
                backsightReading = reading;
        } else if (tag == "08") {
            if (!CurrentTraverse)
                makeTraverse();
            const ComPtr<IAdditionalPoint> point =
                OleGet(CurrentTraverse, &IFieldTraverse::AddAdditionalPoint, IntersectionKnownPoint);
            SetNumber(point.Get(), Field(line, layout.PointId));
            const TPointXY xy = ReadNorthEast(*this, line, layout.PointFirst, layout.PointSecond, conventions);
            SetXY(point.Get(), xy.X, xy.Y);
            OleCall(point, &IGeoPoint::Set_Height, NumberField(Field(line, layout.PointHeight)));
            OleCall(point, &IGeoPoint::Set_KindDescription, Utf8ToWide(Field(line, layout.PointDescription)));
        } else if (tag == "09" && CurrentTraverse) {
            std::string from = Field(line, layout.FromId);
            if (from.empty() || from != previousFrom) {
                station = GetStation(from, "", false);
                sourceName.reset();
                backSight = CurrentBackSight();
                if (!StationFoundInPlace)
                    from.clear();
            }
            observedFrom = std::move(from);
            if (!CurrentSurvey)
                return;
            const std::string target = Field(line, layout.TargetId);
            const ComPtr<ISurveyPoint> point = OleGet(CurrentSurvey, &ISurvey::AddSurveyPoint);
            const double reading = ClockwiseReading(DegreesField(Field(line, layout.HorzReading)), conventions);
            if (!memoryTraverse && StationCountOf(CurrentTraverse.Get()) == 0) {
                memoryTraverse = CurrentTraverse;
                memoryTarget = target;
                // As the book will hold it: less a backsight record's reading.
                memoryReading = reading - backsightReading;
            } else {
                if (!sourceName)
                    sourceName = SourceNameOf(station.Get());
                if (*sourceName == target)
                    backsightReading = reading;
            }
            SetNumber(point.Get(), target);
            const double distance = NumberField(Field(line, layout.Distance));
            const double vertical = DegreesField(Field(line, layout.VertAngle));
            // The book reads a missing vertical angle as a level sight. A
            // record without one (a line cut by the end of the file, say)
            // therefore hands on neither its slope distance nor the target
            // height, of which the book would make a place and a height the
            // file does not give; a distance so left out is named after the
            // import.
            const bool vertKnown = !std::isnan(vertical);
            if (!vertKnown && !std::isnan(distance)) {
                if (noVertCount == 0) {
                    noVertLine = LineNumber;
                    noVertTarget = target;
                }
                ++noVertCount;
            }
            OleCall(point, &ICustomSurveyPoint::Set_Length, vertKnown ? distance : NaN);
            SetRadians(OleGet(point, &ICustomSurveyPoint::Get_VertAngle).Get(), vertical);
            const auto horizontal = horzKind == 0 ? &ICustomSurveyPoint::Get_DirAngle : &ICustomSurveyPoint::Get_HorzAngle;
            SetRadians(OleGet(point, horizontal).Get(), reading - backsightReading);
            OleCall(point, &IGeoPoint::Set_KindDescription, Utf8ToWide(Field(line, layout.Description)));
            if (vertKnown && !std::isnan(targetHeight))
                OleCall(point, &ICustomSurveyPoint::Set_VaneHeight, targetHeight);
            // The point was named target: its number reads back as that.
            TakeBackObservation(backSight, point.Get(), target);
        }
    });

    OleCall(HostEditor, &ISurveyEditor::Update);
    OleCall(HostEditor, &ISurveyEditor::Set_ActiveFieldTraverse, CurrentTraverse.Get());
    TSurveyImports::Execute();

    // The first traverse turned so that its first observation, when it aimed
    // at the begin aiming point, reads 0. One set-up on a known point with a
    // back sight, a traverse without stations, is turned as well: its
    // pickets would otherwise keep the raw circle readings. The first
    // element of the station list (the first station, or the leg into the
    // end point) is turned when it holds an angle. The begin point set up
    // again later, aimed at the begin aiming point (a closed polygon's
    // first vertex, whose backsight is its last one), is turned in the same
    // way by its own reading there.
    if (memoryTraverse &&
        memoryTarget == NumberOf(OleGet(memoryTraverse, &IFieldTraverse::Get_AimingBeginPoint).Get())) {
        const auto reduce = [](ICustomSurveyPoint* Point, double Reading) {
            const ComPtr<IGeodesyAngle> angle = OleGet(Point, &ICustomSurveyPoint::Get_HorzAngle);
            if (!IsUndefined(RadiansOf(angle.Get())))
                SetRadians(angle.Get(), RadiansOf(angle.Get()) - Reading);
        };
        const auto reduceSurvey = [&](ISurvey* Survey, double Reading) {
            const int count = OleGet(Survey, &ISurvey::Get_SurveyPointCount);
            for (int i = 0; i < count; ++i)
                reduce(OleGet(Survey, &ISurvey::Get_SurveyPoints, i).Get(), Reading);
        };
        reduce(StationOf(memoryTraverse.Get(), 0).Get(), memoryReading);
        const ComPtr<ISurvey> first = SurveyOf(memoryTraverse.Get(), 0);
        reduceSurvey(first.Get(), memoryReading);
        for (const ComPtr<ISurvey>& survey : SurveysAtBegin(memoryTraverse.Get())) {
            if (SameMeasuring(survey.Get(), first.Get()))
                continue;
            if (const ComPtr<ISurveyPoint> sight = SurveyPointNamed(survey.Get(), memoryTarget))
                reduceSurvey(survey.Get(), RadiansOf(OleGet(sight, &ICustomSurveyPoint::Get_HorzAngle).Get()));
        }
    }
    if (noVertCount > 0)
        MessageDlg(NoVertAngleMessage(noVertLine, noVertTarget, noVertCount), mtWarning, mbOK);
}
