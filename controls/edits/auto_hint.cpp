/*
 * Picks the hint for a control that shows one chosen text and sets it, cancelling the hint on
 * screen so the old text does not stay shown.
 */
#include "controls/edits/auto_hint.h"

#include "platform/system/application.h"
#include "platform/forms/controls.h"
#include "platform/text/format.h"

#include <exception>

std::string AutoHintText(const std::string& text, bool fits, const std::string& format, const std::string& simple)
{
    if (fits)
        return simple;
    if (!format.empty()) {
        try {
            return Format(format, {text});
        } catch (const std::exception&) {
            // A pattern that does not take one text shows the text alone.
            return text;
        }
    }
    // With no pattern, the simple hint and the full text in parentheses on a new line; e.g. "Unit"
    // with "metres per second" gives "Unit\r(metres per second)".
    if (!simple.empty())
        return simple + "\r(" + text + ")";
    return text;
}

void ApplyAutoHint(TControl& control, const std::string& hint)
{
    if (hint == control.Hint())
        return;
    control.SetHint(hint);
    if (TApplication* application = Application())
        application->CancelHint();
}
