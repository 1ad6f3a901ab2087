/*
 * Implements the frame state's logic apart from its controls: the traverse kind kept as button
 * flags, one expression per column data type, counting of the wizard's typed columns, and turning
 * cell texts into angles, texts and numbers. EvaluateText runs the type's expression through
 * RunExpression, which writes the cell as a quoted literal into each '#' and calculates. Angle
 * types are then read by ParseAngleText and normalised. EvaluateFloat and IsUnreadableText build
 * on the same path, and all of them share the one Calculator, so each run overwrites the last
 * result.
 */
#include "exchange/import_frame_state.h"

#include "controls/calculator/calculator_function_list.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "foundation/numbers/values.h"
#include "platform/text/decimal_reader.h"
#include "platform/text/trim.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace {


// Only '0' to '9', so the std::stoi calls of ParseAngleText are handed digits alone.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Replaces a single character in one pass, so a '#' that arrives inside By (a cell text holding
// '#') is not replaced again.
std::string ReplaceAll(std::string_view Text, char Mark, std::string_view By)
{
    std::string out;
    for (const char c : Text) {
        if (c == Mark)
            out += By;
        else
            out += c;
    }
    return out;
}

// ParseFloat's value as the Double it converts to, read without Extended
// arithmetic where that gives the same Double.
double ParseAsDouble(std::string_view Text)
{
    double value = 0;
    // Any read that does not come out as TDecimalRead::Number gives NaN, which callers test with
    // std::isnan.
    return ReadDecimalThroughExtended(Text, value, TDecimalPoint::DigitsBothSides) == TDecimalRead::Number ? value : NaN;
}

} // namespace

const std::vector<std::string>& ColExpressionTemplates()
{
    // Built on the first call and then returned by reference.
    static const std::vector<std::string> templates = [] {
        std::vector<std::string> list;
        for (size_t row = DatasetAggregateRows; row < CalculatorFunctionList.size(); ++row) {
            // item is the 1-based position in the list being built, so the first row past the
            // aggregates is item 1.
            const int item = static_cast<int>(list.size()) + 1;
            const bool quoted = item >= 25 && item <= 36;
            list.push_back(ReplaceAll(CalculatorFunctionList[row].Insert, '$', quoted ? "'#'" : "#"));
        }
        return list;
    }();
    return templates;
}

// The first pressed flag wins; with every flag false the result is also 0, the first button.
int TImportFrameState::GetTraverseKind() const
{
    for (int k = 0; k < TraverseKindCount; ++k)
        if (TraverseKindDown[k])
            return k;
    return 0;
}

// A Kind outside 0 to TraverseKindCount - 1 clears every flag, and GetTraverseKind then reports 0.
void TImportFrameState::SetTraverseKind(int Kind)
{
    for (int k = 0; k < TraverseKindCount; ++k)
        TraverseKindDown[k] = k == Kind;
}

void TImportFrameState::SetColExpression(int ColType, const std::string& Text)
{
    if (ColType < 0)
        return;
    // A larger type grows the vector, and the gap is filled with empty expressions, which
    // GetColExpression treats as none.
    if (static_cast<int>(Expressions.size()) <= ColType)
        Expressions.resize(ColType + 1);
    Expressions[ColType] = Text;
}

int TImportFrameState::TypedColumnIndex(int Index) const
{
    // Types {0, 3, 0, 5}: Index 0 gives column 1, Index 1 gives column 3, Index 2 gives 4, the
    // count. Without a wizard the count is 0 and the loop never reads it.
    const int count = Wizard ? Wizard->GetColCount() : 0;
    int seen = 0;
    for (int c = 0; c < count; ++c) {
        if (Wizard->GetColType(c) == 0)
            continue;
        if (seen == Index)
            return c;
        ++seen;
    }
    return count;
}

int TImportFrameState::TypedColumnCount() const
{
    int typed = 0;
    for (int c = 0; Wizard && c < Wizard->GetColCount(); ++c)
        if (Wizard->GetColType(c) != 0)
            ++typed;
    return typed;
}

double TImportFrameState::ParseAngleText(const std::string& Text) const
{
    std::string t = Trim(Text);
    if (t.empty())
        return UndefinedValue;
    if (AngleFormatItemIndex == 1) {
        const double degrees = static_cast<double>(ParseFloat(t, NaN));
        return std::isnan(degrees) ? UndefinedValue : degrees * M_PI / 180;
    }
    double sign = 1;
    if (t[0] == '-') {
        sign = -1;
        t = Trim(t.substr(1));
        // A sign alone, the usual mark of no value, has no digits.
        if (t.empty())
            return UndefinedValue;
    }
    double parts[3] = {0, 0, 0}; // degrees, minutes, seconds
    // Up to three numbers in order: each scan first skips non-digits such as blanks or a degree
    // sign; degrees take up to 3 digits, minutes and seconds up to 2.
    for (int number = 0; number < 3 && !t.empty(); ++number) {
        size_t start = 0;
        while (start < t.size() && !IsDigit(t[start]))
            ++start;
        const size_t most = number == 0 ? 3 : 2;
        size_t end = start;
        while (end < t.size() && end - start < most && IsDigit(t[end]))
            ++end;
        // Text without a number: no angle at first, the end of it later
        // (a closing mark such as the apostrophe of 45').
        if (end == start) {
            if (number == 0)
                return UndefinedValue;
            break;
        }
        // At most 3 digits reach std::stoi, so it cannot overflow.
        const double value = std::stoi(t.substr(start, end - start));
        // A fraction followed by a unit mark is dropped: the mark decides,
        // and parts are whole (30.5" is 30 seconds).
        size_t after = end;
        if (after < t.size() && t[after] == '.') {
            size_t fraction = after + 1;
            while (fraction < t.size() && IsDigit(t[fraction]))
                ++fraction;
            if (fraction > after + 1 && fraction < t.size() && (t[fraction] == '\'' || t[fraction] == '"'))
                after = fraction;
        }
        const bool atEnd = after == t.size();
        const char next = atEnd ? '\0' : t[after];
        if (number == 0)
            parts[next == '\'' ? 1 : next == '"' ? 2 : 0] = value;
        else if (number == 1) {
            // A last number after a blank is minutes ("12 30" is 12°30'); one
            // right after a decimal point is not ("12.5" is 12°).
            if (next == '"')
                parts[2] = value;
            else if (!atEnd || (start > 0 && t[start - 1] != '.'))
                parts[1] = value;
        } else
            parts[2] = value;
        // Drops what was read, so the next pass scans from this number's mark on. "12 30" leaves "
        // 30", which is then minutes.
        t = t.substr(after);
    }
    // "-12 30" gives -(12 + 30 / 60) = -12.5 degrees, in radians; parts that were not read stay 0.
    return sign * (parts[0] + parts[1] / 60 + parts[2] / 3600) * M_PI / 180;
}

std::string TImportFrameState::SubstituteCellText(const std::string& Text)
{
    std::string quoted = Text;
    // A quote is added only at an end that lacks one: abc becomes 'abc', 'abc' stays as it is, and
    // both an empty text and a lone quote become ''.
    if (quoted.empty() || quoted.front() != '\'')
        quoted.insert(quoted.begin(), '\'');
    if (quoted.size() < 2 || quoted.back() != '\'')
        quoted.push_back('\'');
    return quoted;
}

bool TImportFrameState::RunExpression(const std::string& Text, int ColType)
{
    const std::string& expression = GetColExpression(ColType);
    if (expression.empty())
        return false;
    // Each '#' gets the same quoted text: Val(#) * 1000 on the cell 2.5 becomes Val('2.5') * 1000.
    Calculator.Expression = ReplaceAll(expression, '#', SubstituteCellText(Text));
    Calculator.Calculate();
    return true;
}

std::string TImportFrameState::EvaluateText(const std::string& Text, int ColType, int Mode)
{
    const bool angle = IsAngleColType(ColType);
    const bool vertical = ColType == VertAngleType;
    std::string result = Text;
    if (RunExpression(Text, ColType)) {
        const TExpResult& value = Calculator.Result();
        // An error returns its message at once, so an angle type does not try to read it as an
        // angle.
        if (value.Kind == erkError)
            return Calculator.ResultAsText();
        if (angle && IsNumeric(value)) {
            // A number is degrees, taken as it stands in either format.
            const long double degrees = NumericValue(value);
            const long double normal = vertical ? NormalizeDegrees180(degrees) : NormalizeDegrees360(degrees);
            return FormatAngle(Mode, true, normal * Pi / 180);
        }
        result = Calculator.ResultAsText();
    }
    // A non-angle type gets the expression's text, or the cell unchanged when its type has no
    // expression.
    if (!angle)
        return result;
    // Text results of an angle expression, and angle cells without one, go through the
    // format-dependent reader; a text it cannot read gives an empty string.
    const double a = ParseAngleText(result);
    if (IsUndefined(a))
        return {};
    return FormatAngle(Mode, true, vertical ? NormalizeAnglePi(a) : NormalizeAngle(a));
}

double TImportFrameState::EvaluateFloat(const std::string& Text, int ColType)
{
    // Any std::exception thrown along the way comes back as NaN.
    try {
        // Without an expression a number column's text is read as it stands.
        if (GetColExpression(ColType).empty() && !IsAngleColType(ColType))
            return ParseAsDouble(Text);
        // Angle columns go through EvaluateText even without an expression, so their text is read
        // as the angle text of Mode -1.
        return ParseAsDouble(EvaluateText(Text, ColType));
    } catch (const std::exception&) {
        return NaN;
    }
}

bool TImportFrameState::IsUnreadableText(const std::string& Text, int ColType)
{
    const std::string cell = Trim(Text);
    // An empty cell or a lone "-" is never unreadable.
    if (cell.empty() || cell == "-")
        return false;
    try {
        // Without an expression, any other text is unreadable; with one, the cell is unreadable
        // unless the result trims to nothing. A throwing calculation also counts as unreadable.
        return !RunExpression(Text, ColType) || !Trim(Calculator.ResultAsText()).empty();
    } catch (const std::exception&) {
        return true;
    }
}
