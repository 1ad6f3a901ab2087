/*
 * Evaluates a one-line formula by recursive descent over a scanner, with one method for each
 * precedence level. The levels run Comparison, Sum, Product, Power, Negation and Primary, from
 * loosest to tightest binding, and each binary level loops so that its operators group from the
 * left. Pass owns the scanner for one reading and turns any thrown exception into an error result.
 * Evaluate runs Pass once and runs it a second time with the other separators when the first
 * fails. Names are resolved through the built-ins first and the owner's events second.
 */
#include "controls/calculator/calculator.h"

#include <initializer_list>
#include <string_view>

#include "controls/calculator/calculator_errors.h"
#include "controls/calculator/calculator_functions.h"
#include "controls/calculator/calculator_operators.h"
#include "controls/calculator/calculator_scanner.h"
#include "platform/text/format.h"

namespace m = calc_messages;

namespace {

// True when the current token is any of the listed operators. The list is tried in order.
bool IsOneOf(const TCalcScanner& scanner, std::initializer_list<std::string_view> ops)
{
    for (std::string_view op : ops)
        if (scanner.IsOperator(op))
            return true;
    return false;
}

// One level of nesting, a parenthesis or a call, held while it is read.
class TNestingLevel {
public:
    explicit TNestingLevel(int& nesting) : nesting_(nesting)
    {
        // The limit is checked before the count is raised. The destructor lowers it again even
        // when the inner reading throws.
        if (nesting_ >= TCalculator::MaxNesting)
            throw ECalcError(m::TooDeeplyNested);
        ++nesting_;
    }
    ~TNestingLevel() { --nesting_; }
    TNestingLevel(const TNestingLevel&) = delete;
    TNestingLevel& operator=(const TNestingLevel&) = delete;

private:
    int& nesting_;
};

} // namespace

TExpResult TCalculator::Evaluate(const std::string& Text)
{
    decimalSeparator_ = U'.';
    listSeparator_ = U',';
    TExpResult result = Pass(Text);
    // The second pass's result is returned even when it fails too, so its error message and
    // position are what the caller sees.
    if (result.Kind == erkError) {
        decimalSeparator_ = U',';
        listSeparator_ = U';';
        result = Pass(Text);
    }
    return result;
}

TExpResult TCalculator::Pass(const std::string& text)
{
    TCalcScanner scanner(text, decimalSeparator_, listSeparator_);
    scanner_ = &scanner;
    // Each pass starts from zero nesting and its own scanner. scanner_ is cleared on the way out,
    // because the scanner is a local that dies when Pass returns.
    nesting_ = 0;
    TExpResult result;
    try {
        scanner.Next();
        // An empty text is an error unless EmptyAsTrue is set: Comparison finds no primary and
        // throws BadExpression.
        if (scanner.Token().Kind == TCalcTokenKind::End && EmptyAsTrue) {
            result = BooleanResult(true);
        } else {
            result = Comparison();
            if (scanner.Token().Kind != TCalcTokenKind::End)
                throw ECalcError(m::ExtraText);
        }
    } catch (const std::exception& error) {
        // Any failure of the pass, the owner's handlers included, is an
        // error result at the place where reading stood.
        result = TExpResult{};
        result.Kind = erkError;
        result.ErrorText = error.what();
        result.ErrorPos = scanner.Position();
    }
    scanner_ = nullptr;
    return result;
}

TExpResult TCalculator::Comparison()
{
    TExpResult left = Sum();
    while (IsOneOf(*scanner_, {"=", "<", ">", "<>", "<=", ">="})) {
        std::string op = scanner_->Token().Text;
        scanner_->Next();
        TExpResult right = Sum();
        left = ApplyComparison(op, left, right);
    }
    return left;
}

TExpResult TCalculator::Sum()
{
    std::string sign;
    if (IsOneOf(*scanner_, {"+", "-"})) {
        sign = scanner_->Token().Text;
        scanner_->Next();
    }
    // A leading sign applies to the whole first product, which is read first. Example: "-2*3" is
    // read as -(2*3).
    TExpResult left = Product();
    if (!sign.empty())
        left = ApplyUnarySign(sign, left);
    while (IsOneOf(*scanner_, {"+", "-", "OR", "XOR"})) {
        std::string op = scanner_->Token().Text;
        scanner_->Next();
        TExpResult right = Product();
        left = ApplySum(op, left, right);
    }
    return left;
}

TExpResult TCalculator::Product()
{
    TExpResult left = Power();
    while (IsOneOf(*scanner_, {"*", "/", "AND", "DIV", "MOD", "SHL", "SHR"})) {
        std::string op = scanner_->Token().Text;
        scanner_->Next();
        TExpResult right = Power();
        left = ApplyProduct(op, left, right);
    }
    return left;
}

TExpResult TCalculator::Power()
{
    TExpResult left = Negation();
    // "^" groups from the left: "2^3^2" is read as (2^3)^2.
    while (scanner_->IsOperator("^")) {
        scanner_->Next();
        TExpResult right = Negation();
        left = ApplyPower(left, right);
    }
    return left;
}

TExpResult TCalculator::Negation()
{
    if (!scanner_->IsOperator("NOT"))
        return Primary();
    scanner_->Next();
    // NOT takes only a primary, so it binds tighter than "^": "NOT a ^ b" is read as (NOT a) ^ b.
    return ApplyNot(Primary());
}

TExpResult TCalculator::Primary()
{
    const TCalcToken token = scanner_->Token();
    TExpResult value;
    switch (token.Kind) {
    case TCalcTokenKind::Integer:
        value = IntegerResult(token.IntValue);
        break;
    case TCalcTokenKind::Float:
        value = FloatResult(token.FloatValue);
        break;
    case TCalcTokenKind::Date:
        value = DateResult(token.DateValue);
        break;
    case TCalcTokenKind::String:
        value = StringResult(token.Text);
        break;
    case TCalcTokenKind::Boolean:
        value = BooleanResult(token.BoolValue);
        break;
    case TCalcTokenKind::Name:
    case TCalcTokenKind::QuotedName:
        // A text in quotation marks names a variable or function that may
        // hold any character; it is upper-cased like every other name.
        scanner_->Next();
        GetVariableValue(AsciiUpperCase(token.Text), value);
        if (value.Kind != erkError)
            return value;
        return Call(AsciiUpperCase(token.Text));
    default: {
        if (!scanner_->IsOperator("("))
            throw ECalcError(m::BadExpression);
        const TNestingLevel level(nesting_);
        scanner_->Next();
        value = Comparison();
        if (!scanner_->IsOperator(")"))
            throw ECalcError(m::NoClosingParenthesis);
        break;
    }
    }
    // This consumes the literal token or the closing parenthesis. The name branch has already
    // advanced and returns earlier.
    scanner_->Next();
    return value;
}

TExpResult TCalculator::Call(const std::string& name)
{
    if (!scanner_->IsOperator("("))
        throw ECalcError(m::OpeningParenthesisExpected);
    const TNestingLevel level(nesting_);
    TArgumentDynArray arguments;
    // The loop always reads at least one argument, so "F()" fails in Comparison with
    // BadExpression.
    do {
        scanner_->Next();
        arguments.push_back(Comparison());
    } while (scanner_->IsOperator(","));
    if (!scanner_->IsOperator(")"))
        throw ECalcError(m::NoClosingParenthesis);
    scanner_->Next();
    TExpResult value;
    GetFunctionValue(name, arguments, value);
    // Any erkError result is reported as UnknownFunction. This covers both an unknown name and a
    // handler that left Result untouched.
    if (value.Kind == erkError)
        throw ECalcError(m::UnknownFunction);
    return value;
}

void TCalculator::GetVariableValue(const std::string& Name, TExpResult& Result)
{
    // Built-in variables take precedence: OnGetVariableValue is never asked for a name the
    // built-ins answer.
    if (BuiltInVariable(Name, Result))
        return;
    Result = TExpResult{};
    Result.Kind = erkError;
    if (OnGetVariableValue)
        OnGetVariableValue(this, Name, Result);
}

void TCalculator::GetFunctionValue(const std::string& Name, const TArgumentDynArray& Arguments, TExpResult& Result)
{
    Result = TExpResult{};
    Result.Kind = erkError;
    TBuiltInCall call = BuiltInFunction(Name, Arguments, Result);
    // The event is called only when no built-in matched. Result is reset first, so whatever the
    // built-in lookup left in it does not reach the handler.
    if (call == TBuiltInCall::Unmatched && OnGetFunctionValue) {
        Result = TExpResult{};
        Result.Kind = erkError;
        OnGetFunctionValue(this, Name, Arguments, Result);
    }
}

void TCalculator::Calculate()
{
    result_ = Evaluate(Expression);
}

std::string TCalculator::ResultAsText() const
{
    switch (result_.Kind) {
    case erkNone:
        return m::NotEvaluated;
    case erkError:
        return Format("%s (позиция %d)", {result_.ErrorText, result_.ErrorPos});
    case erkFloat:
        return CalcFloatText(result_.FloatValue);
    default:
        return CalcValueText(result_, 10);
    }
}

OleVariant TCalculator::ResultAsVariant() const
{
    switch (result_.Kind) {
    case erkBoolean:
        return OleVariant(result_.BoolValue);
    case erkString:
        return OleVariant::FromUtf8(result_.StrValue);
    case erkInteger:
        return OleVariant(result_.IntValue);
    case erkFloat:
        return OleVariant(result_.FloatValue);
    case erkDateTime:
        return OleVariant(DATE{result_.DateValue});
    // erkNone, erkError and any other kind give an empty variant.
    default:
        return OleVariant();
    }
}
