/*
 * Chooses a help topic for what the user is working in. ContextHelpTopic looks up the active
 * form's class name in a fixed table. For the book window the topic goes by the shown page
 * instead, and on the additional points page with a point selected, by that point's class. A found
 * topic gets TopicPrefix in front, and an unknown form or page gives an empty string. The file
 * also holds the popup position that the help request handler uses, and decodes it from a
 * command's data.
 */
#include "editor/program/context_help.h"

#include "survey/from3_add_point.h"
#include "survey/intersection_add_point.h"
#include "survey/known_add_point.h"
#include "survey/measure_add_point.h"
#include "typelib/enums.h"

#include <array>
#include <utility>

// Set by HELP_SETPOPUP_POS and read when a context popup is shown.
TPoint HelpPopupPosition;

namespace {

constexpr const char* TopicPrefix = "KelvoSurvey.chm::/";

// Topics by the class name of the active form. The book window's entry is
// only there to mark it as known: its topic goes by page.
constexpr std::pair<const char*, const char*> FormTopics[] = {
    {"TExportToTextOptionsForm", "Chapter3-2.htm#to_text"},
    {"TExportToXLSForm", "Chapter3-2.htm#to_xls"},
    {"TGeoBookParams", "Chapter2-5.htm#params"},
    {"TColumnTransformForm", "Chapter2-7.htm#column_transform"},
    {"TGeoImportOptionsDlg", "Chapter3-1.htm"},
    {"TSelectStationsForm", "Chapter3-1.htm#select_stations"},
    {"TInverseFieldTraverseForm", "Chapter2-2.htm#inverse"},
    {"TGeoOptionForm", "Chapter2-2.htm#options"},
    {"TSelectPointCodeDlg", "Chapter2-5.htm"},
    {"TGetSearchNumberDlg", "Chapter2-7.htm#search"},
    {"TCoordinateSystemForm", "Chapter2-2.htm#coordinates"},
    {"TImportTextWizardWnd", "Chapter3-1.htm"},
    {"TGeodesyBookForm", "Chapter2-1.htm"},
};

// Topics of the book window's pages by tab index.
constexpr std::array<const char*, 6> PageTopics = {
    "Chapter2-4.htm", "Chapter2-5.htm", "Chapter2-6.htm", "Chapter2-8.htm", "Chapter2-9.htm", "Chapter2-10.htm",
};

// Topics of intersections by kind (IntersectionConstants less 3).
constexpr std::array<const char*, 9> IntersectionTopics = {
    "Chapter2-8.htm#polar_mark",     "Chapter2-8.htm#linear_mark",    "Chapter2-8.htm#angle_mark",
    "Chapter2-8.htm#range_mark",     "Chapter2-8.htm#parallel",       "Chapter2-8.htm#perpendicular1",
    "Chapter2-8.htm#perpendicular2", "Chapter2-8.htm#intersection",   "Chapter2-8.htm#inverse_angle_mark",
};

std::string AdditionalPointTopic(const TAdditionalPoint* point)
{
    if (dynamic_cast<const TMeasureAddPoint*>(point))
        return "Chapter2-8.htm#measurement";
    if (dynamic_cast<const TKnownAddPoint*>(point))
        return "Chapter2-8.htm#known_point";
    if (dynamic_cast<const TFrom3AddPoint*>(point))
        return "Chapter2-8.htm#from3pnt";
    if (const auto* intersection = dynamic_cast<const TIntersectionAddPoint*>(point)) {
        const int kind = intersection->GetIntersectionType();
        // A kind outside the nine table entries gives no topic.
        if (kind >= 0 && kind < int(IntersectionTopics.size()))
            return IntersectionTopics[size_t(kind)];
    }
    return {};
}

std::string BookWindowTopic(const THelpContext& context)
{
    // A selected point's topic has no fallback: an unknown kind gives an empty topic, not the
    // page's topic.
    if (context.Page == SurveyEditorPageAditionalPoints && context.PointSelected)
        return AdditionalPointTopic(context.Point);
    if (context.Page >= 0 && context.Page < int(PageTopics.size()))
        return PageTopics[size_t(context.Page)];
    return {};
}

} // namespace

std::string ContextHelpTopic(const THelpContext& context)
{
    std::string topic;
    for (const auto& [name, formTopic] : FormTopics) {
        if (context.FormClassName != name)
            continue;
        // When BookWindowTopic finds nothing, the table entry is not used in its place.
        topic = context.FormClassName == "TGeodesyBookForm" ? BookWindowTopic(context) : formTopic;
        break;
    }
    // Book window page 2, for example, gives TopicPrefix followed by "Chapter2-6.htm".
    return topic.empty() ? topic : TopicPrefix + topic;
}

TPoint HelpPopupPositionFromData(uint32_t data)
{
    // The low 16 bits are X and the high 16 bits are Y, each read as signed, so 0xFFFE0005 gives
    // (5, -2).
    return {int16_t(data & 0xFFFF), int16_t(data >> 16)};
}
