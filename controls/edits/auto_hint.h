#pragma once
// The automatic hint of the controls that show one chosen text (combo
// edits, tree selectors): nothing more than the simple hint while the text
// fits the control, otherwise the text itself so that it can be read in
// full.

#include <string>

class TControl;

// The hint for Text: Simple when Fits; else Format with Text as its one
// argument (Text itself when Format does not take it); else Simple, a
// carriage return and Text in parentheses; else Text.
std::string AutoHintText(const std::string& Text, bool Fits, const std::string& Format, const std::string& Simple);

// Shows Hint on Control when it differs from the current one, taking the
// hint on screen away.
void ApplyAutoHint(TControl& Control, const std::string& Hint);
