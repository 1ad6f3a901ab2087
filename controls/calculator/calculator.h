#pragma once
// The expression calculator: evaluates a one-line formula of numbers,
// strings, dates and Booleans with arithmetic, comparison and logical
// operators, built-in variables and functions, and the variables and
// functions its owner supplies through two events. Errors never raise out
// of an evaluation; they come back as an erkError result with the message
// and the 1-based position where reading stood.

#include <functional>
#include <string>

#include "controls/calculator/exp_result.h"
#include "platform/com/variant.h"

class TCalcScanner;

class TCalculator {
public:
    // Names reach both events upper-cased (ASCII letters only).
    using TGetVariableValueEvent =
        std::function<void(TCalculator* Sender, const std::string& VariableName, TExpResult& Result)>;
    using TGetFunctionValueEvent = std::function<void(
        TCalculator* Sender, const std::string& FunctionName, const TArgumentDynArray& Arguments, TExpResult& Result)>;

    // Parentheses and function calls open at once that a formula may hold,
    // far above any real formula and far below what the stack holds (each
    // level is a descent through every operator level): a deeper one stops
    // with an error result like any other syntax error.
    static constexpr int MaxNesting = 256;

    TCalculator() = default;
    virtual ~TCalculator() = default;

    std::string Expression;
    bool EmptyAsTrue = false; // an empty expression is True rather than an error
    TGetVariableValueEvent OnGetVariableValue;
    TGetFunctionValueEvent OnGetFunctionValue;

    // Built-in variables, then OnGetVariableValue with Result preset to erkError.
    virtual void GetVariableValue(const std::string& Name, TExpResult& Result);
    // Built-in functions, then OnGetFunctionValue (not for MIN and MAX).
    virtual void GetFunctionValue(const std::string& Name, const TArgumentDynArray& Arguments, TExpResult& Result);
    // The last result as text ("Выражение не вычислено" before the first).
    virtual std::string ResultAsText() const;
    // Evaluates Expression and keeps the result as the last result.
    virtual void Calculate();

    // One evaluation of Text: first with "." and "," as decimal and list
    // separators, and when that fails, again with "," and ";".
    TExpResult Evaluate(const std::string& Text);

    const TExpResult& Result() const { return result_; }
    // The last result as a variant; empty for erkNone, erkError and erkAggregateText.
    OleVariant ResultAsVariant() const;

protected:
    void SetResult(TExpResult Value) { result_ = std::move(Value); }

private:
    TExpResult Pass(const std::string& text);
    TExpResult Comparison();
    TExpResult Sum();
    TExpResult Product();
    TExpResult Power();
    TExpResult Negation();
    TExpResult Primary();
    TExpResult Call(const std::string& name);

    char32_t decimalSeparator_ = U'.';
    char32_t listSeparator_ = U',';
    TCalcScanner* scanner_ = nullptr; // the current pass's reader
    int nesting_ = 0;                 // parentheses and calls open in the current pass
    TExpResult result_;
};
