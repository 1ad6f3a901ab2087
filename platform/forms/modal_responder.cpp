/*
 * Keeps a single process-wide responder in a function-local static; setting one moves the old one
 * out and returns it.
 */
#include "platform/forms/modal_responder.h"

namespace {
TModalResponder& Installed()
{
    static TModalResponder responder;
    return responder;
}
} // namespace

TModalResponder SetModalResponder(TModalResponder Responder)
{
    TModalResponder previous = std::move(Installed());
    Installed() = std::move(Responder);
    return previous;
}

const TModalResponder& ModalResponder() { return Installed(); }
