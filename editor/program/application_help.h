#pragma once
// The book window's answer to the application's help requests: each
// request becomes a request on the program's help file (html_help_access.h)
// with the text its Data names (HelpText) or, for a context request, the
// topic of what the user works in. The platform's own help never runs.

#include <cstdint>
#include <functional>
#include <string>

// Carries out Command (TFormHelpCommand) with Data and clears CallHelp.
// Every command but HELP_QUIT first asks whether help can be used; when it
// cannot, the error box "Справочная система не установлена" is shown and
// the answer is false (a missing help file raises the help access's
// message instead). Otherwise true, also for commands it does not know.
// ContextTopic gives the topic of HELP_CONTEXT and HELP_COMMAND (empty:
// nothing is shown).
bool AnswerHelpRequest(uint16_t Command, uint32_t Data, bool& CallHelp,
                       const std::function<std::string()>& ContextTopic);
