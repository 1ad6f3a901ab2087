/*
 * Each user-facing calculator error text is kept here as a named constant, so the throwing code
 * refers to a message by name rather than by its wording. ECalcError adds nothing to Exception but
 * its own type, which lets a handler catch calculator errors apart from other exceptions.
 */
#pragma once
// The calculator's messages and the exception that carries one of them out
// of the step that found it; the evaluation catches it and turns it into an
// error result at the current reading position.

#include "platform/system/exceptions.h"

// Built with one of the calc_messages texts and thrown from the operator and function code
// whenever operand kinds, ranges or results do not fit.
class ECalcError : public Exception {
public:
    using Exception::Exception;
};

namespace calc_messages {
inline constexpr const char* ExtraText = "Недопустимые знаки после конца выражения";
inline constexpr const char* BadExpression = "Ошибка в выражении";
// The limit named in the text is INT32_MAX, the largest value an integer result can hold.
inline constexpr const char* IntegerConstantTooLarge = "Целая константа не должна превышать 2147483647";
inline constexpr const char* BadFloat = "Ошибка в вещественном числе";
inline constexpr const char* NoClosingQuote = "Закрывающая кавычка не найдена";
inline constexpr const char* BracketExpected = "Ожидается символ \"]\"";
inline constexpr const char* UnexpectedBracket = "Неожиданный символ \"]\"";
inline constexpr const char* PointExpected = "Ожидается символ \".\"";
// Holds a %s placeholder for the offending text, so it is a format rather than a finished message.
inline constexpr const char* BadCharacter = "Недопустимый символ \"%s\"";
inline constexpr const char* NoClosingParenthesis = "Закрывающая скобка не найдена";
inline constexpr const char* OpeningParenthesisExpected = "Ожидалась открывающая скобка";
inline constexpr const char* UnknownFunction =
    "Неизвестный идентификатор или недопустимый тип аргумента при вызове функции";
inline constexpr const char* IncompatibleTypes = "Несовместимые типы";
inline constexpr const char* BadBooleanOperation = "Недопустимая операция над логическими операндами";
inline constexpr const char* BadStringOperation = "Недопустимая операция над строками";
inline constexpr const char* BadFloatOperation = "Недопустимая операция над вещественными числами";
inline constexpr const char* BadDateOperation = "Недопустимая операция над датами";
// Raised when unary plus or minus gets an operand that is neither integer nor float.
inline constexpr const char* BadUnarySign = "Унарные плюс/минус допустимы только для целых и вещественных операндов";
// Raised for DIV, MOD, "/" and float division when the right operand is zero.
inline constexpr const char* DivisionByZero = "Деление на ноль";
inline constexpr const char* PowerOfNonNumbers = "Возведение в степень определено только для чисел";
// Raised by NOT for any operand that is neither integer nor boolean.
inline constexpr const char* NotApplicable = "Неприменимая операция";
// Raised by checked 32-bit arithmetic and by ABS and SQR of an integer whose result has no 32-bit
// form.
inline constexpr const char* IntegerOverflow = "Целочисленное переполнение";
// Raised when a float argument is not finite, or when a float is too large to cut to 32 bits.
inline constexpr const char* InvalidFloatOperation = "Недопустимая операция с плавающей точкой";
// Raised when STRING would build a result longer than the character limit.
inline constexpr const char* StringTooLong = "Слишком длинная строка";
inline constexpr const char* TooDeeplyNested = "Слишком глубокая вложенность скобок и вызовов функций";
inline constexpr const char* AggregateExpected = "Ожидалось выражение агрегации атрибута";
// Like BadCharacter, a format with a %s placeholder for the aggregate's name.
inline constexpr const char* AggregateNotSupported = "Функция агрегации \"%s\"не поддерживается";
inline constexpr const char* NoClosingParenthesisInAggregate = "Не хватает закрывающей скобки";
inline constexpr const char* AggregateTypeMismatch = "Несоответствие типов";
inline constexpr const char* NotEvaluated = "Выражение не вычислено";
} // namespace calc_messages
