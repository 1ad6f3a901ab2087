/*
 * Evaluates the calculator's built-in variables and functions on typed values. BuiltInFunction
 * tries MIN and MAX first, then the numeric, float, string and general families in turn. A family
 * returns false when the name or the argument kinds do not fit, so the next family is asked.
 * Strings are UTF-8 and become UTF-32 wherever characters are counted or cut. Float arguments pass
 * through Number, which rejects non-finite values, and results that must be integers are cut to 32
 * bits. Errors raise ECalcError with a calc_messages text.
 */
#include "controls/calculator/calculator_functions.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "controls/calculator/calculator_errors.h"
#include "controls/calculator/calculator_operators.h"
#include "controls/calculator/calculator_scanner.h"
#include "foundation/numbers/number_format.h"
#include "platform/text/ansi_codec.h"
#include "platform/text/decimal_reader.h"
#include "platform/text/float_text.h"
#include "platform/text/locale_format.h"
#include "platform/system/system_info.h"
#include "platform/text/text_case.h"

namespace m = calc_messages;

namespace {

// Counted in characters, not bytes; STRING of a two-character text may repeat at most 500000
// times.
constexpr std::size_t MaxStringLength = 1'000'000;

using TArgs = TArgumentDynArray;

// Character-wise access to the program's UTF-8 strings.
std::u32string Chars(const std::string& text)
{
    // Counting in UTF-32 makes one element one character, so LENGTH, LEFT, MIDDLE and POS work on
    // characters even when a character takes several UTF-8 bytes.
    return QString::fromStdString(text).toStdU32String();
}

std::string Utf8(const std::u32string& chars)
{
    return QString::fromStdU32String(chars).toStdString();
}

// Only the first occurrence of the locale's separator is replaced; with "," as separator, "3,5"
// becomes "3.5".
std::string WithPoint(std::string text)
{
    std::string separator = DecimalSeparator();
    if (separator != ".")
        if (auto at = text.find(separator); at != std::string::npos)
            text.replace(at, separator.size(), ".");
    return text;
}

// Both the argument count and each kind must match in order; a float where erkInteger is listed
// fails, because no kind is widened here.
bool Kinds(const TArgs& args, std::initializer_list<TExpResultKind> kinds)
{
    if (args.size() != kinds.size())
        return false;
    auto kind = kinds.begin();
    for (const TExpResult& arg : args)
        if (arg.Kind != *kind++)
            return false;
    return true;
}

bool OneNumeric(const TArgs& args)
{
    return args.size() == 1 && IsNumeric(args[0]);
}

// A numeric argument as a double; a float that is not finite cannot take
// part in arithmetic.
double Number(const TExpResult& arg)
{
    double value = NumericValue(arg);
    if (!std::isfinite(value))
        throw ECalcError(m::InvalidFloatOperation);
    return value;
}

// The low 32 bits of an integral float, as a 32-bit integer register keeps
// them; beyond the 64-bit range there are no such bits.
std::int32_t Low32Bits(double integral)
{
    // The negated test also rejects NaN, since every comparison with NaN is false;
    // 9223372036854775808 is 2^63, the first value beyond the int64 range.
    if (!(std::fabs(integral) < 9223372036854775808.0))
        throw ECalcError(m::InvalidFloatOperation);
    // Going through int64 and uint32 keeps the value modulo 2^32, so 4294967297.0 gives 1 and
    // 2147483648.0 wraps to -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(integral)));
}

// Integers come back untouched; a float is rounded by rule and then cut to 32 bits, so TRUNC(3.7)
// is 3 and TRUNC(5e9) is 705032704.
TExpResult Rounded(const TExpResult& arg, double (*rule)(double))
{
    if (arg.Kind == erkInteger)
        return arg;
    return IntegerResult(Low32Bits(rule(Number(arg))));
}

// A number that keeps its integer kind when it is whole and fits 32 bits.
TExpResult NumberResult(double value)
{
    // 3.0 becomes integer 3, 2.5 stays a float, and 3e9 stays a float because it is beyond
    // INT32_MAX.
    if (std::trunc(value) == value && std::fabs(value) <= INT32_MAX)
        return IntegerResult(static_cast<std::int32_t>(value));
    return FloatResult(value);
}

// Integers and floats form one numeric family; mixing families, or taking an argument of any other
// kind, answers FailedFinal so no other handler tries the name.
TBuiltInCall Extreme(const TArgs& args, bool greatest, TExpResult& result)
{
    if (args.empty())
        return TBuiltInCall::FailedFinal;
    TExpResultKind family = IsNumeric(args[0]) ? erkFloat : args[0].Kind;
    if (family != erkFloat && family != erkString && family != erkDateTime)
        return TBuiltInCall::FailedFinal;
    std::size_t best = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const TExpResult& arg = args[i];
        TExpResultKind kind = IsNumeric(arg) ? erkFloat : arg.Kind;
        if (kind != family)
            return TBuiltInCall::FailedFinal;
        // Each argument is compared with the best so far: numbers by value, strings by their ANSI
        // bytes, dates by their value.
        int order = family == erkFloat    ? (Number(arg) < Number(args[best]) ? -1 : Number(arg) > Number(args[best]))
                    : family == erkString ? CompareAnsiStrings(arg.StrValue, args[best].StrValue)
                                          : (arg.DateValue < args[best].DateValue ? -1 : arg.DateValue > args[best].DateValue);
        // The comparison is strict, so among equal arguments the first one wins.
        if (greatest ? order > 0 : order < 0)
            best = i;
    }
    // A numeric winner goes through NumberResult, so MAX(1, 2.0) yields integer 2.
    result = family == erkFloat ? NumberResult(Number(args[best])) : args[best];
    return TBuiltInCall::Done;
}

// Each function here takes one numeric argument and always yields a float, even for an integer
// argument: SQRT(4) is 2.0.
bool FloatFunction(const std::string& name, const TArgs& args, TExpResult& result)
{
    static const std::map<std::string, double (*)(double)> functions = {
        {"SQRT", [](double x) { return std::sqrt(x); }},   {"ARCTAN", [](double x) { return std::atan(x); }},
        {"ARCSIN", [](double x) { return std::asin(x); }}, {"ARCCOS", [](double x) { return std::acos(x); }},
        {"COS", [](double x) { return std::cos(x); }},     {"SIN", [](double x) { return std::sin(x); }},
        {"TAN", [](double x) { return std::tan(x); }},     {"LN", [](double x) { return std::log(x); }},
        {"LOG2", [](double x) { return std::log2(x); }},   {"LOG10", [](double x) { return std::log10(x); }},
    };
    auto function = functions.find(name);
    // The name is looked up before the arguments are checked, so a name that is not listed falls
    // through to the next family.
    if (function == functions.end() || !OneNumeric(args))
        return false;
    result = FloatResult(function->second(Number(args[0])));
    return true;
}

bool NumericFunction(const std::string& name, const TArgs& args, TExpResult& result)
{
    if (!OneNumeric(args))
        return false;
    const TExpResult& arg = args[0];
    const bool integer = arg.Kind == erkInteger;
    if (name == "ABS") {
        // The absolute value of -2147483648 has no 32-bit form.
        if (integer && arg.IntValue == INT32_MIN)
            throw ECalcError(m::IntegerOverflow);
        result = integer ? IntegerResult(std::abs(arg.IntValue)) : FloatResult(std::fabs(Number(arg)));
    } else if (name == "SQR") {
        std::int32_t square = 0;
        // The builtin writes the wrapped product and reports whether it overflowed; a float
        // argument is squared in double precision instead.
        if (integer && __builtin_mul_overflow(arg.IntValue, arg.IntValue, &square))
            throw ECalcError(m::IntegerOverflow);
        result = integer ? IntegerResult(square) : FloatResult(Number(arg) * Number(arg));
    } else if (name == "SIGN") {
        double x = Number(arg);
        result = IntegerResult(x < 0 ? -1 : (x > 0 ? 1 : 0));
    } else if (name == "TRUNC") {
        result = Rounded(arg, [](double x) { return std::trunc(x); });
    } else if (name == "CEIL") {
        result = Rounded(arg, [](double x) { return std::ceil(x); });
    } else if (name == "FLOOR") {
        result = Rounded(arg, [](double x) { return std::floor(x); });
    } else if (name == "ROUND") {
        // nearbyint rounds halves to even in the default rounding mode.
        result = Rounded(arg, [](double x) { return std::nearbyint(x); });
    } else if (name == "FIX") {
        // FIX yields the fractional part with the argument's sign, always as a float: FIX(-2.75)
        // is -0.75 and FIX(4) is 0.0.
        double x = Number(arg);
        result = FloatResult(x - std::trunc(x));
    } else {
        return false;
    }
    return true;
}

// Start is 1-based and a value below 1 counts as 1 without shortening the count; substr clips a
// count that runs past the end, so ("abcdef", 5, 10) gives "ef".
std::u32string Middle(const std::u32string& text, std::int32_t start, std::int32_t count)
{
    std::int64_t from = std::max<std::int64_t>(start, 1) - 1;
    if (count <= 0 || from >= static_cast<std::int64_t>(text.size()))
        return {};
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
}

// The whole text is lowercased first, then each letter that follows a character that is neither
// letter nor digit is capitalized: "hELLO wORLD-x2y" gives "Hello World-X2y".
std::string WordCase(const std::string& text)
{
    QString s = QString::fromStdString(AnsiLowerCase(text));
    bool wordStart = true;
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (wordStart && c.isLetter())
            s[i] = c.toUpper();
        wordStart = !c.isLetterOrNumber();
    }
    return s.toStdString();
}

TExpResult Repeated(const std::string& text, std::int32_t times)
{
    // Nothing repeated is nothing, however often.
    if (text.empty())
        return StringResult({});
    // A count below 2 still yields the text once, so STRING("ab", 0) is "ab".
    std::size_t count = times < 2 ? 1 : static_cast<std::size_t>(times);
    std::size_t length = Chars(text).size();
    // The limit is checked by division, so count times length is never computed and cannot
    // overflow.
    if (length != 0 && count > MaxStringLength / length)
        throw ECalcError(m::StringTooLong);
    std::string repeated;
    // The reservation is in bytes, since the result is built from the UTF-8 text.
    repeated.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        repeated += text;
    return StringResult(std::move(repeated));
}

// The result is 1-based and 0 when nothing is found; an optional third argument gives the start
// position, with values below 1 meaning 1. POS("c", "abcabc", 4) searches from index 3 and yields
// 6.
TExpResult Position(const TArgs& args)
{
    std::u32string sub = Chars(args[0].StrValue);
    std::u32string text = Chars(args[1].StrValue);
    std::size_t from = args.size() == 3 ? static_cast<std::size_t>(std::max(args[2].IntValue, 1) - 1) : 0;
    if (sub.empty() || from >= text.size())
        return IntegerResult(0);
    std::size_t at = text.find(sub, from);
    return IntegerResult(at == std::u32string::npos ? 0 : static_cast<std::int32_t>(at) + 1);
}

// Dates and every other kind count as false.
bool IsTrue(const TExpResult& value)
{
    switch (value.Kind) {
    case erkBoolean:
        return value.BoolValue;
    case erkInteger:
        return value.IntValue != 0;
    case erkFloat:
        return value.FloatValue != 0;
    case erkString:
        return !value.StrValue.empty();
    default:
        return false;
    }
}

bool ReadInteger(const std::string& text, std::int32_t& value)
{
    // A single leading sign is skipped; "+5" starts its digits at 1, while "++5" starts at 0 and
    // then fails the digit test on its '+'.
    std::size_t digits = text.find_first_not_of("+-") == 1 ? 1 : 0;
    // Empty text, a lone sign, or more than ten digits are refused before stoll, which keeps stoll
    // within the range of long long.
    if (text.size() <= digits || text.size() > digits + 10
        || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    long long number = std::stoll(text);
    // Ten digits can exceed 32 bits: "2147483648" is refused here and is then read as a float by
    // ValueOfText.
    if (number < INT32_MIN || number > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

// Readings are tried in a fixed order: integer, decimal with no comma, TRUE or FALSE in any case,
// day-month-year date, and erkError otherwise. "12" gives an integer, "12.5" a float and "true" a
// boolean.
TExpResult ValueOfText(const std::string& text)
{
    std::int32_t integer = 0;
    if (ReadInteger(text, integer))
        return IntegerResult(integer);
    double number = 0;
    if (text.find(',') == std::string::npos
        && ReadDecimal(text, number, TDecimalPoint::DigitsEitherSide) == TDecimalRead::Number)
        return FloatResult(number);
    std::string upper = AsciiUpperCase(text);
    if (upper == "TRUE" || upper == "FALSE")
        return BooleanResult(upper == "TRUE");
    TDateTime date = 0;
    if (ReadDayMonthYear(text, date))
        return DateResult(date);
    TExpResult none;
    none.Kind = erkError;
    return none;
}

// The arguments are sorted by their kinds first and only then by name, so one name may be tried
// against several signatures.
bool StringFunction(const std::string& name, const TArgs& args, TExpResult& result)
{
    if (Kinds(args, {erkString})) {
        const std::string& s = args[0].StrValue;
        if (name == "LENGTH")
            result = IntegerResult(static_cast<std::int32_t>(Chars(s).size()));
        else if (name == "TRIM")
            result = StringResult(TrimBlanks(s));
        else if (name == "TRIMLEFT")
            result = StringResult(TrimBlanksLeft(s));
        else if (name == "TRIMRIGHT")
            result = StringResult(TrimBlanksRight(s));
        else if (name == "UPCASE")
            result = StringResult(AnsiUpperCase(s));
        else if (name == "LOCASE")
            result = StringResult(AnsiLowerCase(s));
        else if (name == "WORDCASE")
            result = StringResult(WordCase(s));
        else
            return false;
        return true;
    }
    if (Kinds(args, {erkString, erkInteger})) {
        std::u32string s = Chars(args[0].StrValue);
        std::int32_t n = args[1].IntValue;
        if (name == "LEFT")
            result = StringResult(Utf8(Middle(s, 1, n)));
        else if (name == "RIGHT")
            result = StringResult(
                Utf8(n <= 0 ? std::u32string() : s.substr(s.size() - std::min<std::size_t>(s.size(), n))));
        else if (name == "STRING")
            result = Repeated(args[0].StrValue, n);
        else
            return false;
        return true;
    }
    if (name == "MIDDLE" && Kinds(args, {erkString, erkInteger, erkInteger})) {
        result = StringResult(Utf8(Middle(Chars(args[0].StrValue), args[1].IntValue, args[2].IntValue)));
        return true;
    }
    if (name == "POS" && (Kinds(args, {erkString, erkString}) || Kinds(args, {erkString, erkString, erkInteger}))) {
        result = Position(args);
        return true;
    }
    if (name == "CHR" && Kinds(args, {erkInteger})) {
        // Only the low byte is used, read in the ANSI code page and converted to UTF-8, so
        // CHR(321) is the same as CHR(65).
        result = StringResult(AnsiToUtf8(std::string(1, static_cast<char>(args[0].IntValue & 0xFF))));
        return true;
    }
    return false;
}

bool GeneralFunction(const std::string& name, const TArgs& args, TExpResult& result)
{
    // Arguments arrive as values, so IF picks one of two results that have both been computed
    // already.
    if (name == "IF" && args.size() == 3) {
        result = IsTrue(args[0]) ? args[1] : args[2];
        return true;
    }
    if (name == "STR" && (args.size() == 1 || (args.size() == 2 && args[1].Kind == erkInteger))) {
        TExpResultKind kind = args[0].Kind;
        if (kind != erkBoolean && kind != erkInteger && kind != erkFloat && kind != erkDateTime)
            return false;
        // Number is called only for its check, so a non-finite float raises an error instead of
        // being written out.
        if (kind == erkFloat)
            Number(args[0]);
        // Without a second argument a float is written with 10 digits.
        result = StringResult(CalcValueText(args[0], args.size() == 2 ? args[1].IntValue : 10));
        return true;
    }
    if (name == "VAL" && args.size() == 1) {
        result = args[0].Kind == erkString ? ValueOfText(args[0].StrValue) : args[0];
        // Unreadable text gives false, so BuiltInFunction answers Unmatched.
        return result.Kind != erkError;
    }
    if (name == "ISNULL" && args.size() == 1) {
        // An empty string counts as null, as a missing value does.
        result = BooleanResult(args[0].Kind == erkNone || (args[0].Kind == erkString && args[0].StrValue.empty()));
        return true;
    }
    return false;
}

} // namespace

// TODAY drops the time of day by truncating Now; MAXREAL is just below the largest double.
bool BuiltInVariable(const std::string& Name, TExpResult& Result)
{
    if (Name == "PI")
        Result = FloatResult(3.141592653589793);
    else if (Name == "TODAY")
        Result = DateResult(std::trunc(Now()));
    else if (Name == "MAXINT")
        Result = IntegerResult(INT32_MAX);
    else if (Name == "MAXREAL")
        Result = FloatResult(1.7e308);
    else
        return false;
    return true;
}

// MIN and MAX come first because they alone may answer FailedFinal; after them the first family
// that accepts the name and arguments gives the result.
TBuiltInCall BuiltInFunction(const std::string& Name, const TArgumentDynArray& Arguments, TExpResult& Result)
{
    if (Name == "MIN" || Name == "MAX")
        return Extreme(Arguments, Name == "MAX", Result);
    if (NumericFunction(Name, Arguments, Result) || FloatFunction(Name, Arguments, Result)
        || StringFunction(Name, Arguments, Result) || GeneralFunction(Name, Arguments, Result))
        return TBuiltInCall::Done;
    return TBuiltInCall::Unmatched;
}

std::string CalcFloatText(double value)
{
    // General format with 15 significant digits and no fixed decimals; WithPoint then makes the
    // separator ".".
    return WithPoint(FloatToStrF(value, ffGeneral, 15, 0));
}

std::string CalcValueText(const TExpResult& value, int floatDigits)
{
    switch (value.Kind) {
    case erkBoolean:
        return value.BoolValue ? "True" : "False";
    case erkInteger:
        return std::to_string(value.IntValue);
    case erkFloat:
        return WithPoint(FormatFloatLimited(floatDigits, value.FloatValue));
    case erkDateTime:
        return DateToStr(value.DateValue);
    default:
        // Strings and any kind not listed above yield their StrValue unchanged.
        return value.StrValue;
    }
}
