#pragma once
// Building the book window's menus and tool bars in code: items and tool
// buttons made, named and placed in one call.

#include "platform/forms/components.h"

#include <initializer_list>
#include <string>
#include <vector>

class TAction;
class TComponent;
class TMenuItem;
class TToolBar;
class TToolButton;
class TWinControl;

// A new item of Parent named Name, owned by Owner: appended, or placed at
// Index when that is 0 or more. The caption "-" makes a separator.
TMenuItem* AddMenuItem(TComponent* Owner, TMenuItem* Parent, const std::string& Name, const std::string& Caption,
                       int Index = -1);
// The same for an item that shows and runs Action.
TMenuItem* AddActionItem(TComponent* Owner, TMenuItem* Parent, const std::string& Name, TAction* Action,
                         int Index = -1);
// Items of Parent, named Prefix + the action's name, showing Actions in
// order (nullptr: a separator named Prefix + "Separator" + its place):
// appended, or placed from Index on when that is 0 or more.
void AddActionItems(TComponent* Owner, TMenuItem* Parent, const std::string& Prefix,
                    std::initializer_list<TAction*> Actions, int Index = -1);
// A new button at the end of Bar, running Action; a separator without one.
TToolButton* AddToolButton(TComponent* Owner, TToolBar* Bar, const std::string& Name, TAction* Action);
// Buttons at the end of Bar, named Prefix + the action's name, running
// Actions in order (nullptr: a separator named Prefix + "Separator" + its
// place).
void AddToolButtons(TComponent* Owner, TToolBar* Bar, const std::string& Prefix,
                    std::initializer_list<TAction*> Actions);
// A check button of a group on Bar showing picture Image, its hint also its
// caption: exactly one button of the group is down.
TToolButton* AddModeButton(TComponent* Owner, TToolBar* Bar, const std::string& Name, const std::string& Hint,
                           int Image, TNotifyEvent Click);
// Control placed on Bar after the buttons there so far, in a slot of
// Width pixels that a separator keeps.
void AddToolBarControl(TComponent* Owner, TToolBar* Bar, TWinControl* Control, int Width);

// The map scales the plan and the profile offer in their scale selectors.
extern const std::vector<std::string> ViewScales;
