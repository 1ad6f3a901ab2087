#pragma once
// The one hook through which every message box, file dialog and modal form
// is answered. The program leaves it empty and shows the real dialog; a test
// or an automation run installs a responder that answers without showing
// anything.

#include "platform/forms/modal_results.h"

#include <functional>
#include <map>
#include <string>

// PopupMenu: an opened popup menu; the request's text lists the captions of
// its items, one a line, and the answer names the item to choose by its
// caption in the field "Caption" (no field or an unknown caption closes the
// menu without a choice).
// InputQuery: an input box; the request's caption is its title, its text the
// prompt and its field "Value" the proposed text; an answer mrOk confirms
// the text in the answer's "Value" (the proposed one when absent).
enum class TModalKind { MessageBox, FileOpenDialog, FileSaveDialog, Form, PopupMenu, InputQuery };

struct TModalRequest {
    TModalKind Kind = TModalKind::MessageBox;
    std::string Caption;
    std::string Text;        // the message, the form's class name, the menu's items
    TMsgDlgType DialogType = mtCustom;
    TMsgDlgButtons Buttons = 0;
    // A form's initial state by control: "Control.Property" -> value (lists
    // one entry a line), as the form's own code names its controls.
    std::map<std::string, std::string> Fields{};
};

// What the responder answers: the button or modal result, and for dialogs
// and forms the values of their fields (a file name under "FileName"; for a
// form the final state of the controls it names, the others keeping their
// initial values).
struct TModalAnswer {
    TModalResult Result = mrCancel;
    std::map<std::string, std::string> Fields;
};

using TModalResponder = std::function<TModalAnswer(const TModalRequest&)>;

// Installs Responder (an empty one restores the real dialogs); returns the
// previous one.
TModalResponder SetModalResponder(TModalResponder Responder);

// The installed responder, or null when dialogs are really shown.
const TModalResponder& ModalResponder();
