/*
 * Keeps the themes setting in a function-local static that starts off, and calls the installed
 * hook only when SetThemesEnabled actually changes the value.
 */
#include "platform/drawing/themes.h"

namespace {

bool& Enabled()
{
    static bool enabled = false;
    return enabled;
}

std::function<void()>& ChangedHook()
{
    static std::function<void()> hook;
    return hook;
}

}  // namespace

bool ThemesEnabled() { return Enabled(); }

void SetThemesEnabled(bool Value)
{
    if (Enabled() == Value)
        return;
    Enabled() = Value;
    if (ChangedHook())
        ChangedHook()();
}

void SetThemesChangedHook(std::function<void()> Hook) { ChangedHook() = std::move(Hook); }
