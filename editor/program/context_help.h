#pragma once
// Context help of the program: which topic of the help file belongs to the
// window, page and additional point in use, and where text pop-ups appear.
//
// Topics are pages of KelvoSurvey.chm; a context topic is given in full,
// "KelvoSurvey.chm::/Chapter2-5.htm", ready for HtmlHelpShowTopic.

#include "platform/drawing/point_rect.h"

#include <cstdint>
#include <string>

class TAdditionalPoint;

// What the topic of a context request depends on.
struct THelpContext {
    // The class name of the active form; empty without one.
    std::string FormClassName;
    // The book window's page (its PageControl tab index,
    // SurveyEditorPageConstants).
    int Page = -1;
    // Whether an item of the additional-points list is selected, and the
    // additional point of the active traverse it stands for (may be null).
    bool PointSelected = false;
    const TAdditionalPoint* Point = nullptr;
};

// The topic for Context with the "KelvoSurvey.chm::/" prefix; empty when the
// form's class or the selected point has no topic. A dialog's topic comes
// from its class; the book window's from its page and, on the
// additional-points page, from the selected point's class (an intersection:
// its kind).
std::string ContextHelpTopic(const THelpContext& Context);

// Where a text pop-up appears (screen pixels): set by a help request that
// positions pop-ups (HELP_SETPOPUP_POS).
extern TPoint HelpPopupPosition;

// The screen point such a request's Data carries: X in its low and Y in its
// high 16 bits, each signed.
TPoint HelpPopupPositionFromData(uint32_t Data);
