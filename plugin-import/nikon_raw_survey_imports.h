#pragma once
// TNikonRawSurveyImports: reads a file of the "Nikon Raw Data Format V2.00",
// comma-separated records, into the book. Comment records at the head of
// the file may set the parameters dialog's defaults, so the dialog comes at
// the first other record.

#include "plugin-import/survey_imports.h"

class TNikonRawSurveyImports : public TSurveyImports {
public:
    using TSurveyImports::TSurveyImports;

    // Fills the station and target lists and the known points, and votes on
    // the origin of the vertical angles.
    void PreScan(TAnsiTextFile& F) override;
    // Asks for the file, reads it (the parameters dialog at the first record
    // that is no comment) and runs the finish.
    void Execute() override;
};
