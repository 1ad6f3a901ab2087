#pragma once
// Whether controls draw the themed look (QStyle primitives) or the classic
// one. A setting of the program, off by default, that can change while the
// program runs; the application repaints its windows when it does.

#include <functional>

bool ThemesEnabled();
void SetThemesEnabled(bool Enabled);

// Called after every change of the setting (the application installs a
// repaint of all windows); an empty function removes it.
void SetThemesChangedHook(std::function<void()> Hook);
