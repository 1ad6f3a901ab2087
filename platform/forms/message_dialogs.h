#pragma once
// Message boxes: the text with an icon of its type and a row of buttons,
// modal over the active window. Answered by the modal responder when one is
// installed.

#include "platform/forms/modal_results.h"

#include <string>

// Shows Text and returns the button chosen (mrYes, mrCancel...); closing the
// box without a button gives mrCancel.
TModalResult MessageDlg(const std::string& Text, TMsgDlgType DialogType, TMsgDlgButtons Buttons,
                        int HelpContext = 0);

// An information box with an OK button.
void ShowMessage(const std::string& Text);
