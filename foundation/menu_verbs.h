#pragma once
// Menu items made from command descriptions, enabling a control with all it
// holds, and the characters menus take their automatic accelerators from.

#include "platform/system/shortcuts.h"

#include <cstdint>
#include <string>
#include <vector>

class TComponent;
class TMenuItem;
class TWinControl;

// One command of a context menu.
struct TMenuVerb {
    std::string Caption;
    bool Checked = false;
    bool Default = false;
    bool Disabled = false;
    bool RadioItem = false;
    TShortCut ShortCut = 0;
    bool Visible = false;
    int32_t ImageIndex = 0;
};

using TMenuVerbs = std::vector<TMenuVerb>;

// The verb of an object that has none: every field empty, false or zero.
inline const TMenuVerb EmptyMenuVerb{};

// A new menu item owned by Owner with the verb's caption, marks, shortcut,
// visibility and image; enabled unless the verb is disabled.
TMenuItem* MenuVerbToMenuItem(const TMenuVerb& Verb, TComponent* Owner);

// Enables or disables every control inside Control, depth first in child
// order, and Control itself first when IncludeSelf. Nothing for a null
// Control.
void EnableChildren(TWinControl* Control, bool Enabled, bool IncludeSelf);

// Lets menus take their automatic accelerators from the digits, the Latin
// capitals and the Russian capital and small letters. Done once when the
// library is loaded.
void SetStandardMenuHotkeys();
