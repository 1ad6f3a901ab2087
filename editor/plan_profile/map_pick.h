#pragma once
// Picking points on a view (the host's view or the book window's plan) for
// a dialog: the book window's snapping and pick bracket, and every handler,
// switch, mode, cursor and track of the view put back afterwards, whatever
// happens.

#include "containers/container_types.h"
#include "foundation/geometry/geometry_records.h"

#include <functional>
#include <string>
#include <vector>

class TCustomContainer;
class TGeodesyAdapter;

// What a pick tracks.
enum class TPickTrack { Point, Segment, ThreePoints };

// The prompts of the picks.
inline constexpr const char* PickPointPrompt = "Укажите точку. Используйте $i1Alt$iw для привязки к узлам";
inline constexpr const char* PickRangePrompt = "Укажите 2 точки створа. Используйте $i1Alt$iw для привязки к узлам";
inline constexpr const char* PickLengthPrompt =
    "Укажите 2 точки для измерения расстояния. Используйте $i1Alt$iw для привязки к узлам";
inline constexpr const char* PickThreePointsPrompt =
    "Укажите 3 исходные точки. Используйте $i1Alt$iw для привязки к узлам";
inline constexpr const char* PickPlanPointPrompt = "Укажите точку на плане. Используйте $i1Alt$iw для привязки к узлам";

// Lets the user track Track on View with Prompt shown, in the book window's
// pick set-up (map_pick_scope.h: with the adapter's book window its pick
// bracket and snapping; node snapping, the editing mode and the arrow
// cursor in any case); OwnTracked, when set, takes OnTracked instead, and a
// track in progress is set aside. The points come in plan coordinates. A cancelled pick and a
// segment of fewer than two points raise the silent abort.
std::vector<TModelPoint> PickOnView(TGeodesyAdapter* Adapter, TCustomContainer& View, TPickTrack Track,
                                    const std::string& Prompt, TTrackedPosEvent OwnTracked = {});
