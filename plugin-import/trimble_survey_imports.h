#pragma once
// TTrimbleSurveyImports: reads a fixed-column raw data file of an Elta
// (Trimble) total station into the book. Blocks of a two-character code and
// a value carry the measurements; there is no parameters dialog and the
// lines keep their letter case.

#include "plugin-import/survey_imports.h"

class TTrimbleSurveyImports : public TSurveyImports {
public:
    using TSurveyImports::TSurveyImports;

    // Fills the station and target lists and the known points (lines with
    // "X" and "Y" blocks).
    void PreScan(TAnsiTextFile& F) override;
    // Asks for the file, reads it and runs the finish.
    void Execute() override;
};
