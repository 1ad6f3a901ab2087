/*
 * Prepares and runs the measurement-parameters dialog of an import. When no traverse type is
 * given, it guesses one from the station and target lists. It then fills a TFormFields map with
 * the current choices, a north-target list and a station check list, and shows the form modally.
 * On OK it reads each field back through FieldInt with a fallback and bounds, turns the north
 * choice into a target index and marks each station checked (object 1) or not (0). On cancel, none
 * of the caller's values change.
 */
#include "plugin-import/import_params_dialog.h"

#include "plugin-import/import_params_form.h"
#include "typelib/enums.h"

#include <string_view>

namespace {

// The leading north entry, at index 0, stands for no target, which is why NorthTarget is later the
// chosen index minus one.
constexpr const char* NoneEntry = "(нет)";

} // namespace

int GuessTraverseType(const TStationList& Stations, const TTargetList& Targets)
{
    const int count = Stations.Count();
    // With fewer than two stations there is no first and last station to compare.
    if (count < 2)
        return FieldTraverseHanging;
    const std::string& first = Stations.Name(0);
    const std::string& last = Stations.Name(count - 1);
    // Some target seen from the first station is named like the last one,
    // and one seen from the last like the first.
    if (Targets.Holds(last, 0) && Targets.Holds(first, count - 1))
        return FieldTraverseLocked;
    // This is tested only after the locked case, so equal end names that also have both cross
    // observations still give locked.
    if (first == last)
        return FieldTraverseWithoutAdjoining;
    return FieldTraverseHanging;
}

void AppendNorthTargetEntries(std::string& Items, const TTargetList& Targets, const TStationList& Stations)
{
    static const std::string NoStation;
    constexpr std::string_view Before = " (ст. № ";
    constexpr std::string_view After = ")\n";
    // A target seen before any station has no station to name.
    const auto stationOf = [&](int From) -> const std::string& {
        // An object of -1, or one past the list, yields an empty station name, e.g. "T1 (ст. № )".
        return From >= 0 && From < Stations.Count() ? Stations.Name(From) : NoStation;
    };
    // The list is long: its text is made at its full size at once.
    size_t size = Items.size();
    // This pass sums exactly what the next loop appends, so the single reserve is enough.
    for (int i = 0; i < Targets.Count(); ++i)
        size += Targets.Name(i).size() + Before.size() + stationOf(Targets.Object(i)).size() + After.size();
    Items.reserve(size);
    for (int i = 0; i < Targets.Count(); ++i) {
        Items += Targets.Name(i);
        Items += Before;
        Items += stationOf(Targets.Object(i));
        Items += After;
    }
}

bool NorthListEnabled(int TraverseType) { return TraverseType != FieldTraverseWithoutAdjoining; }

bool ShowImportParamsDialog(uint8_t& HorzAngleKind, bool& VertAnglesFromZenith, int& TraverseType,
                            const TTargetList& Targets, TStationList& Stations, int& NorthTarget,
                            bool& PicketAnglesAreLeft)
{
    namespace f = import_params_fields;
    // -1 means the caller has no type yet.
    if (TraverseType == -1)
        TraverseType = GuessTraverseType(Stations, Targets);

    // The north list is long (a target per observation), so its text is
    // written at once rather than from an entry per target.
    std::string northItems = NoneEntry;
    northItems += '\n';
    AppendNorthTargetEntries(northItems, Targets, Stations);
    std::vector<std::string> stationItems;
    for (int i = 0; i < Stations.Count(); ++i)
        stationItems.push_back(Stations.Name(i));
    const std::vector<std::string> allChecked(stationItems.size(), "1");

    TFormFields fields;
    SetFieldInt(fields, f::DirHorAngles, HorzAngleKind);
    SetFieldInt(fields, f::VertAngles, VertAnglesFromZenith ? 1 : 0);
    SetFieldInt(fields, f::TypeButton, TraverseType);
    fields[f::NorthItems] = std::move(northItems);
    SetFieldInt(fields, f::NorthIndex, 0);
    SetFieldBool(fields, f::NorthEnabled, NorthListEnabled(TraverseType));
    SetFieldList(fields, f::StationItems, stationItems);
    SetFieldList(fields, f::StationChecks, allChecked);
    SetFieldInt(fields, f::PicketHorAngles, PicketAnglesAreLeft ? 1 : 0);

    if (ShowFormModal("TImportParamsForm", "Параметры измерений", fields, RunImportParamsForm) != mrOk)
        return false;

    HorzAngleKind = static_cast<uint8_t>(FieldInt(fields, f::DirHorAngles, HorzAngleKind, 0, 2));
    VertAnglesFromZenith = FieldInt(fields, f::VertAngles, VertAnglesFromZenith ? 1 : 0, 0, 1) == 1;
    TraverseType = FieldInt(fields, f::TypeButton, TraverseType, FieldTraverseOpened, FieldTraverseHanging);
    // The list holds Count()+1 lines, so the index runs from 0 to Count(). Entry k maps to target
    // k-1 in sorted order, the order AppendNorthTargetEntries wrote them.
    NorthTarget = FieldInt(fields, f::NorthIndex, 0, 0, Targets.Count()) - 1;
    std::vector<std::string> checks = FieldList(fields, f::StationChecks, allChecked);
    // A check list of any other length is dropped, so every station stays checked and checks[i]
    // below stays in range.
    if (checks.size() != stationItems.size())
        checks = allChecked;
    for (int i = 0; i < Stations.Count(); ++i)
        Stations.SetObject(i, checks[i] == "1" ? 1 : 0);
    PicketAnglesAreLeft = FieldInt(fields, f::PicketHorAngles, PicketAnglesAreLeft ? 1 : 0, 0, 1) == 1;
    return true;
}
