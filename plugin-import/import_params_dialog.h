#pragma once
// The measurement parameters dialog (TImportParamsForm, "Параметры
// измерений"): before the SDR, GTS-7 and Nikon readers fill the book the
// user confirms how the instrument measured horizontal and vertical angles,
// the traverse type, the target that gives the north direction, the
// stations of the main traverse and the kind of the picket angles. What the
// dialog decides is here; the form shows it.

#include "plugin-import/form_fields.h"
#include "plugin-import/import_name_lists.h"

#include <cstdint>
#include <string>
#include <vector>

// The form's fields (form_fields.h).
namespace import_params_fields {
// 0 "Дирекционные", 1 "Правые", 2 "Левые".
inline const std::string DirHorAngles = "DirHorAnglesRadioGroup.ItemIndex";
// 0 "Правые", 1 "Левые".
inline const std::string PicketHorAngles = "PicketHorAnglesRadioGroup.ItemIndex";
// 0 "От горизонта", 1 "От зенита".
inline const std::string VertAngles = "VertAnglesRadioGroup.ItemIndex";
// The index of the pressed type button, a traverse type 0 to 4.
inline const std::string TypeButton = "ToolBar.Down";
// The north list: "(нет)", then one entry per target.
inline const std::string NorthItems = "ComboBox.Items";
inline const std::string NorthIndex = "ComboBox.ItemIndex";
inline const std::string NorthEnabled = "ComboBox.Enabled";
// The stations, and whether each is checked as one of the main traverse.
inline const std::string StationItems = "CheckListBox.Items";
inline const std::string StationChecks = "CheckListBox.Checked";
} // namespace import_params_fields

// Runs the dialog. HorzAngleKind (0 to 2), VertAnglesFromZenith and
// TraverseType (-1 when unknown) come from the reader, Targets and Stations
// from its pre-scan. An unknown type is guessed and written back at once,
// also when the dialog is cancelled. Returns true when the user pressed
// "OK"; only then are the other outputs written and the object of each
// station set (1 for a station of the main traverse, else 0).
bool ShowImportParamsDialog(uint8_t& HorzAngleKind, bool& VertAnglesFromZenith, int& TraverseType,
                            const TTargetList& Targets, TStationList& Stations, int& NorthTarget,
                            bool& PicketAnglesAreLeft);

// The likely type of a traverse through Stations: closed loop
// (FieldTraverseLocked) when a target seen from the first station is named
// like the last station and one seen from the last like the first; without
// adjoining angles when the first and last stations are named alike;
// hanging otherwise, and always with fewer than two stations.
int GuessTraverseType(const TStationList& Stations, const TTargetList& Targets);

// Appends the north list's target entries to Items, "P1 (ст. № A)" a line:
// each target with the station it was seen from.
void AppendNorthTargetEntries(std::string& Items, const TTargetList& Targets, const TStationList& Stations);

// A north target can be chosen for every type but the one without
// adjoining angles.
bool NorthListEnabled(int TraverseType);
