/*
 * Keeps the station list behind the selection dialog: entries with a text, an optional import
 * record and a check mark, plus the selected index and the traced order. Grid rows count only the
 * checked entries from 1, so every row method first rebuilds CheckedEntries and maps row r to
 * entry checked[r - 1]. Back rows and picks index the file points list; that list is held by
 * reference, so it must outlive the selection. Tracing collects entries through AddPicked, and
 * FinishTrace reorders the list from them.
 */
#include "exchange/station_selection.h"

#include "foundation/numbers/number_format.h"
#include "platform/system/exceptions.h"
#include "platform/text/float_text.h"
#include "platform/text/trim.h"

#include <algorithm>
#include <cmath>
#include <limits>

TStationSelection::TStationSelection(const TImportStationList& Stations, const TImportStationList& FilePoints)
    : filePoints_(FilePoints)
{
    // Each entry keeps the station's record pointer, so edits made through the grid change those
    // records in place.
    for (const TImportStationEntry& station : Stations)
        Entries.push_back({station.Name, station.Record, true});
}

std::vector<int> TStationSelection::CheckedEntries() const
{
    std::vector<int> checked;
    for (int i = 0; i < int(Entries.size()); ++i)
        if (Entries[i].Checked)
            checked.push_back(i);
    return checked;
}

bool TStationSelection::RowHasRecord(int Row) const
{
    const std::vector<int> checked = CheckedEntries();
    // For example, with entry A unchecked and B and C checked, row 1 is B and row 2 is C. Row 0
    // and row 3 give false.
    return Row >= 1 && Row <= int(checked.size()) && Entries[checked[Row - 1]].Record != nullptr;
}

std::string TStationSelection::GridText(int Row, int Col) const
{
    const std::vector<int> checked = CheckedEntries();
    if (Row < 1 || Row > int(checked.size()))
        return {};
    const TEntry& entry = Entries[checked[Row - 1]];
    if (Col == 0)
        return entry.Text;
    if (!entry.Record)
        return {};
    if (Col == 1) {
        const int back = entry.Record->BackRow;
        // A back row outside the file points, including the -1 that means none, shows as empty.
        return back >= 0 && back < int(filePoints_.size()) ? filePoints_[back].Name : std::string();
    }
    const float height = entry.Record->InstrumentHeight;
    // NaN is the no-height mark and shows as empty; any other height shows with up to 7
    // significant digits.
    return std::isnan(height) ? std::string() : FloatToStrF(height, ffGeneral, 7, 0);
}

std::vector<std::string> TStationSelection::PickList(int Col) const
{
    std::vector<std::string> items;
    // Only the back point column gets "Нет" first, which shifts every name by one; Pick undoes
    // that shift.
    if (Col == 1)
        items.push_back("Нет");
    for (const TImportStationEntry& point : filePoints_)
        items.push_back(point.Name);
    return items;
}

void TStationSelection::Pick(int Row, int Col, int Index)
{
    const std::vector<int> checked = CheckedEntries();
    if (Row < 1 || Row > int(checked.size()))
        return;
    TEntry& entry = Entries[checked[Row - 1]];
    if (Col == 0 && Index >= 0 && Index < int(filePoints_.size())) {
        entry.Text = filePoints_[Index].Name;
        entry.Record = filePoints_[Index].Record;
    } else if (Col == 1 && entry.Record && Index >= 0 && Index <= int(filePoints_.size())) {
        entry.Record->BackRow = Index - 1;
    }
}

void TStationSelection::SetInstrumentHeightText(int Row, const std::string& Text)
{
    const std::vector<int> checked = CheckedEntries();
    if (!RowHasRecord(Row))
        return;
    TImportStation* record = Entries[checked[Row - 1]].Record;
    const std::string text = Trim(Text);
    if (text.empty()) {
        // Blank text stores NaN, the same mark that GridText shows as empty.
        record->InstrumentHeight = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    bool error = false;
    const long double value = ParseFloat(text, error);
    if (error)
        throw EConvertError("\"" + text + "\" не является допустимым числом с плавающей точкой");
    record->InstrumentHeight = static_cast<float>(value);
}

void TStationSelection::Move(int From, int To)
{
    if (From < 0 || From >= int(Entries.size()) || To < 0 || To >= int(Entries.size()))
        return;
    const TEntry moved = Entries[From];
    // This erases, then inserts at To. Moving entry 0 to 2 in A, B, C yields B, C, A.
    Entries.erase(Entries.begin() + From);
    Entries.insert(Entries.begin() + To, moved);
    Selected = To;
}

void TStationSelection::MoveUp()
{
    if (CanMoveUp())
        Move(Selected, Selected - 1);
}

void TStationSelection::MoveDown()
{
    if (CanMoveDown())
        Move(Selected, Selected + 1);
}

void TStationSelection::Add()
{
    // The number is the count after adding, so a list of 4 gets "#5". It may repeat an existing
    // text.
    Entries.push_back({"#" + std::to_string(Entries.size() + 1), nullptr, true});
    Selected = int(Entries.size()) - 1;
}

void TStationSelection::DeleteSelected()
{
    if (Selected < 0 || Selected >= int(Entries.size()))
        return;
    Entries.erase(Entries.begin() + Selected);
    // The same index stays selected, or the new last one after the last is deleted. An emptied
    // list gives -1.
    Selected = std::min(Selected, int(Entries.size()) - 1);
}

void TStationSelection::CheckAll(bool Checked)
{
    for (TEntry& entry : Entries)
        entry.Checked = Checked;
}

void TStationSelection::ClearBackRows()
{
    for (TEntry& entry : Entries)
        if (entry.Record)
            entry.Record->BackRow = -1;
}

int TStationSelection::NearestUnpicked(const TModelPoint& P, double Tolerance) const
{
    int nearest = -1;
    // Starting from Tolerance, only strictly nearer stations replace the best; on a tie the
    // earlier entry stays.
    double best = Tolerance;
    for (int i = 0; i < int(Entries.size()); ++i) {
        const TImportStation* record = Entries[i].Record;
        if (!record || std::find(picked_.begin(), picked_.end(), i) != picked_.end())
            continue;
        const double d = std::hypot(record->Position.X - P.X, record->Position.Y - P.Y);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

void TStationSelection::AddPicked(int Entry)
{
    if (Entry >= 0 && Entry < int(Entries.size()) && std::find(picked_.begin(), picked_.end(), Entry) == picked_.end())
        picked_.push_back(Entry);
}

void TStationSelection::FinishTrace()
{
    std::vector<TEntry> ordered;
    // The picked indices refer to the list before reordering, which is why they are cleared once
    // Entries is replaced.
    for (const int i : picked_) {
        ordered.push_back(Entries[i]);
        ordered.back().Checked = true;
    }
    for (int i = 0; i < int(Entries.size()); ++i) {
        if (std::find(picked_.begin(), picked_.end(), i) != picked_.end())
            continue;
        ordered.push_back(Entries[i]);
        ordered.back().Checked = false;
    }
    Entries = std::move(ordered);
    picked_.clear();
}

TImportStationList TStationSelection::Result() const
{
    TImportStationList result;
    for (const TEntry& entry : Entries)
        if (entry.Checked && entry.Record)
            result.push_back({entry.Text, entry.Record});
    return result;
}
