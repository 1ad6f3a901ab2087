#pragma once
// TGTS7SurveyImports: reads a raw data file of a Topcon GTS-7 total station,
// records of fields separated by commas or blanks, into the book.

#include "plugin-import/survey_imports.h"

class TGTS7SurveyImports : public TSurveyImports {
public:
    using TSurveyImports::TSurveyImports;

    // Fills the station and target lists and the known points ("XYZ"), and
    // votes on the origin of the vertical angles.
    void PreScan(TAnsiTextFile& F) override;
    // Asks for the file and the parameters, reads the file into one traverse
    // (GetStation may move on to others) and runs the finish.
    void Execute() override;

private:
    // A "UNITS" record: feet scale every distance; metres, degrees and blank
    // units change nothing; any other unit stops the import.
    void ApplyUnits(const std::vector<std::string>& Fields);
};
