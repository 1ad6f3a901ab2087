#pragma once
// TSurveyImports: the base of the four instrument importers. One object
// serves one run of one import command: it holds the host's editor, the
// state a reader shares with the routines it calls (the current traverse
// and survey, the name lists of the pre-scan, the known points of the file,
// the unit factor) and the parsing of record fields. It reaches the book
// only through the automation interfaces of the editor it is given.
//
// The routines that put stations, observations and known points into the
// book live in station_adding.cpp and known_point_fit.cpp; the common finish
// (the base Execute) and the post-pass in import_finish.cpp.

#include "platform/com/com_ptr.h"
#include "platform/forms/file_dialogs.h"
#include "platform/text/wide_string.h"
#include "plugin-import/import_angles.h"
#include "plugin-import/import_name_lists.h"
#include "plugin-import/known_point.h"
#include "plugin-import/named_points.h"
#include "plugin-import/station_index.h"
#include "typelib/book_interface.h"
#include "typelib/editor_interface.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TAnsiTextFile;

class TSurveyImports {
public:
    // Keeps Editor and counts the book's traverses; a failing automation call
    // raises out of the constructor.
    TSurveyImports(ISurveyEditor* Editor, bool VertAnglesFromZenith, bool AnglesAreLeft);
    virtual ~TSurveyImports();
    TSurveyImports(const TSurveyImports&) = delete;
    TSurveyImports& operator=(const TSurveyImports&) = delete;

    // Reads the file F (bound to the chosen name) once, filling KnownPoints,
    // Stations, Targets and the file's conventions; opens and closes F.
    virtual void PreScan(TAnsiTextFile& F) = 0;
    // The common finish after a reader has read its file: the begin and end
    // aiming points of the first imported traverse, its north direction, the
    // book's recalculation, the traverse's end by its type and the stations
    // completed from known points. Each reader's override asks for the file,
    // reads it into the book and calls this at its end.
    virtual void Execute();
    // The post-pass after Execute: the import's traverses that hold nothing
    // taken out (LeaveNoStandIns); begin aiming points without coordinates
    // placed from observations of the begin point; then every imported begin
    // point with coordinates stores its leg from its begin aiming point as
    // that point finally stands (SettleBeginPoints), so that no later edit
    // or recalculation moves it.
    void ResolveAimingBeginPoints();

    // Runs Import (the importer's work on the book). When it raises, the
    // traverses the import added are taken out again, last first, the book's
    // Modified flag is put back, the editor refreshed, and the error goes on
    // with its message: everything an import changes lies in its own
    // traverses, so the book is as it was. An import that added traverses
    // but put nothing into them (a file of another format whose records
    // happen to share a tag with the reader's) is refused in the same way,
    // with the message of a file without data of the reader's format.
    void RunGuarded(const std::function<void()>& Import);

    // The editor's book, asked afresh.
    ComPtr<IGeodesyBook> GetGeodesyBook() const;
    // The first known point named exactly Name; without one, a point with an
    // empty name and unknown coordinates (callers test found as "its Name
    // equals Name").
    TKnownPoint FindKnownPoint(std::string_view Name) const;
    // The first known point named exactly Name, when the file gives both its
    // coordinates.
    std::optional<TKnownPoint> KnownPlace(std::string_view Name) const;

    // The fields of Line split at the characters of Separators (blanks right
    // after a separator belong to it; a separator that ends the line adds no
    // field), each cut of blanks and control characters; List gets at least
    // ten entries, the missing ones empty.
    static void SplitFields(std::string_view Line, std::string_view Separators, std::vector<std::string>& List);
    // The number of a field times UnitFactor: the point as decimal separator,
    // else the system's; NaN for an empty or unreadable text. Never raises.
    double StrToValue(std::string_view Text) const;
    // The same number without UnitFactor.
    static double ReadNumber(std::string_view Text);

    // What every reader does with its file (reader_support.cpp) ------------------------

    // Runs the open dialog with Filter and FilterIndex (from 1; 0 the first);
    // false when it was cancelled, else FileName is the chosen file.
    bool ChooseFile(const std::string& Filter, int FilterIndex);
    // Opens F, hands each line's windows-1251 bytes to Line with LineNumber
    // counting, and closes F whatever happens. A line that begins with a
    // control character other than the tab (the trailer of a transmission,
    // ETX and a checksum) is no record of any reader and is passed over as
    // a blank line is, though it counts. The lines of a whole read are kept
    // for the next read of the same F (the main pass after the pre-scan),
    // which takes them from memory instead of the file.
    void ReadLines(TAnsiTextFile& F, const std::function<void(std::string_view)>& Line);
    // Stops a file in which the pre-scan found no record of Format:
    // "Файл ... не содержит данных в формате ...". Format is kept for the
    // same message after an import that put nothing into the book.
    void CheckFormatFound(int Records, const std::string& Format);

    // Fields a reader converts, blanks cut: a blank field is empty (NaN,
    // UndefinedValue for an angle), text that is no number ends the import
    // with "Ошибка в строке N: "text" не является числом", and a number that
    // is no DDD.MMSS angle (minutes or seconds of 60 and more, too few
    // digits) with "Ошибка в строке N: "text" не является углом в формате
    // ГГГ.ММСС".
    double NumberField(std::string_view Text) const;       // times UnitFactor
    double AngleField(std::string_view Text, TAngleUnit Unit = TAngleUnit::DDDMMSS) const;  // in radians
    double DegreesField(std::string_view Text) const;      // decimal degrees in radians
    int WholeField(std::string_view Text) const;           // a whole number; blank too is an error
    [[noreturn]] void RaiseNotNumber(std::string_view Text) const;
    // The unit a file names for its angles, Name (blank: DDD.MMSS, as the
    // readers assume); a name the readers do not know ends the import with
    // "Ошибка в строке N: единицы измерения "Name" не поддерживаются".
    TAngleUnit AngleUnitField(std::string_view Name) const;

    // Finds or makes the station called Name (SourceName, when given, must
    // name its source station); may change CurrentTraverse, starts surveys
    // and sets CurrentSurvey. A station record (StartSurvey) for the begin
    // point, when the last station has observed it, occupies the end of a
    // loop: a new station, reached by that observation.
    ComPtr<IFieldTraversePoint> GetStation(const std::string& Name, const std::string& SourceName, bool StartSurvey);
    // The last GetStation found its station in the traverse current at the
    // call and started no survey: it changed at most CurrentSurvey, and the
    // same call again, with nothing changed in between, gives the same.
    bool StationFoundInPlace = false;
    // The station a foresight record from the set-up on From names, found or
    // made as GetStation finds or makes it, but for two cases. From the last
    // station of the current traverse to its begin point, the foresight
    // closes a loop: it reaches a new station of that name, on which the
    // traverse ends. To a station the traverses already have and reached
    // from another station, it is a check observation from the set-up and
    // reaches no station: nil, and the caller keeps it as a side shot.
    ComPtr<IFieldTraversePoint> GetForesightStation(const std::string& Name, IFieldTraversePoint* From);
    // Starts at Station a set-up turned from the point Backsight rather than
    // from the station's source: a hanging traverse whose begin point stands
    // on Station, named like it, with its instrument height, and whose begin
    // aiming point is Backsight, on its known coordinates and height, or,
    // when the file gives none, in the direction Bearing (radians) from the
    // begin point. A survey started at that begin point becomes
    // CurrentSurvey, the traverse CurrentTraverse; the survey the station
    // record started at Station goes when nothing was observed in it. Changes
    // nothing and returns false when there is nothing to turn from: no known
    // coordinates and no bearing.
    bool SetUpOnBacksight(IFieldTraversePoint* Station, const std::string& Backsight, double Bearing);
    // Adds a traverse with the importer's angle conventions, at the origin,
    // its begin aiming direction due north (or a begin direction angle of 0).
    ComPtr<IFieldTraverse> NewTraverse(bool IsAimingDirAngle);
    // After an observation: when the current survey's last point is the back
    // sight of its station, copies its measurements into the station.
    void TakeBackObservation();
    // The current survey's station and the name of its source station, as
    // TakeBackObservation looks them up; no station when there is no current
    // traverse or survey, or the survey's station is no traverse station or
    // has no source.
    struct TBackSight {
        ComPtr<IFieldTraversePoint> Station;
        std::string SourceName;
    };
    TBackSight CurrentBackSight();
    // TakeBackObservation for Last, the current survey's last point, named
    // LastName, with the back sight CurrentBackSight gives: a reader that
    // observes from one station record after record looks it up once.
    void TakeBackObservation(const TBackSight& BackSight, ICustomSurveyPoint* Last, const std::string& LastName);
    // Shifts, then turns, the first imported traverse so that observed points
    // fall on known points of the same name.
    void FitToKnownPoint(ICustomSurveyPoint* Point);

    ComPtr<ISurveyEditor> HostEditor;
    std::vector<TKnownPoint> KnownPoints;
    int TraverseCountBefore = 0;    // traverses from this index on are the import's
    bool VertAnglesFromZenith = false;
    bool AnglesAreLeft = false;
    TFileDialogOptions OpenDialog;  // the readers set its filter and run it
    std::string FileName;           // the file the user chose
    int LineNumber = 0;             // the line being read, from 1
    ComPtr<IFieldTraverse> CurrentTraverse;
    ComPtr<ISurvey> CurrentSurvey;
    bool AimingBeginKnown = false;  // a known point became a begin aiming point
    TStationList Stations;
    TTargetList Targets;
    int NorthTarget = -1;           // index in Targets of the north target; -1 none
    int ZenithVote = 0;
    double UnitFactor = 1.0;
    bool PicketAnglesAreLeft = false;
    int FitCount = 0;
    TKnownPoint MatchedKnownPoint;
    bool PlacedByFile = false;      // the first traverse stands where the file put it: no fit
    bool DirectionsRead = false;    // the file's horizontal values are direction angles
    // The point the first set-up was turned from by a bearing, as the file
    // names it; empty when the file names none.
    std::string BeginBacksight;

private:
    // GetStation's steps. The station Found by the search (a survey started
    // at it with StartSurvey), or without one a new station; TraverseBefore
    // was current before the search.
    ComPtr<IFieldTraversePoint> TakeOrMakeStation(const std::string& Name, const std::string& SourceName,
                                                  bool StartSurvey, const ComPtr<IFieldTraversePoint>& Found,
                                                  IFieldTraverse* TraverseBefore);
    // From is the last station of Traverse, which begins on a point called
    // Name, does not reach From by its first leg and is no closed polygon:
    // a foresight from there to Name closes a loop.
    bool ClosesLoopFrom(IFieldTraverse* Traverse, IFieldTraversePoint* From, const std::string& Name);
    ComPtr<IFieldTraversePoint> FindExistingStation(const std::string& Name, const std::string& SourceName);
    ComPtr<IFieldTraversePoint> MatchingStation(IFieldTraverse* Traverse, const WideString& Name,
                                                const WideString& SourceName);
    void KeepStation(const ComPtr<IFieldTraversePoint>& Station);
    void MakeStation(const std::string& Name, const std::string& SourceName, ComPtr<IFieldTraversePoint>& Station);
    bool ContinueFromForesight(const std::string& Name, const std::string& SourceName,
                               ComPtr<IFieldTraversePoint>& Station);
    ComPtr<IFieldTraverse> SideTraverseFor(ISurvey* Survey, ICustomSurveyPoint* Foresight);
    // A hanging traverse of the importer's conventions whose begin point
    // stands on Station (a link) with InstrumentHeight.
    ComPtr<IFieldTraverse> HangingTraverseAt(IGeoPoint* Station, double InstrumentHeight);
    void PlaceAtKnownPoint(const std::string& Name, ComPtr<IFieldTraversePoint>& Station);
    void NameNewStation(const std::string& Name, ComPtr<IFieldTraversePoint>& Station);
    void ChooseSurveyOf(IFieldTraversePoint* Station, const std::string& Name);
    void StartSurveyAt(IFieldTraversePoint* Station);
    bool IsMainStationOf(IFieldTraverse* Traverse, const std::string& Name);

    // The finish's steps.
    void ChooseAimingPoints(IFieldTraverse* First, int& EndChoice);
    // A loop whose last station sighted its begin point, other than back
    // along the leg it came by, closes by that sight: it reaches a station
    // of the begin point's name, the traverse's new last.
    void AddClosingStation(IFieldTraverse* Traverse);
    void TurnToNorth(IFieldTraverse* First);
    void CloseTraverseEnd(IFieldTraverse* First, int EndChoice);
    // The end of a closed polygon ("Замкнутый"), whose last station is Last.
    void CloseOnLastVertex(IFieldTraverse* First, IFieldTraversePoint* Last);
    // Places First's begin aiming point, on which the polygon is oriented
    // and ends, on its last vertex Last, by what the first survey observed of
    // it and Back, the last vertex's sight back to the begin point (nil
    // without one).
    void PlaceLastVertex(IFieldTraverse* First, IFieldTraversePoint* Last, ISurvey* FirstSurvey, ISurveyPoint* Back);
    // The end of a loop back onto its begin point ("Сомкнутый").
    void CloseOnBeginPoint(IFieldTraverse* First, int EndChoice);
    void RepointToAiming(IFieldTraverse* First, IGeoPoint* Last, IGeoPoint* Aiming);
    // Point, when a known point of the file has its name and coordinates,
    // takes those coordinates, and with WithHeight its height when known.
    void TakeKnownPlace(IGeoPoint* Point, bool WithHeight);
    // Point stands exactly on the known point of its name.
    bool StandsOnKnownPoint(IGeoPoint* Point);
    void CompleteFromKnownPoints(IGeoPoint* Point);
    void SettleBeginPoints();
    // A reader starts a traverse at the origin before it knows whether the
    // file puts anything into it (a set-up repeated on a station, an
    // orientation line): the import's traverses that hold nothing are taken
    // out again, unless all of them do (the guard then refuses the file),
    // and the active traverse, when it was one of them, becomes the import's
    // last. A begin point that no record named and that stands on no other
    // point loses the stand-in place and height at the origin, whatever else
    // its traverse holds: nothing in the file puts it there.
    void LeaveNoStandIns();

    // The begin points the station search has looked at, held until the
    // importer goes: the book then hands the same objects out again instead
    // of making and freeing one for every record (the stations themselves
    // are held by the index).
    std::unordered_map<IFieldTraversePoint*, ComPtr<IFieldTraversePoint>> KeptStations;

    // The lines of the last whole read of a file, for ReadLines.
    struct TKeptLines {
        const TAnsiTextFile* File = nullptr;
        std::string FileName;
        std::string Bytes;         // the lines one after another
        std::vector<size_t> Ends;  // where each line ends in Bytes
    };
    TKeptLines KeptLines;
    TStationIndex StationIndex;
    // The points the import named; a begin point not among them is a
    // stand-in (LeaveNoStandIns).
    TNamedPoints NamedPoints;

    // The imported traverses, the first one first.
    std::vector<ComPtr<IFieldTraverse>> ImportedTraverses() const;
    ComPtr<IFieldTraverse> FirstImportedTraverse() const;
    // The import added traverses and every one of them is empty: no
    // station, survey or additional point.
    bool AddedOnlyEmptyTraverses() const;
    // The format CheckFormatFound was last asked about.
    std::string FormatName;
};

// Adds a traverse to Editor's book for readers that fix their conventions
// themselves: left angles, zenith distances, at the origin with its begin
// aiming direction due north.
ComPtr<IFieldTraverse> NewTraverseForEditor(ISurveyEditor* Editor);
