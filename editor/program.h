#pragma once
// The program's start-up: the main window with a new book, or the book
// named on the command line.

#include <string>
#include <vector>

// Everything before the message loop, with the application object made:
// installs the hooks the survey model calls and the adapter factory, makes
// GeodesyAdapter and the main window, opens a new book in it and, when
// Arguments name a book, loads and recalculates it into the window's book
// (a load that fails is reported and keeps the new book). The book is not
// modified afterwards.
void StartProgram(const std::vector<std::string>& Arguments);

// main(): refuses to run without a display (one line on stderr, status 1),
// makes the application, runs StartProgram and the message loop.
int ProgramMain(int argc, char** argv);
