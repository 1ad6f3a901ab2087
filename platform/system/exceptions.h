#pragma once
// The program's exception classes: every error the system raises carries a
// message in the user's language, and EAbort is the silent one that the
// application object never shows.

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
};

// Ends the current operation without a message (the user cancelled).
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    using Exception::Exception;
};

// An index outside a list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// An object of the wrong class where a particular class is required.
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

// A value or text that cannot be converted as asked, such as a format
// pattern that does not fit its arguments.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A floating-point operation that has no valid result. The program never
// enables floating-point traps: code that must fail where an operation
// would have faulted checks the operands and results itself and raises one
// of these.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

// An operation outside its domain: the square root or logarithm of a
// negative number, the arcsine of a value beyond 1, 0 / 0.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Недопустимая операция с плавающей точкой") {}
};

// A non-zero number divided by zero (the logarithm of zero too).
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Деление на ноль с плавающей точкой") {}
};

// A finite computation whose result is too large for a Double.
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Переполнение при операции с плавающей точкой") {}
};

// Raises EListError for Index with the list's standard text.
[[noreturn]] void RaiseListIndexError(int Index);

// Raises EInvalidCast with the standard text.
[[noreturn]] void RaiseInvalidCast();
