/*
 * Computes the new survey order for a move up or down, and checks an order against the rule that a
 * survey refers only to pickets of itself or of surveys above it. MovedSurveyOrder works on
 * indices alone. SurveyOrderViolation takes the surveys in their proposed order and returns the
 * refusal text, or nothing.
 */
#include "editor/pages/survey_order.h"

#include "platform/text/format.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

std::vector<int> MovedSurveyOrder(int Count, const std::vector<int>& Selected, int Delta)
{
    std::vector<int> order(size_t(std::max(Count, 0)));
    std::iota(order.begin(), order.end(), 0);
    // moveTo removes the survey from wherever it now sits and reinserts it at index to, shifting
    // the surveys between.
    const auto moveTo = [&order](int survey, int to) {
        const auto from = std::find(order.begin(), order.end(), survey);
        order.erase(from);
        order.insert(order.begin() + to, survey);
    };
    const auto place = [&order](int survey) {
        return int(std::find(order.begin(), order.end(), survey) - order.begin());
    };
    if (Delta >= 1) {
        int top = 0;
        for (int survey : Selected) {
            const int to = place(survey) - Delta;
            // Example: Count 5, Selected {0, 3}, Delta 1. Survey 0 wants -1, is clamped to top 0,
            // and top becomes 1. Survey 3 goes to 2, giving 0 1 3 2 4. The clamp keeps selected
            // surveys already at the top in their order.
            moveTo(survey, std::max(to, top));
            if (to < top)
                ++top;
        }
    } else {
        int bottom = Count - 1;
        // Walking from the last selected survey means an earlier one never jumps over a later one;
        // bottom shrinks as surveys pin to the end.
        for (auto survey = Selected.rbegin(); survey != Selected.rend(); ++survey) {
            const int to = place(*survey) - Delta;
            moveTo(*survey, std::min(to, bottom));
            if (to > bottom)
                --bottom;
        }
    }
    return order;
}

std::optional<std::string> SurveyOrderViolation(const std::vector<TSurvey*>& Order)
{
    std::unordered_map<const TSurvey*, size_t> places;
    for (size_t i = 0; i < Order.size(); ++i)
        places[Order[i]] = i;
    // The place of the survey that owns Point, when it lies below Above.
    const auto below = [&places](const TCustomGeoPoint* Point, size_t Above) -> std::optional<size_t> {
        const auto* picket = dynamic_cast<const TSurveyPoint*>(Point);
        // Only a survey point has an owning survey; any other point never counts as lying below.
        if (!picket)
            return std::nullopt;
        const auto found = places.find(picket->Survey);
        // A point whose survey is absent from Order, or at or above place a, keeps the rule.
        if (found == places.end() || found->second <= Above)
            return std::nullopt;
        return found->second;
    };
    for (size_t a = 0; a < Order.size(); ++a) {
        const TSurvey& survey = *Order[a];
        const std::optional<size_t> standing = below(survey.GetFromStation(), a);
        const std::optional<size_t> aiming = below(survey.AimingStation, a);
        if (!standing && !aiming)
            continue;
        // When both points lie below, the one nearer the top is reported; on a tie, the standing
        // point is reported.
        const bool isStanding = standing && (!aiming || *standing <= *aiming);
        const TCustomGeoPoint* point = isStanding ? survey.GetFromStation() : survey.AimingStation;
        const TSurvey& owner = *Order[isStanding ? *standing : *aiming];
        return Format("Невозможно переместить пикет \"%s\", так как его точка %s ссылается на точку \"%s\" пикета "
                      "\"%s\", который будет находиться ниже в списке пикетов",
                      {survey.Name, isStanding ? "стояния" : "наведения", point->GetDisplayName(), owner.Name});
    }
    return std::nullopt;
}
