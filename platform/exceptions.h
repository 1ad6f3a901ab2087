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

// Raises EListError for Index with the list's standard text.
[[noreturn]] void RaiseListIndexError(int Index);

// Raises EInvalidCast with the standard text.
[[noreturn]] void RaiseInvalidCast();
