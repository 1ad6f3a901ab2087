/*
 * Extends TCalculator with a record source. Variables are first looked up among the current
 * record's fields and then handed to the base calculator. Calculate sends a trimmed expression
 * that starts with '#' to Aggregate while the source is open. Aggregate splits
 * "#NAME(inner)format", walks the records from First to Eof while showing progress, and folds each
 * record's number into a sum, minimum, maximum or average. The total is formatted as an
 * erkAggregateText result. The source link is dropped through a free notification when the source
 * is destroyed.
 */
#include "controls/calculator/dataset_calculator.h"

#include <algorithm>
#include <cstdint>

#include "controls/calculator/calculator_scanner.h"
#include "controls/calculator/calculator_errors.h"
#include "foundation/progress.h"
#include "platform/system/exceptions.h"
#include "platform/text/float_text.h"
#include "platform/text/decimal_reader.h"
#include "platform/text/format.h"
#include "platform/text/text_case.h"

namespace {

// Only this many bytes after the closing parenthesis are kept as the format.
constexpr std::size_t MaxAggregateFormat = 1024;

enum class TAggregate { Sum, Min, Max, Avg };

TExpResult FieldValue(const TRecordField& field, bool noCalcFields)
{
    // With NoCalcFields set, fields that hold no stored data read as an empty text before any
    // conversion is tried.
    if (noCalcFields && !field.IsDataField())
        return StringResult({});
    try {
        switch (field.FieldClass()) {
        case TFieldClass::Integer:
            return IntegerResult(field.AsInteger());
        case TFieldClass::String:
            return StringResult(field.AsString());
        // LargeInt and BCD values become floats, since an integer result holds only 32 bits.
        case TFieldClass::LargeInt:
        case TFieldClass::Float:
        case TFieldClass::BCD:
            return FloatResult(field.AsFloat());
        case TFieldClass::Boolean:
            return BooleanResult(field.AsBoolean());
        case TFieldClass::DateTime:
            return DateResult(field.AsDateTime());
        default:
            return StringResult(field.AsString());
        }
    } catch (const std::exception&) {
        // A value that cannot be read serves as an empty text.
        return StringResult({});
    }
}

// A text read as a number with the user's decimal separator (or ".").
bool TextToFloat(const std::string& text, double& value)
{
    return ReadDecimal(text, value, TDecimalPoint::DigitsEitherSide) == TDecimalRead::Number;
}

// A number as the aggregate shows it without a usable format.
std::string FallbackText(long double value)
{
    return FloatToStrF(value, ffGeneral, 15, 0);
}

// Three attempts in order: the number with the format, then its general text with the same format
// (for a format that expects a string), and finally the general text alone. Each EConvertError
// moves on to the next attempt.
std::string AggregateText(const std::string& format, long double value)
{
    if (format.empty())
        return FallbackText(value);
    try {
        return Format(format, {value});
    } catch (const EConvertError&) {
    }
    try {
        return Format(format, {FallbackText(value)});
    } catch (const EConvertError&) {
    }
    return FallbackText(value);
}

TExpResult ErrorAt(std::int32_t position, std::string text)
{
    TExpResult r;
    r.Kind = erkError;
    r.ErrorPos = position;
    r.ErrorText = std::move(text);
    return r;
}

} // namespace

TCustomDatasetCalculator::~TCustomDatasetCalculator()
{
    // Clears the link so the source drops this calculator's notification and cannot call back into
    // a destroyed object.
    SetDataset(nullptr);
}

void TCustomDatasetCalculator::SetDataset(TRecordSource* Value)
{
    // Setting the same source again returns early, so the notification is not registered twice.
    if (dataset_ == Value)
        return;
    if (dataset_)
        dataset_->RemoveFreeNotification(notification_);
    dataset_ = Value;
    if (dataset_)
        notification_ = dataset_->AddFreeNotification([this] { dataset_ = nullptr; });
}

bool TCustomDatasetCalculator::DatasetOpen() const
{
    return dataset_ && dataset_->Active();
}

bool TCustomDatasetCalculator::AcceptRecord()
{
    return true;
}

void TCustomDatasetCalculator::GetVariableValue(const std::string& Name, TExpResult& Result)
{
    // A field name wins only while the source is open; otherwise, or when no field matches, the
    // base calculator resolves the name.
    if (DatasetOpen())
        if (const TRecordField* field = dataset_->FindField(Name)) {
            Result = FieldValue(*field, NoCalcFields);
            return;
        }
    TCalculator::GetVariableValue(Name, Result);
}

void TCustomDatasetCalculator::Calculate()
{
    std::string text = TrimBlanks(Expression);
    // The '#' test uses the fully trimmed text, but Aggregate gets the expression with only
    // trailing blanks removed, so leading blanks still count in its error position.
    if (!text.empty() && text.front() == '#' && DatasetOpen())
        SetResult(Aggregate(TrimBlanksRight(Expression)));
    else
        TCalculator::Calculate();
}

TExpResult TCustomDatasetCalculator::Aggregate(const std::string& expression)
{
    namespace m = calc_messages;
    // Errors point just past the end: "  #SUM(x)" has 9 characters, so the position is 10.
    const std::int32_t position = CharacterCount(expression) + 1;
    const std::string text = TrimBlanks(expression);
    const std::size_t open = text.find('(');
    if (open == std::string::npos)
        return ErrorAt(position, m::AggregateExpected);
    // The function name is the text between '#' and '(', upper-cased, so "#sum(x)" is accepted as
    // SUM.
    const std::string name = AsciiUpperCase(text.substr(1, open - 1));
    TAggregate kind;
    if (name == "SUM")
        kind = TAggregate::Sum;
    else if (name == "MIN")
        kind = TAggregate::Min;
    else if (name == "MAX")
        kind = TAggregate::Max;
    else if (name == "AVG")
        kind = TAggregate::Avg;
    else
        return ErrorAt(position, Format(m::AggregateNotSupported, {name}));
    // The last ')' is used so the inner part may hold parentheses: in "#SUM(a*(b+1))" the inner
    // text is "a*(b+1)", and whatever follows the last ')' is the format.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos || close < open)
        return ErrorAt(position, m::NoClosingParenthesisInAggregate);
    const std::string inner = text.substr(open + 1, close - open - 1);
    const std::string format = text.substr(close + 1, MaxAggregateFormat);
    // When the inner text names a field, each record reads it with AsFloat; otherwise the inner
    // text is evaluated as an expression for every record.
    const TRecordField* field = dataset_->FindField(TrimBlanks(inner));

    long double total = 0;
    bool taken = false;
    std::int32_t count = 0;
    // Every exit after this, whether normal, a type mismatch or an exception, calls EndProgress
    // exactly once.
    BeginProgress(dataset_->RecordCount(), "Выполнение запроса...", 150);
    try {
        for (dataset_->First(); !dataset_->Eof(); dataset_->Next()) {
            // count includes records that AcceptRecord rejects, and AVG divides by this count.
            SetProgress(++count);
            if (!AcceptRecord())
                continue;
            double value = 0;
            if (field) {
                value = field->AsFloat();
            } else {
                TExpResult r = Evaluate(inner);
                // Integer and float results count directly and a string must read as a decimal;
                // any other kind stops the walk with a type-mismatch error.
                if (IsNumeric(r))
                    value = NumericValue(r);
                else if (r.Kind != erkString || !TextToFloat(r.StrValue, value)) {
                    EndProgress();
                    return ErrorAt(position, m::AggregateTypeMismatch);
                }
            }
            if (kind == TAggregate::Min || kind == TAggregate::Max) {
                // The first record taken starts the extreme.
                if (!taken || (kind == TAggregate::Min ? value < total : value > total))
                    total = value;
            } else {
                total += value;
            }
            taken = true;
        }
    } catch (...) {
        EndProgress();
        throw;
    }
    EndProgress();
    // With no records, AVG skips the division and the total stays 0, as it does for every other
    // aggregate; the source is left positioned at its end.
    if (kind == TAggregate::Avg && count > 0)
        total /= count;
    TExpResult r;
    r.Kind = erkAggregateText;
    r.StrValue = AggregateText(format, total);
    return r;
}
