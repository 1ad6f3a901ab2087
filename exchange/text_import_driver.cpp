/*
 * Carries an import from a text file into the book. ImportTextFile lets the user pick a file and
 * remembers the chosen filter in storage. It builds the wizard with the survey column types and a
 * geodesy frame, pre-sets them from a saved setting, and after OK passes the wizard's engine and
 * frame to the routine of the mode. ImportStations and ImportPickets read each row through
 * ReadImportRow, which evaluates the cells through the frame and notes unreadable ones, and then
 * write stations or pickets through the host's commands and the model's setters. The rows run
 * inside WithCleanup, with a cleanup step that marks the book modified, closes the file and
 * refreshes the views. The unreadable cells are reported after that.
 */
#include "exchange/text_import_driver.h"

#include "controls/edits/combo_edit.h"
#include "controls/text/group_panels.h"
#include "exchange/exchange_host.h"
#include "exchange/geo_import_options.h"
#include "exchange/geodesy_import_frame.h"
#include "exchange/import_text_wizard.h"
#include "exchange/text_import_steps.h"
#include "exchange/unreadable_cells.h"
#include "foundation/geometry/angles.h"
#include "foundation/geometry/directions.h"
#include "foundation/menu_verbs.h"
#include "foundation/storage/storage.h"
#include "foundation/numbers/values.h"
#include "platform/widgets/check_box.h"
#include "platform/system/exceptions.h"
#include "platform/forms/file_dialogs.h"
#include "platform/forms/message_dialogs.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_replacement.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/traverse_point.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Captions of the wizard's column types; their order must match the roles array in ImportTextFile.
const char* const SurveyColumnTypes[] = {"Номер", "Изм. угол", "Дир. угол", "Верт. угол", "Длина",
                                         "Y",     "X",         "Высота",    "Высота рейки"};

// Storage key under which the open dialog's last chosen filter is kept between imports.
constexpr const char* FilterIndexEntry = "ImportOpenDialog.FilterIndex";

double AngleOf(TImportTextEngine& Reader, TImportFrameState& Frame, int Type)
{
    // The cell text first passes through the frame's expression evaluation in angle mode, then
    // StrToAngle parses it. The result is treated as radians elsewhere, for example in the 2π
    // mirroring.
    return static_cast<double>(StrToAngle(Frame.EvaluateText(Reader.GetFieldText(Type), Type, ImportAngleMode)));
}

double NumberOf(TImportTextEngine& Reader, TImportFrameState& Frame, int Type)
{
    return Frame.EvaluateFloat(Reader.GetFieldText(Type), Type);
}

// The value cells of the current row that are empty although their text
// is not, in the order of the file's columns.
void NoteUnreadableCells(const TImportTextEngine& Reader, TImportFrameState& Frame, const TImportRow& Row,
                         TUnreadableCells& Cells)
{
    // Pairs each value role with what the row read for it. A column is listed only when its value
    // came out undefined and the frame also judges its text unreadable.
    const std::pair<int, double> values[] = {
        {Frame.XType, Row.X},         {Frame.YType, Row.Y},
        {Frame.LengthType, Row.L},    {Frame.StaffHeightType, Row.Vane},
        {Frame.HeightType, Row.H},    {Frame.DirAngleType, Row.A},
        {Frame.VertAngleType, Row.V}, {Frame.MeasuredAngleType, Row.B},
    };
    for (int c = 0; c < Reader.GetColCount(); ++c) {
        const TColumnType type = Reader.GetColType(c);
        if (type == 0)
            continue;
        for (const auto& [valueType, value] : values)
            if (type == valueType && IsUndefined(value) && Frame.IsUnreadableText(Reader.GetFieldText(type), type))
                Cells.Add(Reader.CurrentLineNumber(), Reader.TypeCaptions()[type]);
    }
}

} // namespace

double KnownHeight(TCustomGeoPoint& Point)
{
    // Falls back to the corrected height when the stored one is NaN; the result can still be NaN,
    // which callers test.
    return std::isnan(Point.Height) ? Point.GetCorrectedH() : Point.Height;
}

TFieldTraverse* TargetTraverse(TExchangeHost& Host, TImportFrameState& Frame, bool& Made)
{
    // A new traverse is made when the frame asks for one or when there is no active traverse; Made
    // tells the caller that the book changed.
    Made = Frame.NewFieldTraverse || Host.GetActiveFieldTraverse() == nullptr;
    if (!Made)
        return Host.GetActiveFieldTraverse();
    // After the add, the host's active traverse is taken as the new one. It then gets the frame's
    // angle side, zenith convention and kind, and is shown.
    Host.AddFieldTraverseExecute(nullptr);
    TFieldTraverse* traverse = Host.GetActiveFieldTraverse();
    traverse->AnglesAreLeft = Frame.LeftRightAnglesItemIndex == 1;
    traverse->SetVertAnglesAreFromZenith(FileFromZenith(Frame));
    traverse->SetFieldTraverseType(Frame.GetTraverseKind());
    Host.ShowFieldTraverse(Host.GetGeodesyBook()->IndexOfFieldTraverse(traverse));
    return traverse;
}

// --- Row values ---

TImportRow ReadImportRow(TImportTextEngine& Reader, TImportFrameState& Frame, TUnreadableCells* Unreadable)
{
    TImportRow row;
    row.X = NumberOf(Reader, Frame, Frame.XType);
    row.Y = NumberOf(Reader, Frame, Frame.YType);
    row.L = NumberOf(Reader, Frame, Frame.LengthType);
    row.Vane = NumberOf(Reader, Frame, Frame.StaffHeightType);
    row.H = NumberOf(Reader, Frame, Frame.HeightType);
    row.A = AngleOf(Reader, Frame, Frame.DirAngleType);
    row.V = AngleOf(Reader, Frame, Frame.VertAngleType);
    row.B = AngleOf(Reader, Frame, Frame.MeasuredAngleType);
    // Left angles are mirrored to right ones: π/2 read from the file becomes 3π/2.
    if (Frame.LeftRightAnglesItemIndex == 1 && !IsUndefined(row.B))
        row.B = 2 * M_PI - row.B;
    row.Name = Frame.EvaluateText(Reader.GetFieldText(Frame.NumberType), Frame.NumberType);
    if (Unreadable)
        NoteUnreadableCells(Reader, Frame, row, *Unreadable);
    return row;
}

double StoredVertAngle(double V, bool FileFromZenith, bool MeasuringFromZenith)
{
    // Zenith distance and elevation are complements. A zenith distance of 1.396 rad (80°) is
    // stored as an elevation of 0.175 rad (10°).
    if (IsUndefined(V) || FileFromZenith == MeasuringFromZenith)
        return V;
    return M_PI / 2 - V;
}

double ElevationAngle(double V, bool FileFromZenith)
{
    // An undefined angle counts as level, so the slope length is used as it stands.
    if (IsUndefined(V))
        return 0;
    return FileFromZenith ? M_PI / 2 - V : V;
}

// --- Instrument heights and special points ---

int CompareSingles(float A, float B)
{
    return A < B ? -1 : A > B ? 1 : 0;
}

void EstimateSurveyInstrumentHeight(TSurvey& Survey, bool FallBackToStation)
{
    TCustomGeoPoint* station = Survey.GetFromStation();
    if (!station)
        return;
    const double stationHeight = KnownHeight(*station);
    // Only a station of known height and a survey whose instrument height is NaN or zero get an
    // estimate; a set height is never overwritten.
    if (std::isnan(stationHeight) || !(std::isnan(Survey.InstrumentHeight) || Survey.InstrumentHeight == 0))
        return;
    std::vector<float> heights;
    for (const auto& point : Survey.SurveyPoints) {
        const double v = point->GetCorrectedVertAngle();
        const double l = point->GetCorrectedLength();
        // A point of unknown height tells nothing of the instrument.
        if (std::isnan(point->Height) || std::isnan(point->VaneHeight) || IsUndefined(v) || std::isnan(l))
            continue;
        // The instrument height that would put the picket at its known height is picket height −
        // station height + staff − l·sin v. Heights 105 and 100, staff 1.5, l 20 and v 0.1 rad
        // give 5 + 1.5 − 1.997 ≈ 4.50.
        heights.push_back(static_cast<float>(point->Height - stationHeight + point->VaneHeight - l * std::sin(v)));
    }
    std::sort(heights.begin(), heights.end(), [](float a, float b) { return CompareSingles(a, b) < 0; });
    // Median by index size/2: of the heights 1, 2, 3, 4 it takes 3, the upper middle.
    if (!heights.empty())
        Survey.InstrumentHeight = heights[heights.size() / 2];
    else if (FallBackToStation)
        if (auto* traversePoint = dynamic_cast<TTraversePoint*>(station))
            Survey.InstrumentHeight = traversePoint->InstrumentHeight;
}

void ApplyFilePointsToTraverse(TFieldTraverse& Traverse, TImportFrameState& Frame)
{
    auto& list = Traverse.Stations;
    // Re-read on each use, since the list shrinks as rows turn into special points.
    const auto count = [&] { return static_cast<int>(list.size()); };
    // References to the row's station are moved to the special point before its entry is erased,
    // so nothing keeps pointing at the removed station.
    const auto remove = [&](TTraversePoint* point, TCustomGeoPoint* by) {
        ReplacePointReferences(&Traverse, point, by, true);
        list.erase(std::find_if(list.begin(), list.end(), [point](const auto& p) { return p.get() == point; }));
    };
    // A traverse without adjoining gets no aiming points and a hanging traverse gets no end
    // points. The frame's file options for them are cleared whatever the user chose.
    if (Traverse.GetFieldTraverseType() == FieldTraverseWithoutAdjoining) {
        Frame.BegAPChecked = false;
        Frame.EndAPChecked = false;
    } else if (Traverse.GetFieldTraverseType() == FieldTraverseHanging) {
        Frame.EndPChecked = false;
        Frame.EndAPChecked = false;
    }
    // The first row is the aiming begin point. Its place, direction, height and name go to the
    // traverse's aiming begin point, and the row is removed. At least one other station must
    // remain.
    if (Frame.BegAPChecked && count() > 1) {
        TTraversePoint* f = list[0].get();
        TTraversePoint* a = Traverse.AimingBeginPoint.get();
        a->SetPosition(f->GetPosition());
        a->SetDirAngle(f->GetDirAngle());
        a->SetHeight(f->Height);
        a->SetNumber(f->GetDisplayName());
        remove(f, a);
    }
    // The now-first row becomes the begin point, taking its place, height, name and instrument
    // height. The references move before the entry is erased.
    if (Frame.BegPChecked && count() > 1) {
        TTraversePoint* f = list[0].get();
        TTraversePoint* b = Traverse.BeginPoint.get();
        ReplacePointReferences(&Traverse, f, b, true);
        b->SetPosition(f->GetPosition());
        b->SetHeight(f->Height);
        b->SetNumber(f->GetDisplayName());
        b->InstrumentHeight = f->InstrumentHeight;
        list.erase(list.begin());
        // Without an aiming begin point, the new first station's measured angle is cleared to
        // undefined.
        if (!Frame.BegAPChecked)
            list[0]->SetHorzAngle(UndefinedValue);
    }
    // The aiming end row is second to last, before the end point's row. More than two rows are
    // needed so that two remain after it is removed.
    if (Frame.EndAPChecked && count() > 2) {
        TTraversePoint* f = list[count() - 2].get();
        TTraversePoint* a = Traverse.AimingEndPoint.get();
        a->SetPosition(f->GetPosition());
        a->SetDirAngle(f->GetDirAngle());
        a->SetNumber(f->GetDisplayName());
        remove(f, a);
    }
    // Row f, second to last, holds the end point's place and measurements, which go to EndPoint.
    // The last row z takes over f's source station, f is removed, and z copies EndPoint's values
    // back.
    if (Frame.EndPChecked && count() > 1) {
        TTraversePoint* f = list[count() - 2].get();
        TTraversePoint* z = list[count() - 1].get();
        TTraversePoint* e = Traverse.EndPoint.get();
        const auto copyEnd = [](TTraversePoint* to, TTraversePoint* from) {
            to->SetPosition(from->GetPosition());
            to->SetHeight(from->Height);
            to->InstrumentHeight = from->InstrumentHeight;
            to->SetVaneHeight(from->VaneHeight);
            to->SetVertAngle(from->GetCorrectedVertAngle());
            to->BackVaneHeight = from->BackVaneHeight;
            to->BackVertAngle = from->GetCorrectedBackVertAngle();
            to->BackLength = from->BackLength;
        };
        copyEnd(e, f);
        e->SetNumber(f->GetDisplayName());
        z->SetSourceStation(f->GetSourceStation());
        remove(f, e);
        copyEnd(z, e);
        // The leg's lengths follow the end point's place at the vertical
        // angle just taken over, so that the leg still ends there.
        z->SetPosition(e->GetPosition());
        // When the aiming end point has a direction, its angle is recomputed from z's direction
        // turned by π and the direction from z to the aiming point.
        TTraversePoint* aimingEnd = Traverse.AimingEndPoint.get();
        if (!IsUndefined(aimingEnd->GetDirAngle()))
            aimingEnd->SetHorzAngle(z->GetDirAngle() + M_PI -
                                    DirectionAngle(z->GetPosition(), aimingEnd->GetPosition(), true));
    }
}

// --- Mode 1 ---

void ImportStations(TExchangeHost& Host, TImportTextEngine& Reader, TImportFrameState& Frame)
{
    bool made = false;
    TFieldTraverse* traverse = TargetTraverse(Host, Frame, made);
    // The traverse made for the import, or a station added, changed the book.
    bool written = made;
    const auto show = [&] {
        // Also when a row fails: the stations before it stay and must not
        // be lost on close without a question.
        if (written)
            Host.SetModified(true);
        Reader.CloseImportFile();
        Host.ShowFieldTraverse(Host.GetGeodesyBook()->IndexOfFieldTraverse(traverse));
        Host.UpdateStationGrids(traverse, true);
    };
    TUnreadableCells unreadable;
    WithCleanup(
        [&] {
            // Height of the previous row, NaN before the first row. Each row's height and this
            // value give the instrument height of the station the row is measured from.
            double previousH = NaN;
            const bool exact = ExactAnglesAndLengths(Frame);
            ForEachRow(Reader, [&] {
                const TImportRow row = ReadImportRow(Reader, Frame, &unreadable);
                const double s = StoredVertAngle(row.V, FileFromZenith(Frame), traverse->GetVertAnglesAreFromZenith());
                Host.AddTraversePointExecute(nullptr);
                written = true;
                // The station written by this row is taken at index size − 2 after the add.
                TTraversePoint* p = traverse->Stations[traverse->Stations.size() - 2].get();
                p->SetHorzAngle(row.B);
                p->SetLength(row.L);
                p->SetDirAngle(row.A);
                // In exact mode a place computed from the measurements is kept unless it is
                // incomplete; otherwise the file's coordinates are set.
                if (!exact || HasNaN(p->GetPosition()))
                    p->SetPosition({row.X, row.Y});
                p->SetVertAngle(s);
                p->SetVaneHeight(row.Vane);
                auto* source = dynamic_cast<TTraversePoint*>(p->GetSourceStation());
                const double v = p->GetCorrectedVertAngle();
                // Rows at heights 100 and 102 with staff 1.5, length 30 and v 0.05 rad give 2 +
                // 1.5 − 1.499 ≈ 2.00 for the previous station.
                if (!std::isnan(previousH) && !std::isnan(p->VaneHeight) && !IsUndefined(v) && source)
                    source->InstrumentHeight = (row.H - previousH + p->VaneHeight) - p->GetCorrectedLength() * std::sin(v);
                p->SetHeight(row.H);
                previousH = row.H;
                p->SetNumber(row.Name);
                if (exact)
                    p->SetVertAngle(s);
                else if (!HasNaN({row.X, row.Y}))
                    // The file's place stands: the leg's vertical angle
                    // from the heights, its lengths from the place.
                    p->SetGivenPlace({row.X, row.Y});
            });
            // Only after all rows do the first and last stations become special points as the
            // frame says, and the traverse is recomputed from its first station.
            ApplyFilePointsToTraverse(*traverse, Frame);
            traverse->Recalculate(traverse->GetStation(0));
        },
        show);
    unreadable.Report();
}

// --- Mode 2 ---

void ImportPickets(TExchangeHost& Host, TImportTextEngine& Reader, TImportFrameState& Frame)
{
    TFieldTraverse* traverse = Host.GetActiveFieldTraverse();
    // Item index 1 means adding to the active survey; otherwise a new survey is made on the active
    // traverse.
    TSurvey* survey = Frame.PicketsItemIndex == 1 ? Host.GetActiveSurvey() : nullptr;
    if (!traverse || (Frame.PicketsItemIndex == 1 && !survey))
        throw Exception("Не выбрана съемка для добавления пикетов");
    // The survey made for the import, or a picket written, changed the book.
    bool written = !survey;
    if (!survey) {
        // The name is built before AddSurvey, so it uses the count before the new survey: with 2
        // surveys the new one is № 3.
        const std::string name = "Съемка № " + std::to_string(traverse->GetSurveyCount() + 1);
        survey = traverse->AddSurvey();
        survey->AnglesAreLeft = Frame.LeftRightAnglesItemIndex == 1;
        survey->Name = name;
    }
    const auto refill = [&] {
        // Also when a row fails: the pickets before it stay and must not
        // be lost on close without a question.
        if (written)
            Host.SetModified(true);
        Reader.CloseImportFile();
        Host.FillSurveysList();
        if (traverse->GetSurveyCount() > 0)
            Host.SetActiveSurvey(traverse->GetSurvey(traverse->GetSurveyCount() - 1));
    };
    TUnreadableCells unreadable;
    WithCleanup(
        [&] {
            const bool exact = ExactAnglesAndLengths(Frame);
            TGeodesyBook* book = Host.GetGeodesyBook();
            ForEachRow(Reader, [&] {
                const TImportRow row = ReadImportRow(Reader, Frame, &unreadable);
                const double s = StoredVertAngle(row.V, FileFromZenith(Frame), survey->GetVertAnglesAreFromZenith());
                // Each picket is built on its own and only pushed into the survey when complete,
                // so a row that throws leaves no half-made picket.
                auto point = std::make_unique<TSurveyPoint>(survey, book);
                point->SetPosition({row.X, row.Y});
                // Empty values are skipped, so the picket's defaults stand for them.
                if (!IsUndefined(row.B))
                    point->SetHorzAngle(row.B);
                if (!std::isnan(row.L))
                    point->SetLength(row.L);
                if (!IsUndefined(row.A))
                    point->SetDirAngle(row.A);
                if (!IsUndefined(s))
                    point->SetVertAngle(s);
                point->SetVaneHeight(row.Vane);
                point->SetHeight(row.H);
                point->SetNumber(row.Name);
                if (exact) {
                    point->SetLength(row.L);
                    point->SetDirAngle(row.A);
                    point->SetVertAngle(s);
                } else if (!HasNaN({row.X, row.Y})) {
                    // The measurements placed the point from its station;
                    // the file's coordinates and height stand, and the
                    // direction, the angles and the length follow from them.
                    point->SetGivenPlace({row.X, row.Y});
                }
                survey->SurveyPoints.push_back(std::move(point));
                written = true;
            });
            // The instrument height comes from the pickets only, with no fallback to the
            // station's.
            EstimateSurveyInstrumentHeight(*survey, false);
            // The pickets stand as a recalculation puts them, so that a save
            // and a reopen find them there; a survey without both stations,
            // or computed from coordinates only, keeps them as they are.
            if (survey->GetFromStation() && survey->AimingStation && !survey->FixedXYZ)
                survey->Recalculate();
        },
        refill);
    unreadable.Report();
}

// --- The command ---

void ImportTextFile(TExchangeHost& Host, int Mode)
{
    // Without a host storage, a local one owned by ownStorage serves the whole command.
    std::unique_ptr<TStorage> ownStorage;
    TStorage* storage = Host.GetStorage();
    if (!storage) {
        ownStorage = std::make_unique<TStorage>(nullptr);
        storage = ownStorage.get();
    }
    const TGeoImportOptionsList settings(*storage);
    TFileDialogOptions& dialog = Host.ImportOpenDialog;
    dialog.Filter = settings.Filter();
    // Restores the last chosen filter, defaulting to the dialog's current index.
    dialog.FilterIndex = storage->ReadInteger(FilterIndexEntry, dialog.FilterIndex);
    std::string fileName;
    int filterIndex = dialog.FilterIndex;
    if (!PromptForOpenFileName(dialog, fileName, filterIndex))
        return;
    // The chosen filter is remembered even if the wizard is cancelled afterwards.
    dialog.FilterIndex = filterIndex;
    storage->WriteInteger(FilterIndexEntry, filterIndex);

    const auto wizard = std::make_unique<TImportTextWizardWnd>(nullptr, fileName);
    auto* frame = new TGeodesyImportFrame(wizard.get());
    wizard->ColTypeCB->SetDropDownCount(10);
    // Frame fields in the same order as SurveyColumnTypes; each gets the type index the wizard
    // assigned to its caption.
    uint8_t* roles[] = {&frame->NumberType,   &frame->MeasuredAngleType, &frame->DirAngleType,
                        &frame->VertAngleType, &frame->LengthType,       &frame->YType,
                        &frame->XType,         &frame->HeightType,       &frame->StaffHeightType};
    for (size_t i = 0; i < std::size(SurveyColumnTypes); ++i)
        *roles[i] = static_cast<uint8_t>(wizard->AddColumnType(SurveyColumnTypes[i], false));
    wizard->OnPageChanged = [](TImportTextWizardWnd* sender) { ImportWizardPageChanged(sender); };
    wizard->SetImportFrame(frame);
    // The frame, captured by pointer, decides whether Finish is allowed.
    wizard->OnQueryFinish = [frame](TImportTextWizardWnd*, bool& canFinish) { frame->QueryCanFinish(frame, canFinish); };
    frame->SettingsStorage = storage;

    // The filter index picks a saved setting, if there is one, to pre-set the wizard.
    if (const std::optional<std::string> chosen = settings.SettingOfFilterIndex(filterIndex)) {
        TGeoImportOptions options;
        try {
            options.Load(*storage, *chosen);
            wizard->ApplyOptions(options);
        } catch (const EImportSettingError& e) {
            // The damaged setting stays as it is saved; the wizard starts
            // from its own defaults.
            MessageDlg(e.Message, mtError, mbOK);
        }
    }
    // Adding to a traverse is offered only while one is active.
    const bool traverseCurrent = Host.GetActiveFieldTraverse() != nullptr;
    frame->AddTofieldTraverseRadioButton->SetEnabled(traverseCurrent);
    if (!traverseCurrent && frame->AddTofieldTraverse) {
        // Stations cannot go into a traverse that is not there.
        frame->AddTofieldTraverse = false;
        frame->NewFieldTraverse = true;
    }
    const bool surveyCurrent = Host.GetActiveSurvey() != nullptr;
    frame->PicketsRadioPanel->SetEnabled(surveyCurrent);
    // Without an active survey, pickets can only go to a new one, which is item 0.
    if (!surveyCurrent)
        frame->PicketsItemIndex = 0;
    frame->ShowState();
    // The options of the other mode are disabled: picket mode disables the traverse group, and
    // every other mode disables the pickets panel.
    EnableChildren(Mode == imPickets ? static_cast<TWinControl*>(frame->TraverseGroupBox) : frame->PicketsRadioPanel,
                   false, false);

    // Cancelling the wizard imports nothing; the filter index already written stays.
    if (wizard->ShowModal() != mrOk)
        return;
    // A mode outside the three known ones does nothing.
    switch (Mode) {
    case imStations:
        ImportStations(Host, wizard->Engine, *frame);
        break;
    case imPickets:
        ImportPickets(Host, wizard->Engine, *frame);
        break;
    case imStationsAndPickets:
        ImportStationsAndPickets(Host, wizard->Engine, *frame);
        break;
    default:
        break;
    }
}
