#pragma once
// The expression calculator over a record source: the fields of the
// current record are variables, and an expression "#SUM(expr)format"
// (also MIN, MAX, AVG) aggregates a field or an expression over all
// records and gives the formatted text as an erkAggregateText result.

#include "controls/calculator/calculator.h"
#include "controls/calculator/record_source.h"

class TCustomDatasetCalculator : public TCalculator {
public:
    TCustomDatasetCalculator() = default;
    ~TCustomDatasetCalculator() override;

    TRecordSource* Dataset() const { return dataset_; }
    // Follows the source until it is destroyed, then forgets it.
    void SetDataset(TRecordSource* Value);
    // Fields without stored data read as empty strings.
    bool NoCalcFields = false;

    void GetVariableValue(const std::string& Name, TExpResult& Result) override;
    void Calculate() override;

    // Whether the current record takes part in an aggregate.
    virtual bool AcceptRecord();

private:
    bool DatasetOpen() const;
    TExpResult Aggregate(const std::string& expression);

    TRecordSource* dataset_ = nullptr;
    TRecordSource::TFreeNotification notification_;
};

class TDatasetCalculator : public TCustomDatasetCalculator {};
