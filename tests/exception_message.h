#pragma once
// The message of the program's exception that Call raises, for tests of
// refusals; "(no error)" when it raises none.

#include "platform/system/exceptions.h"

#include <string>

template <class F>
std::string MessageOf(F&& Call)
{
    try {
        Call();
    } catch (const Exception& e) {
        return e.Message;
    }
    return "(no error)";
}
