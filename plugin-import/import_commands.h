#pragma once
// The plug-in's four import commands: their table, the importer each one
// makes, and one run of a command on the host's editor.

#include "plugin-import/survey_imports.h"
#include "typelib/editor_interface.h"

#include <array>
#include <cstdint>
#include <memory>

struct TImportCommand {
    int32_t CommandID;
    const char* Caption;
};

// In the order the commands are registered with the host.
inline constexpr std::array<TImportCommand, 4> ImportCommands{{
    {1, "Из формата SDR2x/33 RAW Data Format..."},
    {2, "Из формата TOPCON GTS-7..."},
    {3, "Из формата Nikon Raw Data Format V2.00..."},
    {4, "Из формата Elta (Trimble)..."},
}};

// The importer of command CommandID over Editor; null for an id of no
// command. Nikon files measure vertical angles from the zenith.
std::unique_ptr<TSurveyImports> CreateImporter(int32_t CommandID, ISurveyEditor* Editor);

// Runs command CommandID on Editor: the import (rolled back when it
// fails), then the book recalculated, the plan zoomed to all and the window
// refreshed, keeping the traverse that is active after the import. A
// cancelled dialog is no failure: the refresh still runs. Failures raise,
// the importer freed. Does nothing for an id of no command.
void RunImportCommand(int32_t CommandID, ISurveyEditor* Editor);
