// The Elta reader. Columns count from 1 in the cut line; a line with "R5"
// in columns 5-6 loses its columns 7-15 first. Columns 8-9 give the kind:
// "KR" a point line (column 11: "S" station, "A" orientation, else target),
// "TR" a settings line.

#include "plugin-import/trimble_survey_imports.h"

#include "platform/files/ansi_text_file.h"
#include "platform/text/text_case.h"
#include "plugin-import/book_access.h"
#include "plugin-import/fixed_columns.h"
#include "plugin-import/import_angles.h"
#include "typelib/additional_point_interfaces.h"

#include <cmath>

namespace {

// The line as its columns count: cut, and without columns 7-15 for "R5".
std::string PointLine(std::string_view Bytes)
{
    // Every later step takes its lines through here, so the column numbers the reader uses are the
    // same for R5 lines and for other lines.
    std::string line = CutLine(Bytes, false);
    if (line.size() >= 6 && line.compare(4, 2, "R5") == 0)
        line.erase(6, std::min<size_t>(9, line.size() - 6));
    return line;
}

// The raw characters of columns From to To (from 1), as they stand.
std::string Code(const std::string& Line, int From, int To)
{
    // A start past the end gives an empty code, and substr cuts an end past the end. So an
    // 8-column line gives one character for columns 8-9 and matches neither "KR" nor "TR".
    if (From > static_cast<int>(Line.size()))
        return {};
    return Line.substr(From - 1, To - From + 1);
}

// The letter of column Column is Letter; with AnyCase also in lower case.
bool LetterAt(const std::string& Line, int Column, char Letter, bool AnyCase)
{
    if (Column > static_cast<int>(Line.size()))
        return false;
    const char c = Line[Column - 1];
    // The lower-case form is built by offset from 'A', so AnyCase only has meaning for an
    // upper-case Letter: 'X' then also accepts 'x'.
    return c == Letter || (AnyCase && c == Letter - 'A' + 'a');
}

// Blocks 1, 2 and 3: their values, and the units written after them
// ("grd" after an angle in gon; none for the reader's DDD.MMSS). A block
// takes twenty columns, the last of which is the field mark "|" in the R4
// and R5 layouts: a unit ends before it.
std::string Value1(const std::string& Line) { return Columns(Line, 22, 32); }
// The block codes sit at columns 19, 39 and 59, each value starts three columns after its code and
// each unit follows its value, so every block is the previous one shifted by twenty columns.
std::string Value2(const std::string& Line) { return Columns(Line, 42, 52); }
std::string Value3(const std::string& Line) { return Columns(Line, 62, 72); }
std::string Unit2(const std::string& Line) { return Columns(Line, 53, 57); }
std::string Unit3(const std::string& Line) { return Columns(Line, 73, 77); }

} // namespace

// Only lines reading "KR" or "TR" in columns 8-9 count towards the format check, and only "KR"
// lines go further. Orientation lines add no name, so latest keeps the name of the line before
// them.
void TTrimbleSurveyImports::PreScan(TAnsiTextFile& F)
{
    std::string latest;
    int records = 0;
    ReadLines(F, [&](std::string_view Bytes) {
        const std::string line = PointLine(Bytes);
        const std::string kind = Code(line, 8, 9);
        records += kind == "KR" || kind == "TR";
        if (kind != "KR")
            return;
        if (LetterAt(line, 11, 'S', false)) {
            latest = Columns(line, 13, 17);
            Stations.AddUnique(latest);
        } else if (!LetterAt(line, 11, 'A', false)) {
            latest = Columns(line, 14, 17);
            // A target is tied to the index of the last station added, or -1 before any station.
            // AddUnique adds nothing for a repeated station name.
            Targets.Add(latest, Stations.Count() - 1);
        }
        // Only upper-case X and Y count here, and both values must parse. The known point takes
        // the latest station or target name, including the one before an orientation line.
        if (LetterAt(line, 19, 'X', false) && LetterAt(line, 39, 'Y', false)) {
            const double x = StrToValue(Value1(line));
            const double y = StrToValue(Value2(line));
            if (!std::isnan(x) && !std::isnan(y))
                KnownPoints.push_back({x, y, NumberField(Value3(line)), latest});
        }
    });
    // Gets the number of KR and TR lines, which is 0 for a file with neither kind.
    CheckFormatFound(records, "Elta");
    // No dialog asks which stations form the main traverse: all of them do,
    // as the dialog would offer them.
    for (int i = 0; i < Stations.Count(); ++i)
        Stations.SetObject(i, 1);
}

void TTrimbleSurveyImports::Execute()
{
    // Nothing is read when no file is chosen.
    if (!ChooseFile("Все файлы (*.*)|*.*|Текстовые файлы (*.txt)|*.txt|Файлы формата Elta (*.dat)|*.dat", 3))
        return;
    TAnsiTextFile file(FileName);
    // PreScan runs over the whole file before the second pass below builds the traverses.
    PreScan(file);

    CurrentTraverse = NewTraverse(false);
    OleCall(CurrentTraverse, &IMeasuring::Set_VertAnglesAreFromZenith, false);

    // These values carry state from line to line. The heights stay NaN until a TR line gives them,
    // station stays empty until the first station line, and earlyHeight records an "ih" seen
    // before any station.
    double targetHeight = NaN;
    double instrumentHeight = NaN;
    bool earlyHeight = false;
    ComPtr<IFieldTraversePoint> station;

    ReadLines(file, [&](std::string_view Bytes) {
        const std::string line = PointLine(Bytes);
        const std::string kind = Code(line, 8, 9);
        if (kind == "KR") {
            if (LetterAt(line, 11, 'S', false)) {
                const std::string name = Columns(line, 13, 17);
                station = GetStation(name, "", true);
                SetNumber(station.Get(), name);
                FitToKnownPoint(station.Get());
                // Station lines give coordinates whatever their codes, each
                // only when it is a number.
                if (const double x = StrToValue(Value1(line)); !std::isnan(x))
                    SetX(station.Get(), x);
                if (const double y = StrToValue(Value2(line)); !std::isnan(y))
                    SetY(station.Get(), y);
                if (const double h = StrToValue(Value3(line)); !std::isnan(h))
                    OleCall(station, &IGeoPoint::Set_Height, h);
                // Once earlyHeight is set it stays set, so each later station line takes the
                // latest instrumentHeight. The survey takes that height only while it has none.
                if (earlyHeight && !std::isnan(instrumentHeight)) {
                    OleCall(station, &IFieldTraversePoint::Set_InstrumentHeight, instrumentHeight);
                    if (std::isnan(OleGet(CurrentSurvey, &ISurvey::Get_InstrumentHeight)))
                        OleCall(CurrentSurvey, &ISurvey::Set_InstrumentHeight, instrumentHeight);
                }
            } else if (LetterAt(line, 11, 'A', false)) {
                const int count = StationCountOf(CurrentTraverse.Get());
                // An orientation line naming the last station continues the current traverse, and
                // one naming another station starts a new traverse. For example, with last station
                // 12 and columns 13-17 reading 15, a new traverse begins; with no stations yet
                // nothing changes.
                if (count > 0 && NumberOf(StationOf(CurrentTraverse.Get(), count - 1).Get()) != Columns(line, 13, 17)) {
                    CurrentTraverse = NewTraverseForEditor(HostEditor.Get());
                    OleCall(CurrentTraverse, &IMeasuring::Set_VertAnglesAreFromZenith, false);
                    // Every traverse of one file counts its angles as the first.
                    OleCall(CurrentTraverse, &IMeasuring::Set_AnglesAreLeft, AnglesAreLeft);
                }
            } else if (CurrentSurvey) {
                // Target lines are read only once a survey is current, and their name comes from
                // columns 14-17, one column narrower than a station name.
                const std::string name = Columns(line, 14, 17);
                ComPtr<ISurveyPoint> point;
                // The search runs from the last point down and stops at the first match, so a
                // target seen again updates its latest point instead of adding a new one.
                for (int i = OleGet(CurrentSurvey, &ISurvey::Get_SurveyPointCount) - 1; i >= 0 && !point; --i)
                    if (ComPtr<ISurveyPoint> p = OleGet(CurrentSurvey, &ISurvey::Get_SurveyPoints, i);
                        NumberOf(p.Get()) == name)
                        point = p;
                if (!point) {
                    point = OleGet(CurrentSurvey, &ISurvey::AddSurveyPoint);
                    SetNumber(point.Get(), name);
                }
                // The height from the last "th" settings line applies, or NaN if none has come
                // yet.
                OleCall(point, &ICustomSurveyPoint::Set_VaneHeight, targetHeight);
                const std::string code1 = Code(line, 19, 20);
                const std::string code2 = Code(line, 39, 40);
                const std::string code3 = Code(line, 59, 60);
                // SD and HD both read block 1, and the code decides which length is set. The
                // angles below are read in the unit written after their values.
                if (code1 == "SD")
                    OleCall(point, &ICustomSurveyPoint::Set_Length, NumberField(Value1(line)));
                if (code2 == "Hz")
                    SetRadians(OleGet(point, &ICustomSurveyPoint::Get_HorzAngle).Get(),
                               AngleField(Value2(line), AngleUnitField(Unit2(line))));
                if (code3 == "V3")
                    SetRadians(OleGet(point, &ICustomSurveyPoint::Get_VertAngle).Get(),
                               AngleField(Value3(line), AngleUnitField(Unit3(line))));
                if (code1 == "HD")
                    OleCall(point, &ICustomSurveyPoint::Set_HorzLength, NumberField(Value1(line)));
                // A lower-case h at column 59 marks block 3 as a height difference; case matters
                // here, while the coordinate letters below accept either case.
                if (LetterAt(line, 59, 'h', false))
                    OleCall(point, &ICustomSurveyPoint::Set_DH, NumberField(Value3(line)));
                FitToKnownPoint(point.Get());
                if (LetterAt(line, 19, 'X', true))
                    SetX(point.Get(), NumberField(Value1(line)));
                if (LetterAt(line, 39, 'Y', true))
                    SetY(point.Get(), NumberField(Value2(line)));
                if (LetterAt(line, 59, 'Z', true))
                    OleCall(point, &IGeoPoint::Set_Height, NumberField(Value3(line)));
                TakeBackObservation();
            }
            // Any point line with X and Y blocks, including station and orientation lines, also
            // adds a known point to the current traverse, named from columns 14-17.
            if (LetterAt(line, 19, 'X', true) && LetterAt(line, 39, 'Y', true)) {
                const ComPtr<IAdditionalPoint> known =
                    OleGet(CurrentTraverse, &IFieldTraverse::AddAdditionalPoint, IntersectionKnownPoint);
                SetXY(known.Get(), NumberField(Value1(line)), NumberField(Value2(line)));
                if (LetterAt(line, 59, 'Z', true))
                    OleCall(known, &IGeoPoint::Set_Height, NumberField(Value3(line)));
                SetNumber(known.Get(), Columns(line, 14, 17));
            }
        } else if (kind == "TR") {
            const std::string code2 = Code(line, 39, 40);
            // A start direction counts only before the first station line; later "Om" blocks are
            // ignored.
            if (code2 == "Om" && !station)
                SetRadians(OleGet(CurrentTraverse, &IFieldTraverse::Get_BeginDirAngle).Get(),
                           AngleField(Value2(line), AngleUnitField(Unit2(line))));
            if (Code(line, 19, 20) == "th")
                targetHeight = NumberField(Value1(line));
            // Trace: "ih" 1.5 before any station sets earlyHeight, so station A takes 1.5 at its
            // line. A later "ih" 1.6 only updates instrumentHeight, which station B then takes
            // while A keeps 1.5.
            if (code2 == "ih") {
                instrumentHeight = NumberField(Value2(line));
                if (!station)
                    earlyHeight = true;
                if (!earlyHeight) {
                    OleCall(station, &IFieldTraversePoint::Set_InstrumentHeight, instrumentHeight);
                    OleCall(CurrentSurvey, &ISurvey::Set_InstrumentHeight, instrumentHeight);
                }
            }
        }
    });

    OleCall(HostEditor, &ISurveyEditor::Update);
    // The last traverse started becomes the active one.
    OleCall(HostEditor, &ISurveyEditor::Set_ActiveFieldTraverse, CurrentTraverse.Get());
    TSurveyImports::Execute();
}
