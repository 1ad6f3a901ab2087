/*
 * Applies one bulk change to a single column kind over many stations or survey points: fill with a
 * value, increase by a value, lay out an arithmetic progression, or evaluate a calculator
 * expression in which '#' stands for the old value. StationTransformRows or SurveyTransformRows
 * first chooses the points and display rows. ApplyColumnTransform then reads each point's old
 * value with ReadColumnValue, computes the new value by mode and writes it back through
 * WriteColumnValue. Values travel as a TTransformValue holding either a double or a string, and
 * TransformNumber and TransformText convert between the two on demand.
 */
#include "editor/pages/column_transform.h"

#include "controls/calculator/calculator.h"
#include "controls/calculator/calculator_function_list.h"
#include "foundation/geometry/angles.h"
#include "platform/text/decimal_reader.h"
#include "platform/system/exceptions.h"
#include "platform/text/float_text.h"
#include "platform/text/locale_format.h"
#include "platform/text/format.h"
#include "platform/text/trim.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"
#include "survey/traverse_point.h"
#include "survey/value_text.h"
#include "typelib/enums.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace {

// The kinds whose cells in a row pair show the point the station is
// measured from rather than the station.
bool IsStandingKind(int Kind)
{
    return Kind == ckNumber || Kind == ckInstrumentHeight || Kind == ckX || Kind == ckY || Kind == ckH ||
           Kind == ckType;
}

// The kinds whose old value the expression receives between apostrophes.
bool IsQuotedKind(int Kind) { return Kind == ckNumber || Kind == ckType; }

std::string FormatTransformAngle(long double Angle) { return FormatAngle(AngleModeDefault, true, Angle); }

// A number as the calculator reads it: "." as the decimal point.
std::string CalculatorNumber(double Value)
{
    // std::to_chars writes the shortest text that reads back to the same double and always uses
    // "." whatever the locale, which the calculator and the numeric setters both accept.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, Value).ptr;
    return {buffer, end};
}

// Row is zero-based and the message shows it one-based, so Row 4 reads "(строка 5)".
std::string RowMessage(const std::string& Text, int Row) { return Format("%s (строка %d)", {Text, Row + 1}); }

// The value of a calculator result.
TTransformValue ResultValue(const TExpResult& Result)
{
    switch (Result.Kind) {
    case erkString:
    case erkAggregateText: return Result.StrValue;
    // A boolean result becomes the text "True" or "False". A date becomes its numeric value.
    case erkBoolean: return std::string(Result.BoolValue ? "True" : "False");
    case erkDateTime: return double(Result.DateValue);
    default: return NumericValue(Result);
    }
}

} // namespace

double TransformNumber(const TTransformValue& Value)
{
    if (const double* number = std::get_if<double>(&Value))
        return *number;
    const std::string& text = std::get<std::string>(Value);
    double number = 0;
    // The text is trimmed first, so surrounding blanks are accepted. Anything that is not a plain
    // decimal number raises EConvertError, which stops the whole run.
    if (ReadDecimal(Trim(text), number, TDecimalPoint::DigitsEitherSide) != TDecimalRead::Number)
        throw EConvertError("\"" + text + "\" не является допустимым числом");
    return number;
}

std::string TransformText(const TTransformValue& Value)
{
    if (const std::string* text = std::get_if<std::string>(&Value))
        return *text;
    // A double is written in general format with 15 significant digits, as used for the number and
    // type columns.
    return FloatToStrF(std::get<double>(Value), ffGeneral, 15, 0);
}

bool IsDegreesKind(int Kind)
{
    return Kind == ckAngle || Kind == ckVertAngle || Kind == ckBackVertAngle || (Kind >= ckFa && Kind <= ckCorrectedDirAngle);
}

TTransformValue ReadColumnValue(TCustomSurveyPoint& Point, int Kind)
{
    auto* station = dynamic_cast<TTraversePoint*>(&Point);
    switch (Kind) {
    case ckNumber: return Point.GetDisplayName();
    // Angle kinds come back as doubles parsed by StrToAngle. The other kinds come back as the
    // cell's text, so a later TransformNumber can still reject it.
    case ckAngle: return double(StrToAngle(Point.GetHorzAngleText()));
    case ckLength: return Point.GetLengthText();
    case ckVertAngle: return double(StrToAngle(Point.GetVertAngleText()));
    case ckVaneHeight: return Point.GetVaneHeightText();
    case ckDirAngle: return double(StrToAngle(Point.GetDirAngleText()));
    case ckX: return Point.GetXText();
    case ckY: return Point.GetYText();
    case ckH: return Point.GetHeightText();
    case ckType: return Point.KindDescription;
    default: break;
    }
    // The back, instrument-height and back-vane kinds exist only on traverse points. Other points,
    // and any kind not listed, yield an empty string.
    if (!station)
        return std::string();
    switch (Kind) {
    case ckBackLength: return station->GetBackLengthText();
    case ckBackVertAngle: return double(StrToAngle(station->GetBackVertAngleText()));
    case ckInstrumentHeight: return station->GetInstrumentHeightText();
    case ckBackVaneHeight: return station->GetBackVaneHeightText();
    default: return std::string();
    }
}

void WriteColumnValue(TCustomSurveyPoint& Point, int Kind, const TTransformValue& Value, int SelectedCode)
{
    auto* station = dynamic_cast<TTraversePoint*>(&Point);
    // The numeric setters read "." as well as the user's separator: a
    // number goes to them in full.
    const auto number = [&Value] {
        const double* x = std::get_if<double>(&Value);
        return x ? CalculatorNumber(*x) : std::get<std::string>(Value);
    };
    // A distance is never negative: such a value ends the run at its row.
    const auto length = [&number] {
        const std::string text = number();
        TypedLength(text);
        return text;
    };
    switch (Kind) {
    case ckNumber: Point.SetNumber(TransformText(Value)); return;
    // Horizontal and direction angles are normalized before formatting. The back vertical angle
    // below uses the signed normalization instead.
    case ckAngle: Point.SetHorzAngleText(FormatTransformAngle(NormalizeAngle(TransformNumber(Value)))); return;
    case ckLength: Point.SetLengthText(length()); return;
    case ckVertAngle: Point.SetVertAngle(TransformNumber(Value)); return;
    case ckVaneHeight: Point.SetVaneHeightText(number()); return;
    case ckDirAngle: Point.SetDirAngleText(FormatTransformAngle(NormalizeAngle(TransformNumber(Value)))); return;
    case ckX: Point.SetXText(number()); return;
    case ckY: Point.SetYText(number()); return;
    case ckH: Point.SetHeightText(number()); return;
    case ckType:
        // The type column sets the code from SelectedCode and the description from the value
        // independently, so a run gives every row the same code.
        Point.KindCode = SelectedCode;
        Point.KindDescription = TransformText(Value);
        return;
    default: break;
    }
    // Kinds outside both switches, such as the computed ones, are silently left unchanged.
    if (!station)
        return;
    switch (Kind) {
    case ckBackLength: station->SetBackLengthText(length()); return;
    case ckBackVertAngle:
        station->SetBackVertAngleText(FormatTransformAngle(NormalizeAngleSigned(TransformNumber(Value))));
        return;
    case ckInstrumentHeight: station->SetInstrumentHeightText(number()); return;
    case ckBackVaneHeight: station->SetBackVaneHeightText(number()); return;
    default: return;
    }
}

std::string SubstituteOldValue(const std::string& Expression, int Kind, const TTransformValue& Old,
                               const std::string& Separator)
{
    std::string text;
    if (const double* number = std::get_if<double>(&Old)) {
        text = CalculatorNumber(*number);
    } else {
        text = std::get<std::string>(Old);
        // Only the first occurrence of the user's separator is replaced. With separator "," and
        // old "12,5" in a length column, the expression "#*2" becomes "12.5*2".
        if (!IsQuotedKind(Kind) && Separator != ".")
            if (const size_t at = text.find(Separator); at != std::string::npos)
                text.replace(at, Separator.size(), ".");
    }
    // Calculator strings have no escapes: an apostrophe would end the
    // string and change the expression.
    if (text.find('\'') != std::string::npos)
        throw Exception("Значение содержит апостроф");
    // Blank old values become the empty calculator string '' rather than an empty gap in the
    // expression. This applies to quoted and unquoted kinds alike.
    if (Trim(text).empty())
        text = "''";
    else if (IsQuotedKind(Kind))
        text = "'" + text + "'";
    std::string result;
    // Every '#' is replaced, so "#+#" with old value 3 becomes "3+3".
    for (const char c : Expression)
        if (c == '#')
            result += text;
        else
            result += c;
    return result;
}

std::vector<std::string> ExpressionTemplates()
{
    // The templates whose argument is a string.
    constexpr int FirstQuoted = 24;
    constexpr int LastQuoted = 35;
    std::vector<std::string> templates;
    // Templates start at DatasetAggregateRows in the function list. Quoting depends on the
    // template's position in the result, not on i: positions 24 to 35 get '#' wrapped in
    // apostrophes, and all others get a bare '#'.
    for (size_t i = DatasetAggregateRows; i < CalculatorFunctionList.size(); ++i) {
        const int position = int(templates.size());
        const bool quoted = position >= FirstQuoted && position <= LastQuoted;
        std::string text;
        for (const char c : CalculatorFunctionList[i].Insert)
            if (c == '$')
                text += quoted ? "'#'" : "#";
            else
                text += c;
        templates.push_back(std::move(text));
    }
    return templates;
}

int TransformPageForKind(int Mode, int Kind, int CurrentPage)
{
    // Progression and expression modes choose their page whatever the kind.
    if (Mode == tmProgression)
        return 4;
    if (Mode == tmExpression)
        return 5;
    switch (Kind) {
    case ckNumber: return 1;
    case ckAngle:
    case ckVertAngle:
    case ckBackVertAngle:
    case ckCorrectedAngle:
    case ckDirAngle:
    case ckCorrectedDirAngle: return 3;
    case ckType: return 6;
    case ckDl:
    // The horizontal-length kinds keep whichever page is already shown.
    case ckBackDl: return CurrentPage;
    default: return 2;
    }
}

double ProgressionEnd(double Start, double Step, int RowCount) { return Start + Step * (RowCount - 1); }

double ProgressionStep(double Start, double End, int RowCount)
{
    // With fewer than two rows the whole span is one step. For Start 10, End 16 and RowCount 4,
    // the step is 6 / 3 = 2, and ProgressionEnd(10, 2, 4) returns 16 again.
    return RowCount < 2 ? End - Start : (End - Start) / (RowCount - 1);
}

namespace {

// The rows chosen: every selected one in the selection mode, else the
// current one; sorted, each once.
std::vector<int> ChosenRows(const TRowChoice& Choice)
{
    // Sorting and removing duplicates makes a row selected twice transform once.
    std::vector<int> rows = Choice.SelectionMode ? Choice.Selected : std::vector<int>{Choice.CurrentRow};
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

std::vector<TTransformRow> StationTransformRows(TFieldTraverse& Traverse, int Kind, const TRowChoice& Choice)
{
    const int count = Traverse.GetStationCount();
    const bool standing = IsStandingKind(Kind);
    // The row pair that shows station j in the kind's cells.
    const auto pairOf = [&](int j) { return standing ? j + 1 : j; };
    std::vector<TTransformRow> rows;
    if (!Choice.SelectedOnly) {
        for (int j = 0; j < count; ++j)
            rows.push_back({Traverse.GetStation(j), 2 * pairOf(j)});
        return rows;
    }
    std::unordered_map<const TCustomGeoPoint*, int> stationIndex;
    for (int j = 0; j < count; ++j)
        stationIndex.emplace(Traverse.GetStation(j), j);
    // A hanging traverse shows no end side.
    const int lastPair = Traverse.GetFieldTraverseType() == FieldTraverseHanging ? count - 1 : count;
    std::vector<int> stations;
    for (const int row : ChosenRows(Choice)) {
        // Each chosen row is treated as a row-pair index and kept only within 0..lastPair. With 3
        // stations on a non-hanging traverse, pair 3 shows the end point.
        const int pair = row;
        if (pair < 0 || pair > lastPair)
            continue;
        TTraversePoint* shown = pair < count ? Traverse.GetStation(pair) : Traverse.EndPoint.get();
        // For standing kinds the chosen pair stands for the station it is measured from. A source
        // that is not in the station list adds nothing.
        const TCustomGeoPoint* point = standing ? shown->GetSourceStation() : shown;
        if (const auto found = stationIndex.find(point); found != stationIndex.end())
            stations.push_back(found->second);
    }
    // Sorting by station index keeps the station order even when the selection order differs.
    // Removing duplicates keeps two pairs that share a source from transforming one station twice.
    std::sort(stations.begin(), stations.end());
    stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
    for (const int j : stations)
        rows.push_back({Traverse.GetStation(j), 2 * pairOf(j)});
    return rows;
}

std::vector<TTransformRow> SurveyTransformRows(TSurvey& Survey, const TRowChoice& Choice)
{
    const int count = Survey.GetSurveyPointCount();
    std::vector<TTransformRow> rows;
    if (!Choice.SelectedOnly) {
        for (int i = 0; i < count; ++i)
            rows.push_back({Survey.GetSurveyPoint(i), i});
        return rows;
    }
    for (const int row : ChosenRows(Choice))
        if (row >= 0 && row < count)
            rows.push_back({Survey.GetSurveyPoint(row), row});
    return rows;
}

void ApplyColumnTransform(const std::vector<TTransformRow>& Rows, const TColumnTransform& Transform)
{
    TCalculator calculator;
    // The user's separator matters only when substituting into expressions. The other modes never
    // use it.
    const std::string separator = Transform.Mode == tmExpression ? DecimalSeparator() : std::string(".");
    // In progression mode Value is the first term. It is parsed once, so a bad start fails before
    // any row is written.
    double progression = Transform.Mode == tmProgression ? TransformNumber(Transform.Value) : 0;
    for (const TTransformRow& row : Rows) {
        const TTransformValue old = ReadColumnValue(*row.Point, Transform.Kind);
        TTransformValue value;
        switch (Transform.Mode) {
        case tmFill: value = Transform.Value; break;
        case tmIncrease: value = TransformNumber(old) + TransformNumber(Transform.Value); break;
        case tmProgression:
            value = progression;
            // Each row takes the running term and then advances by Step: with Value 10 and Step 2,
            // three rows get 10, 12 and 14.
            progression += Transform.Step;
            break;
        case tmExpression: {
            std::string expression;
            try {
                expression = SubstituteOldValue(Transform.Expression, Transform.Kind, old, separator);
            } catch (const Exception& e) {
                // Errors are rethrown with the row added. Rows already written keep their new
                // values, because each row is written before the next is computed.
                throw Exception(RowMessage(e.Message, row.Row));
            }
            const TExpResult& result = calculator.Evaluate(expression);
            if (result.Kind == erkError)
                throw Exception(RowMessage(result.ErrorText, row.Row));
            value = ResultValue(result);
            break;
        }
        }
        // Writing can throw, for example from a negative distance or an unreadable number, which
        // ends the run at this row.
        WriteColumnValue(*row.Point, Transform.Kind, value, Transform.SelectedCode);
    }
}
