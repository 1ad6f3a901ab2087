#pragma once
// The end aiming point selection (TEndAimingPointSelectForm, "Импорт"): at
// the end of an import the user picks the points that orient the first
// imported traverse, its begin aiming point (the back sight at the first
// station) and, for the types that have one, its end aiming point (the fore
// sight at the last station), among the known points of the file and the
// points of the first and the last picket survey. What the dialog decides
// is here; the form shows it.

#include "plugin-import/form_fields.h"
#include "plugin-import/known_point.h"
#include "typelib/measuring_interfaces.h"

#include <string>
#include <vector>

// A choice: 0 or above the index of a point in the listed survey, -(k + 1)
// the known point k, NoPointChoice none.
inline constexpr int NoPointChoice = -1000000;

// The form's fields (form_fields.h): ComboBox2 is the start list, ComboBox1
// the end list; each starts with "(нет)".
namespace aiming_point_fields {
inline const std::string StartItems = "ComboBox2.Items";
inline const std::string StartIndex = "ComboBox2.ItemIndex";
inline const std::string StartVisible = "ComboBox2.Visible";
inline const std::string EndItems = "ComboBox1.Items";
inline const std::string EndIndex = "ComboBox1.ItemIndex";
inline const std::string EndVisible = "ComboBox1.Visible";
} // namespace aiming_point_fields

// Runs the dialog for Traverse. LastSurvey (nil hides the end list) and
// FirstSurvey offer their points, KnownPoints theirs; StartChoice nil hides
// the start list. Returns true when the user pressed "OK", and then sets
// EndChoice and, when given, *StartChoice; when cancelled both keep their
// values. A failing automation call raises.
bool SelectEndAimingPoint(ISurvey* LastSurvey, IFieldTraverse* Traverse, int& EndChoice, int* StartChoice,
                          ISurvey* FirstSurvey, const std::vector<TKnownPoint>& KnownPoints);

// The list entry of a known point: "K1 (x: 10.5; y: 20)".
std::string KnownPointEntry(const TKnownPoint& Point);
