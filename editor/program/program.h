#pragma once
// The program's start-up: the main window with a new book, or the book
// named on the command line.

#include <string>
#include <vector>

// Everything before the message loop, with the application object made:
// registers the cursors and the automation classes, puts the default
// column layouts in force, installs the hooks of the lower layers (flat
// menus, form centring, the Escape question, the survey model's editor
// hooks, the progress window), names the program "KelvoSurvey 2", finds its
// help file, sets the adapter factory, makes GeodesyAdapter and the main
// window (captioned with the title, without the host-only controls, an
// ordinary top-level window), opens a new book in it and, when Arguments
// name a book, loads and recalculates it into the window's book (a load
// that fails is reported and keeps the new book). The book is not modified
// afterwards.
void StartProgram(const std::vector<std::string>& Arguments);

// main(): refuses to run without a display (one line on stderr, status 1),
// makes the application, runs StartProgram and the message loop.
int ProgramMain(int argc, char** argv);
