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
