// Mode 3 of the text import: every row is a picket measured from some
// station. The stations are found by computing back from the rows to their
// standing points, matched with rows that lie on them, confirmed by the
// user, added to the traverse; then every row becomes a picket of the
// survey standing on its station, and the rows lying on stations fill the
// stations' measurements too.

#include "exchange/text_import_driver.h"

#include "exchange/exchange_host.h"
#include "exchange/import_station.h"
#include "exchange/station_selection.h"
#include "exchange/text_import_steps.h"
#include "exchange/unreadable_cells.h"
#include "foundation/collections/local_heap.h"
#include "foundation/progress.h"
#include "foundation/numbers/values.h"
#include "platform/text/text_case.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/traverse_point.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Points closer than this are one point.
constexpr double SamePoint = 0.2;
// A file point this close to a found station ends the search for the nearest.
constexpr double CloseEnough = 0.05;

// This is plan distance only; heights play no part.
double Distance(const TModelPoint& A, const TModelPoint& B) { return std::hypot(A.X - B.X, A.Y - B.Y); }

// The points of a traverse in search order.
std::vector<TTraversePoint*> SearchOrder(TFieldTraverse& Traverse)
{
    // The finders return the first match in this order: aiming begin, begin, stations, end, then
    // aiming end.
    std::vector<TTraversePoint*> points{Traverse.AimingBeginPoint.get(), Traverse.BeginPoint.get()};
    for (const auto& station : Traverse.Stations)
        points.push_back(station.get());
    points.push_back(Traverse.EndPoint.get());
    points.push_back(Traverse.AimingEndPoint.get());
    return points;
}

bool CorrectedKnown(TCustomGeoPoint& Point, TModelPoint& P)
{
    // P is assigned even when unknown; either coordinate being NaN makes the point count as
    // unknown.
    P = {Point.GetCorrectedX(), Point.GetCorrectedY()};
    return !HasNaN(P);
}

// The standing point of a row: back along its direction by its horizontal length.
bool StandingPoint(const TImportRow& Row, double E, TModelPoint& P)
{
    if (std::isnan(Row.X) || std::isnan(Row.Y) || std::isnan(Row.L) || IsUndefined(Row.A))
        return false;
    // The horizontal length is the slope length times cos E, kept positive. For example, L 100 and
    // E 0.1 rad give h ≈ 99.50. With A 0 and the row at (500, 200), the standing point is (400.50,
    // 200).
    const double h = std::fabs(std::cos(E) * Row.L);
    P = {Row.X - std::cos(Row.A) * h, Row.Y - std::sin(Row.A) * h};
    return true;
}

class TStationsAndPicketsImport {
public:
    // Whether angles and lengths are taken exactly is fixed once, from the frame, for the whole
    // run.
    TStationsAndPicketsImport(TExchangeHost& Host, TImportTextEngine& Reader, TImportFrameState& Frame)
        : Host(Host), Reader(Reader), Frame(Frame), exact_(ExactAnglesAndLengths(Frame))
    {
    }

    void Run();

    TSurvey* FindSurveyAtPoint(const TModelPoint& P) const;
    TTraversePoint* FindTraversePointAt(const TModelPoint& P) const;
    TTraversePoint* FindTraversePointByName(const std::string& Name) const;
    TImportStation* FindFoundStation(const TModelPoint& P) const;

private:
    TImportStation* NewRecord(const TModelPoint& P);
    void FirstPass();
    void MatchStations();
    void AddStations();
    void SecondPass();
    void StationRow(const TImportRow& Row);
    void BackMeasurement(const TImportRow& Row);
    void Picket(const TImportRow& Row, double E);
    void Finish();
    bool FileTakesPosition(TTraversePoint* Station) const;
    // The standing height of Point's source from the leg into Point, when
    // the source has none yet.
    void SourceInstrumentHeight(TTraversePoint& Point, double Height) const;

    TExchangeHost& Host;
    TImportTextEngine& Reader;
    TImportFrameState& Frame;
    const bool exact_;
    TFieldTraverse* traverse_ = nullptr;
    int firstStation_ = 0;
    // The records behind found_ and filePoints_ are allocated here. The finish step clears all
    // three together.
    TLocalHeap heap_;
    TImportStationList filePoints_;
    TImportStationList found_;
    TSurvey* errorSurvey_ = nullptr;
    // Cells of the second pass whose text gave no value.
    TUnreadableCells unreadable_;
    // Whether the run has changed the book: a traverse made, stations
    // added, a row of the second pass written.
    bool written_ = false;
};

// NaN height and BackRow -1 are the "none" marks that the selection grid and the later steps test
// for.
TImportStation* TStationsAndPicketsImport::NewRecord(const TModelPoint& P)
{
    auto* record = heap_.New<TImportStation>();
    record->Position = P;
    record->InstrumentHeight = std::numeric_limits<float>::quiet_NaN();
    record->BackRow = -1;
    return record;
}

// The first survey wins whose station has known corrected coordinates within SamePoint of P.
TSurvey* TStationsAndPicketsImport::FindSurveyAtPoint(const TModelPoint& P) const
{
    for (const auto& survey : traverse_->Surveys) {
        TModelPoint at;
        TCustomGeoPoint* station = survey->GetFromStation();
        if (station && CorrectedKnown(*station, at) && Distance(at, P) < SamePoint)
            return survey.get();
    }
    return nullptr;
}

TTraversePoint* TStationsAndPicketsImport::FindTraversePointAt(const TModelPoint& P) const
{
    for (TTraversePoint* point : SearchOrder(*traverse_)) {
        TModelPoint at;
        if (CorrectedKnown(*point, at) && Distance(at, P) < SamePoint)
            return point;
    }
    return nullptr;
}

TTraversePoint* TStationsAndPicketsImport::FindTraversePointByName(const std::string& Name) const
{
    // The match ignores case, so StationRow checks the exact name again.
    const std::string name = AnsiUpperCase(Name);
    for (TTraversePoint* point : SearchOrder(*traverse_))
        if (AnsiUpperCase(point->GetDisplayName()) == name)
            return point;
    return nullptr;
}

TImportStation* TStationsAndPicketsImport::FindFoundStation(const TModelPoint& P) const
{
    for (const TImportStationEntry& entry : found_)
        if (Distance(entry.Record->Position, P) < SamePoint)
            return entry.Record;
    return nullptr;
}

void TStationsAndPicketsImport::FirstPass()
{
    ForEachRow(Reader, [&] {
        const TImportRow row = ReadImportRow(Reader, Frame);
        // Every row becomes a file point at its own coordinates, whether or not a standing point
        // can be computed for it.
        filePoints_.push_back({row.Name, NewRecord({row.X, row.Y})});
        TModelPoint p;
        // A row lacking coordinates, length or direction finds no station. Standing points within
        // SamePoint of one already found merge into it; new ones are numbered "#1", "#2" in the
        // order they first appear.
        if (StandingPoint(row, ElevationAngle(row.V, FileFromZenith(Frame)), p) && !FindFoundStation(p))
            found_.push_back({"#" + std::to_string(found_.size() + 1), NewRecord(p)});
    });
}

void TStationsAndPicketsImport::MatchStations()
{
    // Each found station takes the nearest file point within SamePoint. The scan stops at the
    // first point closer than CloseEnough, so with distances 0.04 then 0.01 the first point is
    // taken.
    for (TImportStationEntry& station : found_) {
        const TModelPoint at = station.Record->Position;
        int nearest = -1;
        double best = std::numeric_limits<double>::infinity();
        for (int k = 0; k < int(filePoints_.size()); ++k) {
            const double d = Distance(filePoints_[k].Record->Position, at);
            if (d < best) {
                best = d;
                nearest = k;
            }
            if (best < CloseEnough)
                break;
        }
        if (nearest < 0 || best >= SamePoint)
            continue;
        station.Name = filePoints_[nearest].Name;
        // From here on, the station's position is the matched file point's own coordinates, not
        // the computed standing point.
        station.Record = filePoints_[nearest].Record;
        // A station matched to the first file point keeps BackRow -1.
        if (nearest == 0)
            continue;
        // The back row is the next later file point on the same spot. For example, a station
        // matched at row 5, with row 9 also within SamePoint, gets BackRow 9.
        for (int j = nearest + 1; j < int(filePoints_.size()); ++j)
            if (Distance(filePoints_[j].Record->Position, at) < SamePoint) {
                station.Record->BackRow = j;
                break;
            }
    }
}

void TStationsAndPicketsImport::AddStations()
{
    for (const TImportStationEntry& entry : found_) {
        // The station just added is taken as the next-to-last entry of Stations.
        Host.AddTraversePointExecute(nullptr);
        written_ = true;
        TTraversePoint* p = traverse_->Stations[traverse_->Stations.size() - 2].get();
        try {
            p->SetPosition(entry.Record->Position);
        } catch (const std::exception&) {
            // A position the model refuses leaves the one the station had.
        }
        p->SetNumber(entry.Name);
        // A NaN height leaves the station its own instrument height.
        if (!std::isnan(entry.Record->InstrumentHeight))
            p->InstrumentHeight = entry.Record->InstrumentHeight;
    }
}

bool TStationsAndPicketsImport::FileTakesPosition(TTraversePoint* Station) const
{
    const auto& list = traverse_->Stations;
    int i = -1;
    for (int k = 0; k < int(list.size()); ++k)
        if (list[k].get() == Station)
            i = k;
    if (i < 0)
        return false;
    const int n = int(list.size());
    // With both begin flags, indices 0 and 1 qualify; with only the begin point, index 0. At the
    // end, with n 10 and both end flags, indices 7 and 8 qualify. Index n - 1 never qualifies.
    const bool begin = Frame.BegAPChecked ? (i == 0 || (Frame.BegPChecked && i == 1)) : (Frame.BegPChecked && i == 0);
    const bool end = Frame.EndAPChecked ? (i == n - 3 || (Frame.EndPChecked && i == n - 2))
                                        : (Frame.EndPChecked && i == n - 3);
    return begin || end;
}

void TStationsAndPicketsImport::SourceInstrumentHeight(TTraversePoint& Point, double Height) const
{
    auto* source = dynamic_cast<TTraversePoint*>(Point.GetSourceStation());
    if (!source)
        return;
    const double sourceHeight = KnownHeight(*source);
    const double v = Point.GetCorrectedVertAngle();
    const double l = Point.GetCorrectedLength();
    if (std::isnan(sourceHeight) || std::isnan(Point.VaneHeight) || IsUndefined(v) || std::isnan(l) ||
        !std::isnan(source->InstrumentHeight))
        return;
    // As a worked case: point height 105, source height 100, vane 1.5, length 50 and angle 0.1 rad
    // give (105 - 100 + 1.5) - 50·sin 0.1 ≈ 1.51. A source that already has a height keeps it.
    source->InstrumentHeight = (Height - sourceHeight + Point.VaneHeight) - l * std::sin(v);
}

void TStationsAndPicketsImport::StationRow(const TImportRow& Row)
{
    TTraversePoint* t = FindTraversePointByName(Row.Name);
    // A row whose name matches a traverse point only when case is ignored is left to
    // BackMeasurement and Picket.
    if (!t || t->GetDisplayName() != Row.Name)
        return;
    // Unless angles are exact, the traverse's vertical angle correction is taken off the read
    // angle. An undefined angle passes through unchanged.
    const double v = exact_ || IsUndefined(Row.V) ? Row.V : Row.V - traverse_->VertAngleCorrection;
    t->SetLength(Row.L);
    t->SetVertAngle(v);
    t->SetDirAngle(Row.A);
    // In exact mode the read coordinates replace the station's only when it has none, or when
    // FileTakesPosition says the file supplies that end point.
    if (!exact_ || HasNaN(t->GetPosition()) || FileTakesPosition(t))
        t->SetPosition({Row.X, Row.Y});
    t->SetNumber(Row.Name);
    t->SetVaneHeight(Row.Vane);
    // This runs after the vane height, length and angle are set, because it reads them back from
    // the point.
    SourceInstrumentHeight(*t, Row.H);
    t->SetHeight(Row.H);
    // Setting the read angle once more after the height makes it the last value set.
    if (exact_)
        t->SetVertAngle(Row.V);
}

void TStationsAndPicketsImport::BackMeasurement(const TImportRow& Row)
{
    // The first found station whose back row names this row is used, and the back values go to the
    // point after it. A station without a next point ends the search too.
    for (const TImportStationEntry& station : found_) {
        const int back = station.Record->BackRow;
        if (back < 0 || back >= int(filePoints_.size()) || filePoints_[back].Name != Row.Name)
            continue;
        TTraversePoint* t = FindTraversePointByName(station.Name);
        auto* q = t ? dynamic_cast<TTraversePoint*>(t->GetNextPoint()) : nullptr;
        if (!q)
            return;
        q->BackLength = Row.L;
        q->BackVertAngle = exact_ || IsUndefined(Row.V) ? Row.V : Row.V - traverse_->VertAngleCorrection;
        q->BackVaneHeight = Row.Vane;
        // Once the back values are in, the point's own measurements or its position and height are
        // applied again through its setters.
        if (exact_) {
            q->SetLength(q->Length);
            q->SetVertAngle(q->VertAngle);
        } else {
            q->SetPosition(q->GetPosition());
            q->SetHeight(q->Height);
        }
        return;
    }
}

void TStationsAndPicketsImport::Picket(const TImportRow& Row, double E)
{
    TModelPoint p;
    const bool placed = StandingPoint(Row, E, p);
    // A row without a standing point goes to the error survey, which is made on first need.
    TSurvey* survey = placed ? FindSurveyAtPoint(p) : errorSurvey_;
    const bool left = Frame.LeftRightAnglesItemIndex == 1;
    // A standing point with no survey yet starts a new one, for example "Съемка №3" when two
    // surveys exist. This happens only when a traverse point lies there; otherwise the row is
    // dropped.
    if (!survey && placed) {
        TTraversePoint* t = FindTraversePointAt(p);
        if (!t)
            return;
        const std::string name = "Съемка №" + std::to_string(traverse_->GetSurveyCount() + 1);
        survey = traverse_->AddSurvey();
        survey->AnglesAreLeft = left;
        survey->Name = name;
        survey->SetFromStation(t);
        survey->AimingStation = t->GetSourceStation();
    } else if (!survey) {
        errorSurvey_ = traverse_->AddSurvey();
        errorSurvey_->AnglesAreLeft = left;
        errorSurvey_->Name = "Точки с ошибками";
        survey = errorSurvey_;
    }
    // The read angle is converted to the zenith convention of this survey.
    const double s = StoredVertAngle(Row.V, FileFromZenith(Frame), survey->GetVertAnglesAreFromZenith());
    auto point = std::make_unique<TSurveyPoint>(survey, Host.GetGeodesyBook());
    point->SetPosition({Row.X, Row.Y});
    point->SetHorzAngle(Row.B);
    point->SetLength(Row.L);
    point->SetDirAngle(Row.A);
    point->SetVertAngle(s);
    point->VaneHeight = Row.Vane;
    point->SetHeight(Row.H);
    point->SetNumber(Row.Name);
    // In exact mode the read measurements are set again after the height and the number, so they
    // are the last values set.
    if (exact_) {
        point->SetLength(Row.L);
        point->SetDirAngle(Row.A);
        point->SetVertAngle(s);
    }
    // The measurement setters place a point from its survey's station; a
    // survey standing on none (the error survey) has nothing to place it
    // from, so its point keeps the coordinates read.
    if (!survey->GetFromStation())
        point->SetPosition({Row.X, Row.Y});
    survey->SurveyPoints.push_back(std::move(point));
}

void TStationsAndPicketsImport::SecondPass()
{
    ForEachRow(Reader, [&] {
        const TImportRow row = ReadImportRow(Reader, Frame, &unreadable_);
        // This is set before the row is written, so a row that fails partway still marks the book
        // as changed.
        written_ = true;
        StationRow(row);
        BackMeasurement(row);
        Picket(row, ElevationAngle(row.V, FileFromZenith(Frame)));
    });
}

void TStationsAndPicketsImport::Finish()
{
    auto& list = traverse_->Stations;
    for (int i = 0; i + 1 < int(list.size()); ++i)
        SourceInstrumentHeight(*list[i], list[i]->Height);
    for (const auto& survey : traverse_->Surveys)
        if (survey->GetFromStation())
            EstimateSurveyInstrumentHeight(*survey, true);
    // The index is clamped to the list. For example, firstStation_ 4 with 3 stations gives index
    // 2.
    const auto first = [&] { return list[std::min(firstStation_, int(list.size()) - 1)].get(); };
    if (traverse_->GetFieldTraverseType() != FieldTraverseWithoutAdjoining) {
        // The first station's horizontal angle is made undefined both before and after the
        // recalculation from it.
        first()->SetHorzAngle(UndefinedValue);
        traverse_->Recalculate(first());
        first()->SetHorzAngle(UndefinedValue);
    }
    if (errorSurvey_) {
        auto& surveys = traverse_->Surveys;
        const auto at = std::find_if(surveys.begin(), surveys.end(),
                                     [this](const auto& s) { return s.get() == errorSurvey_; });
        // The error survey moves to the end, and the other surveys keep their order.
        std::rotate(at, at + 1, surveys.end());
    }
    ApplyFilePointsToTraverse(*traverse_, Frame);
    // Any begin or end point whose name matches a found station takes that station's position.
    for (TTraversePoint* special : {traverse_->AimingBeginPoint.get(), traverse_->BeginPoint.get(),
                                    traverse_->EndPoint.get(), traverse_->AimingEndPoint.get()}) {
        const std::string name = AnsiUpperCase(special->GetDisplayName());
        for (const TImportStationEntry& entry : found_)
            if (AnsiUpperCase(entry.Name) == name) {
                special->SetPosition(entry.Record->Position);
                break;
            }
    }
    traverse_->Recalculate(first());
}

void TStationsAndPicketsImport::Run()
{
    bool made = false;
    traverse_ = TargetTraverse(Host, Frame, made);
    written_ = made;
    // A new traverse is recalculated from its first station. An existing one is recalculated from
    // its last station before the import, since AddStations grows the list.
    firstStation_ = made ? 0 : traverse_->GetStationCount() - 1;
    BeginProgress(2000, "Импорт из файла...", 150);
    // This is passed as the cleanup of the whole run, so it runs after success, cancel or an
    // exception.
    const auto finish = [&] {
        // Also when the run failed: what it wrote stays and must not be
        // lost on close without a question.
        if (written_)
            Host.SetModified(true);
        EndProgress();
        found_.clear();
        filePoints_.clear();
        heap_.Clear();
        // The book may have changed also when the run failed: show it.
        TFieldTraverse* shown = Host.GetActiveFieldTraverse();
        Host.ShowFieldTraverse(Host.GetGeodesyBook()->IndexOfFieldTraverse(shown));
        Host.UpdateStationGrids(shown, true);
        Host.FillSurveysList();
        if (shown && shown->GetSurveyCount() > 0)
            Host.SetActiveSurvey(shown->GetSurvey(shown->GetSurveyCount() - 1));
    };
    WithCleanup(
        [&] {
            BeginProgressRange(0, 1000);
            WithCleanup([&] { FirstPass(); },
                        [&] {
                            Reader.CloseImportFile();
                            EndProgressRange();
                        });
            MatchStations();
            // The user may cancel here, after the first pass and before any station is added.
            if (!SelectStationsForImport(found_, filePoints_)) {
                // The traverse made for the import goes again: the book is
                // as it was.
                if (made)
                    Host.DelFieldTraverseExecute(nullptr);
                // On cancel nothing of the import stays, so the book is not marked as modified.
                written_ = false;
                return;
            }
            AddStations();
            BeginProgressRange(1000, 2000);
            WithCleanup([&] { SecondPass(); },
                        [&] {
                            Reader.CloseImportFile();
                            EndProgressRange();
                        });
            Finish();
        },
        finish);
    // The cells of the second pass whose text gave no value are reported after the cleanup.
    unreadable_.Report();
}

} // namespace

void ImportStationsAndPickets(TExchangeHost& Host, TImportTextEngine& Reader, TImportFrameState& Frame)
{
    // A fresh object per call, so found stations, file points and records never carry over between
    // imports.
    TStationsAndPicketsImport(Host, Reader, Frame).Run();
}
