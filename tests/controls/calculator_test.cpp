/*
 * Drives the expression calculator through a table of expressions and their expected results. It
 * then checks nesting limits, string repetition, date constants, the blank-as-true switch, the
 * variable and function events, and the result texts. Each case compares the result's kind first
 * and then only the field that kind uses. Error cases compare the message and its 1-based
 * position. Tests that override the date format or the decimal separator clear the override
 * afterwards.
 */
#include "controls/calculator/calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "platform/text/date_time.h"
#include "platform/system/exceptions.h"
#include "platform/text/locale_format.h"

namespace {

// What an expression must give: a value of a kind, or an error message at a position.
struct TExpected {
    // Kind selects which alternative of Value is read: int for Integer, double for Float, bool for
    // Boolean, and string for both String and error text.
    TExpResultKind Kind;
    std::variant<bool, std::string, int, double> Value;
    int ErrorPos = 0;
};

TExpected Int(int v) { return {erkInteger, v}; }
TExpected Float(double v) { return {erkFloat, v}; }
TExpected Str(std::string v) { return {erkString, std::move(v)}; }
TExpected Bool(bool v) { return {erkBoolean, v}; }
TExpected Error(std::string text, int pos) { return {erkError, std::move(text), pos}; }

struct TCase {
    const char* Expression;
    TExpected Expected;
};

void ExpectResult(const TExpResult& r, const TExpected& e, const std::string& expression)
{
    SCOPED_TRACE(expression);
    // ASSERT leaves only this helper, so a kind mismatch is reported with the calculator's error
    // text and the caller's loop goes on with the next case.
    ASSERT_EQ(r.Kind, e.Kind) << r.ErrorText;
    switch (e.Kind) {
    case erkInteger:
        EXPECT_EQ(r.IntValue, std::get<int>(e.Value));
        break;
    case erkFloat:
        // Floats compare within four units in the last place, so 2 ^ 0.5 need not match std::sqrt
        // bit for bit.
        EXPECT_DOUBLE_EQ(r.FloatValue, std::get<double>(e.Value));
        break;
    case erkString:
        EXPECT_EQ(r.StrValue, std::get<std::string>(e.Value));
        break;
    case erkBoolean:
        EXPECT_EQ(r.BoolValue, std::get<bool>(e.Value));
        break;
    case erkError:
        EXPECT_EQ(r.ErrorText, std::get<std::string>(e.Value));
        EXPECT_EQ(r.ErrorPos, e.ErrorPos);
        break;
    default:
        break;
    }
}

// Messages shared by many cases below. Positions are mostly just past the token where evaluation
// stopped: MAXINT + 1 has ten characters and reports 11. A bad character or an unclosed quote is
// reported at its own place instead, as 3 for 1 # 2 and 5 for 1 + 'abc.
const std::string Overflow = "Целочисленное переполнение";
const std::string FloatFault = "Недопустимая операция с плавающей точкой";
// The error is placed after the first token that does not fit: 1 2 gives 4 and 1 LIKE 2 gives 7.
const std::string Extra = "Недопустимые знаки после конца выражения";
// NOT NOT TRUE and NOT -1 both stop with this text, just after the second prefix, so NOT takes no
// operand that begins with another prefix operator.
const std::string BadExpr = "Ошибка в выражении";
// Used both for unknown names and for known functions given wrong argument kinds or counts, as in
// MIN(1; 'a'), VAL('x') and IF(1; 2).
const std::string Unknown = "Неизвестный идентификатор или недопустимый тип аргумента при вызове функции";

// Expected values worked by hand: DIV truncates toward zero, MOD takes the
// sign of the left operand (Python's math.fmod), shifts count modulo 32.
const TCase Cases[] = {
    {"7 / 2", Float(3.5)},
    {"7 DIV 2", Int(3)},
    {"(0 - 7) MOD 2", Int(-1)},
    {"-7 DIV 2", Int(-3)},
    {"1 SHL 33", Int(2)},
    {"-1 SHR 28", Int(0)},
    {"(0 - 1) SHR 28", Int(15)},
    {"-2 ^ 2", Int(-4)},
    {"2 ^ 31", Float(2147483648.0)},
    {"2 ^ 30", Int(1073741824)},
    {"2 ^ (-1)", Int(0)},
    {"2 ^ 0.5", Float(std::sqrt(2.0))},
    {"2.5 * 0", Float(0)},
    {"2,5 / 0", Error("Деление на ноль", 8)},
    // When both passes fail, the retry pass's error stands: there "." is no
    // part of a number.
    {"2.5 / 0", Error("Недопустимый символ \".\"", 2)},
    {"5 MOD 0", Error("Деление на ноль", 8)},
    {"1 + 2 * 3", Int(7)},
    {"(1 + 2) * 3", Int(9)},
    {"6 AND 3", Int(2)},
    {"6 OR 3", Int(7)},
    {"6 XOR 3", Int(5)},
    {"NOT 0", Int(-1)},
    {"NOT TRUE", Bool(false)},
    {"NOT NOT TRUE", Error(BadExpr, 8)},
    {"NOT -1", Error(BadExpr, 6)},
    {"TRUE AND FALSE", Bool(false)},
    {"TRUE OR FALSE", Bool(true)},
    {"TRUE XOR TRUE", Bool(false)},
    {"TRUE + FALSE", Error("Недопустимая операция над логическими операндами", 13)},
    {"TRUE * 1", Error("Недопустимая операция над логическими операндами", 9)},
    {"'ab' + 'cd'", Str("abcd")},
    {"'ab' - 'cd'", Error("Недопустимая операция над строками", 12)},
    {"'ab' + 1", Error("Несовместимые типы", 9)},
    {"1,5 OR 1", Error("Недопустимая операция над вещественными числами", 9)},
    {"3 < 4", Bool(true)},
    {"3 = 3.0", Bool(true)},
    {"'Б' > 'А'", Bool(true)},
    {"'a' < 'B'", Bool(false)},
    {"1 < 2 = TRUE", Bool(true)},
    {"1 < 'a'", Error("Несовместимые типы", 8)},
    {"01.02.03 < 02.02.03", Bool(true)},
    {"TODAY + 1", Error("Недопустимая операция над датами", 10)},
    {"-'a'", Error("Унарные плюс/минус допустимы только для целых и вещественных операндов", 5)},
    {"'a' ^ 2", Error("Возведение в степень определено только для чисел", 8)},
    {"NOT 'a'", Error("Неприменимая операция", 8)},
    {"MAX(1, 2.0)", Int(2)},
    {"MAX(1; 2,5)", Float(2.5)},
    {"MIN('b', 'a')", Str("a")},
    {"MIN(1; 'a')", Error(Unknown, 12)},
    {"MAX(1.5, 1E10)", Float(1e10)},
    {"ROUND(2.5)", Int(2)},
    {"ROUND(3.5)", Int(4)},
    {"ROUND(-2.5)", Int(-2)},
    {"TRUNC(-2.7)", Int(-2)},
    {"CEIL(2.1)", Int(3)},
    {"FLOOR(-2.1)", Int(-3)},
    {"TRUNC(4294967297.5)", Int(1)},
    {"FIX(2.75)", Float(0.75)},
    {"FIX(3)", Float(0)},
    {"ABS(-3)", Int(3)},
    {"ABS(-2.5)", Float(2.5)},
    {"SQR(3)", Int(9)},
    {"SIGN(-0.5)", Int(-1)},
    {"SQRT(16)", Float(4)},
    {"LOG10(1000)", Float(3)},
    {"LOG2(8)", Float(3)},
    {"COS(PI)", Float(-1)},
    {"LENGTH('Пикет')", Int(5)},
    {"TRIM('  ab ')", Str("ab")},
    {"TRIMLEFT('  ab ')", Str("ab ")},
    {"TRIMRIGHT('  ab ')", Str("  ab")},
    {"LEFT('Станция', 3)", Str("Ста")},
    {"RIGHT('Станция', 3)", Str("ция")},
    {"RIGHT('ab', 5)", Str("ab")},
    {"MIDDLE('Станция', 2, 3)", Str("тан")},
    {"STRING('ab', 3)", Str("ababab")},
    {"STRING('ab', 0)", Str("ab")},
    {"POS('ц', 'Станция')", Int(5)},
    {"POS('a', 'banana', 3)", Int(4)},
    {"POS('x', 'banana')", Int(0)},
    {"UPCASE('пункт a')", Str("ПУНКТ A")},
    {"LOCASE('ПУНКТ A')", Str("пункт a")},
    {"WORDCASE('иванов иван-петров 2a')", Str("Иванов Иван-Петров 2a")},
    {"CHR(65)", Str("A")},
    {"CHR(192 + 256)", Str("А")},
    {"STR(TRUE)", Str("True")},
    {"STR(42)", Str("42")},
    {"STR(2.5)", Str("2.5")},
    {"STR(01.02.03)", Str("01.02.1903")},
    {"VAL('12')", Int(12)},
    {"VAL('1.25')", Float(1.25)},
    {"VAL('true')", Bool(true)},
    {"VAL(7)", Int(7)},
    {"VAL('x')", Error(Unknown, 9)},
    {"ISNULL('')", Bool(true)},
    {"ISNULL('a')", Bool(false)},
    {"IF(1 > 2, 'yes', 'no')", Str("no")},
    {"IF('', 1, 2)", Int(2)},
    {"IF(1; 2)", Error(Unknown, 9)},
    {"MAXINT", Int(2147483647)},
    {"MAXREAL", Float(1.7e308)},
    // Faults the calculator refuses instead of wrapping or crashing.
    {"MAXINT + 1", Error(Overflow, 11)},
    {"-MAXINT - 2", Error(Overflow, 12)},
    {"65536 * 65536", Error(Overflow, 14)},
    {"SQR(65536)", Error(Overflow, 11)},
    {"ABS(-MAXINT - 1)", Error(Overflow, 17)},
    {"-(-MAXINT - 1)", Error(Overflow, 15)},
    {"(-MAXINT - 1) DIV (0 - 1)", Error(Overflow, 26)},
    {"(-MAXINT - 1) MOD (0 - 1)", Error(Overflow, 26)},
    {"5 DIV -1", Error(BadExpr, 8)},
    {"SQRT(-1)", Error(FloatFault, 9)},
    {"LN(0)", Error(FloatFault, 6)},
    {"1E308 * 10", Error(FloatFault, 11)},
    {"ARCSIN(2)", Error(FloatFault, 10)},
    {"TRUNC(1E300)", Error(FloatFault, 13)},
    {"ROUND(MAXREAL)", Error(FloatFault, 15)},
    {"STRING('ab'; 600000)", Error("Слишком длинная строка", 21)},
    // Reading errors and their positions.
    {"", Error(BadExpr, 1)},
    {"   ", Error(BadExpr, 4)},
    {"1 2", Error(Extra, 4)},
    {"'abc", Error("Закрывающая кавычка не найдена", 1)},
    {"1 + 'abc", Error("Закрывающая кавычка не найдена", 5)},
    {"2147483648", Error("Целая константа не должна превышать 2147483647", 11)},
    {"1,2,3", Error("Ошибка в вещественном числе", 6)},
    {"1 # 2", Error("Недопустимый символ \"#\"", 3)},
    {"(1 + 2", Error("Закрывающая скобка не найдена", 7)},
    {"FOO", Error("Ожидалась открывающая скобка", 4)},
    {"FOO(1)", Error(Unknown, 7)},
    {"MAX()", Error(BadExpr, 6)},
    {"[a]", Error("Ожидается символ \"]\"", 4)},
    {"[a]]b", Error("Неожиданный символ \"]\"", 6)},
    {"[a]b", Error("Ожидается символ \".\"", 5)},
    {"1 LIKE 2", Error(Extra, 7)},
    {"LIKE", Error(BadExpr, 5)},
    {"VAL('31.02.2003')", Error("Недопустимый аргумент при кодировании даты", 18)},
};

TEST(CalculatorExpression, TableOfCases)
{
    // Date constants are read day, month, year with dots. A two-digit year gets 1900 added, so
    // STR(01.02.03) gives 01.02.1903.
    SetShortDateFormatOverride(TShortDateFormat{"DMY", '.'});
    // LENGTH('Пикет') is 5, and LEFT, RIGHT and MIDDLE cut Cyrillic letters whole. POS returns a
    // 1-based index or 0; with a start of 3 it finds the a of banana at 4. Comparison puts 'a'
    // after 'B'. IF treats an empty string as false.
    TCalculator calc;
    for (const TCase& c : Cases)
        ExpectResult(calc.Evaluate(c.Expression), c.Expected, c.Expression);
    SetShortDateFormatOverride(std::nullopt);
}

TEST(CalculatorExpression, NestingBeyondItsLimitIsAnErrorResult)
{
    const auto repeated = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i)
            all += text;
        return all;
    };
    const auto parentheses = [&](int n) { return repeated("(", n) + "1" + repeated(")", n); };
    const auto calls = [&](int n) { return repeated("ABS(", n) + "-1" + repeated(")", n); };
    TCalculator calc;
    // Ten levels and exactly MaxNesting levels both still evaluate, and ABS of -1 at every level
    // stays 1.
    for (const int n : {10, TCalculator::MaxNesting}) {
        ExpectResult(calc.Evaluate(parentheses(n)), Int(1), "parentheses " + std::to_string(n));
        ExpectResult(calc.Evaluate(calls(n)), Int(1), "calls " + std::to_string(n));
    }
    // Groups side by side open one level at a time.
    ExpectResult(calc.Evaluate(repeated("(1)+", 1000) + "0"), Int(1000), "groups side by side");
    // Reading stops at the first opening too many.
    const std::string tooDeep = "Слишком глубокая вложенность скобок и вызовов функций";
    const int limit = TCalculator::MaxNesting;
    // The opening parenthesis number MaxNesting + 1 sits at position MaxNesting + 1, and the error
    // points just past it. Reading stops there, so 100000 parentheses give the same position.
    ExpectResult(calc.Evaluate(parentheses(limit + 1)), Error(tooDeep, limit + 2), "one parenthesis too many");
    ExpectResult(calc.Evaluate(parentheses(100000)), Error(tooDeep, limit + 2), "100000 parentheses");
    // Each ABS( takes four characters, so the parenthesis of call MaxNesting + 1 is at 4 *
    // MaxNesting + 4 and the error one further. The unclosed text fails at the same place.
    ExpectResult(calc.Evaluate(calls(limit + 1)), Error(tooDeep, 4 * limit + 5), "one call too many");
    ExpectResult(calc.Evaluate(repeated("ABS(", 100000)), Error(tooDeep, 4 * limit + 5), "100000 calls, unclosed");
}

TEST(CalculatorExpression, RepeatingAnEmptyTextGivesItAtOnce)
{
    TCalculator calc;
    // An empty text comes back empty for any count, including the largest and negative counts.
    for (const char* text : {"STRING('', 2147483647)", "STRING('', 0)", "STRING('', -5)"})
        ExpectResult(calc.Evaluate(text), Str(""), text);
    ExpectResult(calc.Evaluate("STRING('ab', 3)"), Str("ababab"), "three times");
    // A count below 2 gives the text once.
    ExpectResult(calc.Evaluate("STRING('ab', -1)"), Str("ab"), "below 2");
}

TEST(CalculatorExpression, DateConstantAddsNineteenHundredToShortYears)
{
    TCalculator calc;
    // A two-digit year gets 1900 added, while a four-digit year is taken as written.
    TExpResult r = calc.Evaluate("01.02.03");
    ASSERT_EQ(r.Kind, erkDateTime);
    EXPECT_EQ(r.DateValue, EncodeDate(1903, 2, 1));
    EXPECT_EQ(calc.Evaluate("15.06.2024").DateValue, EncodeDate(2024, 6, 15));
}

TEST(CalculatorExpression, EmptyAsTrue)
{
    TCalculator calc;
    // With EmptyAsTrue, a blank expression gives Boolean true instead of the read error that the
    // table expects for three spaces.
    calc.EmptyAsTrue = true;
    ExpectResult(calc.Evaluate("  "), Bool(true), "blank");
}

TEST(CalculatorEvents, NamesReachTheEventsUpperCasedInAsciiOnly)
{
    TCalculator calc;
    std::string asked;
    // Names arrive with ASCII letters upper-cased and all other letters as typed: Высотаh arrives
    // as ВысотаH, and [a].b as [A].B.
    calc.OnGetVariableValue = [&](TCalculator*, const std::string& name, TExpResult& result) {
        asked = name;
        if (name == "ВысотаH")
            result = IntegerResult(120);
        if (name == "[A].B")
            result = FloatResult(1.5);
    };
    ExpectResult(calc.Evaluate("Высотаh + 1"), Int(121), "cyrillic");
    EXPECT_EQ(asked, "ВысотаH");
    ExpectResult(calc.Evaluate("[a].b * 2"), Float(3), "bracketed");
    EXPECT_EQ(asked, "[A].B");
}

TEST(CalculatorEvents, FunctionEventAnswersUnknownNamesButNotMinOrMax)
{
    TCalculator calc;
    int calls = 0;
    // Only TWICE with one integer argument is answered; any other call leaves the result as the
    // calculator passed it.
    calc.OnGetFunctionValue = [&](TCalculator*, const std::string& name, const TArgumentDynArray& args,
                                  TExpResult& result) {
        ++calls;
        if (name == "TWICE" && args.size() == 1 && args[0].Kind == erkInteger)
            result = IntegerResult(2 * args[0].IntValue);
    };
    ExpectResult(calc.Evaluate("twice(21)"), Int(42), "own function");
    EXPECT_EQ(calls, 1);
    // MAX given a string fails without asking the event, while ABS('a') falls back to it, so the
    // count rises.
    calc.Evaluate("MAX(1, 'a')");
    EXPECT_EQ(calls, 1);
    calc.Evaluate("ABS('a')");
    EXPECT_GT(calls, 1);
}

TEST(CalculatorEvents, ExceptionOfAHandlerBecomesAnErrorAtThePosition)
{
    TCalculator calc;
    // The handler's Exception is caught, and its message becomes the error, placed just past X at
    // position 6.
    calc.OnGetVariableValue = [](TCalculator*, const std::string&, TExpResult&) {
        throw Exception("нет такого поля");
    };
    ExpectResult(calc.Evaluate("1 + X"), Error("нет такого поля", 6), "handler");
}

TEST(CalculatorEvents, LeftOperandsOfNoValuePassThroughOperators)
{
    TCalculator calc;
    // Every name yields an aggregate-text result, which passes unchanged through *, + and <
    // whatever the kind of the right operand.
    calc.OnGetVariableValue = [](TCalculator*, const std::string&, TExpResult& result) {
        result = TExpResult{};
        result.Kind = erkAggregateText;
        result.StrValue = "Σ";
    };
    TExpResult r = calc.Evaluate("X * 'a' + TRUE < 3");
    EXPECT_EQ(r.Kind, erkAggregateText);
    EXPECT_EQ(r.StrValue, "Σ");
}

TEST(CalculatorResult, TextsAndVariants)
{
    TCalculator calc;
    // Before any Calculate, the text is the not-calculated message and the variant is empty.
    EXPECT_EQ(calc.ResultAsText(), "Выражение не вычислено");
    EXPECT_TRUE(calc.ResultAsVariant().IsEmpty());
    // With a comma set as the separator, the text still shows a dot and no digit grouping.
    SetDecimalSeparatorOverride(",");
    calc.Expression = "6123456.789 + 0";
    calc.Calculate();
    EXPECT_EQ(calc.ResultAsText(), "6123456.789");
    SetDecimalSeparatorOverride(std::nullopt);
    calc.Expression = "1 +";
    calc.Calculate();
    // An error's text carries its position in parentheses, and its variant is empty.
    EXPECT_EQ(calc.ResultAsText(), "Ошибка в выражении (позиция 4)");
    EXPECT_TRUE(calc.ResultAsVariant().IsEmpty());
    calc.Expression = "2 * 21";
    calc.Calculate();
    EXPECT_EQ(calc.ResultAsText(), "42");
    EXPECT_EQ(calc.ResultAsVariant().AsInt32(), 42);
}

} // namespace
