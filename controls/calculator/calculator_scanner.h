#pragma once
// The token reader of the expression calculator. It works on the text's
// characters (positions count characters, not bytes) with the decimal and
// list separators of the current pass, and raises ECalcError with the
// calculator's message when a token is malformed.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/date_time.h"

enum class TCalcTokenKind {
    End,
    Operator,   // Text: "(", ")", "+", "<=", "AND", ... (the list separator as ",")
    Integer,
    Float,
    Date,
    String,     // a text between apostrophes
    QuotedName, // a text between quotation marks: a name that may hold any character
    Name,       // Text upper-cased (ASCII letters only)
    Boolean,
};

struct TCalcToken {
    TCalcTokenKind Kind = TCalcTokenKind::End;
    std::string Text;
    std::int32_t IntValue = 0;
    double FloatValue = 0;
    TDateTime DateValue = 0;
    bool BoolValue = false;
};

class TCalcScanner {
public:
    TCalcScanner(std::string_view text, char32_t decimalSeparator, char32_t listSeparator);

    // Reads the next token; ECalcError on a malformed one.
    void Next();
    const TCalcToken& Token() const { return token_; }
    bool IsOperator(std::string_view op) const;
    // The 1-based position of the next unread character.
    std::int32_t Position() const { return static_cast<std::int32_t>(pos_) + 1; }

private:
    void ReadNumber();
    void ReadQuoted();
    void ReadName();
    bool ReadOperator();

    std::u32string text_;
    std::size_t pos_ = 0;
    char32_t decimal_;
    char32_t list_;
    TCalcToken token_;
};

// "d.m.y" with one or more digits in each part, a year below 100 counting
// from 1900. False when the text has another form; an impossible date
// raises the platform's date-encoding error.
bool ReadDayMonthYear(std::string_view text, TDateTime& date);

// ASCII letters upper-cased, every other character kept.
std::string AsciiUpperCase(std::string text);

// The number of characters of a UTF-8 text.
std::int32_t CharacterCount(const std::string& text);

// The text without characters of code 32 or below at both ends, at its
// start or at its end.
std::string TrimBlanks(const std::string& text);
std::string TrimBlanksLeft(const std::string& text);
std::string TrimBlanksRight(const std::string& text);
