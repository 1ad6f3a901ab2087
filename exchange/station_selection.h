#pragma once
// What the station selection dialog decides, without its window: the list
// of found stations with their check marks and order, the grid of the
// checked ones (number, back point, instrument height), the list commands,
// and the course traced on the plan.

#include "exchange/import_station.h"

#include <string>
#include <vector>

class TStationSelection {
public:
    struct TEntry {
        std::string Text;
        TImportStation* Record = nullptr;
        bool Checked = true;
    };

    // Every station entry, checked.
    TStationSelection(const TImportStationList& Stations, const TImportStationList& FilePoints);

    std::vector<TEntry> Entries;
    int Selected = -1;  // the selected entry; -1 for none

    // --- The grid: one row per checked entry (row 1 the first) ---
    // Entry indices of the checked entries, in list order.
    std::vector<int> CheckedEntries() const;
    // Column 0 the number, 1 the back point's name, 2 the instrument height.
    std::string GridText(int Row, int Col) const;
    // Column 0: the file points' names; column 1: "Нет" and those names.
    std::vector<std::string> PickList(int Col) const;
    // A pick in column 0 ties the entry of Row to file point Index (the
    // entry takes its name and record); in column 1 item Index sets the
    // back row to Index - 1 ("Нет" gives -1), for an entry with a record.
    void Pick(int Row, int Col, int Index);
    // The trimmed text as the entry's instrument height (empty: none);
    // text that is no number raises EConvertError and changes nothing.
    void SetInstrumentHeightText(int Row, const std::string& Text);
    bool RowHasRecord(int Row) const;

    // --- List commands ---
    bool CanMoveUp() const { return Selected > 0; }
    bool CanMoveDown() const { return Selected >= 0 && Selected + 1 < int(Entries.size()); }
    void MoveUp();
    void MoveDown();
    // Moves entry From to place To with its check and record; it stays selected.
    void Move(int From, int To);
    // Appends "#" + the new count, without a record, checked and selected.
    void Add();
    void DeleteSelected();
    void CheckAll(bool Checked);
    void ClearBackRows();

    // --- Tracing the course ---
    // The entry with a record, not picked yet, nearest to P within
    // Tolerance; -1 for none.
    int NearestUnpicked(const TModelPoint& P, double Tolerance) const;
    // Adds an entry to the picked ones (once).
    void AddPicked(int Entry);
    const std::vector<int>& Picked() const { return picked_; }
    // Checks exactly the picked entries and moves them to the top in the
    // order they were picked; the picked list is forgotten.
    void FinishTrace();

    // The checked entries that have a record, in list order.
    TImportStationList Result() const;

private:
    const TImportStationList& filePoints_;
    std::vector<int> picked_;
};

// Runs the dialog; on OK Stations holds the checked entries with a record
// in the dialog's order and the result is true.
bool SelectStationsForImport(TImportStationList& Stations, const TImportStationList& FilePoints);
