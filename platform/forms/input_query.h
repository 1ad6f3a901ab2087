#pragma once
// The input box: a small modal window asking for one line of text, with the
// caption as its title, the prompt above an edit line and the buttons "OK"
// and "Отмена". Answered by the modal responder when one is installed
// (kind InputQuery, the text under the field "Value").

#include <string>

// Asks for a text, proposing Value; true with Value set to the text when the
// user confirmed with OK, false with Value unchanged otherwise (also when no
// application runs that could show the box).
bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value);

// The text the user confirmed, Default when the box was cancelled.
std::string InputBox(const std::string& Caption, const std::string& Prompt, const std::string& Default);
