#pragma once
// TSDRSurveyImports: reads a raw data file of the SDR2x and SDR33 formats,
// fixed-column records of two layouts, into the book.

#include "plugin-import/survey_imports.h"

class TCutLine;
struct TSdrConventions;

class TSDRSurveyImports : public TSurveyImports {
public:
    using TSurveyImports::TSurveyImports;

    // Fills the station and target lists and the known points ("08").
    void PreScan(TAnsiTextFile& F) override;
    // Asks for the file and the parameters, reads the file, runs the
    // finish and turns the first traverse by its first observation; then
    // warns of the observations whose slope distance it left out for want
    // of a vertical angle.
    void Execute() override;

private:
    // A header ("00"), instrument ("01") or "ZERO VA" note ("13") record:
    // the layout, coordinate order and angle direction of the records after
    // it, the unit of lengths (known points too are in the file's unit) and
    // the origin of vertical angles the file states, which the pre-scan
    // offers in the dialog; the main pass keeps the one the user confirmed.
    // False for any other record.
    bool ReadSettingsRecord(const std::string& Tag, const TCutLine& Line, TSdrConventions& Conventions);
};
