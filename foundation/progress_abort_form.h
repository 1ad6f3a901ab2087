#pragma once
// The question asked when the user presses Escape during a long operation:
// what the operation is, how far it got, how long it took and how long it
// may still take, and whether to interrupt it. The texts are made here; the
// dialog that shows them belongs to the controls and is installed at
// start-up. Until then the question goes to a plain message box.

#include "platform/text/date_time.h"
#include "platform/forms/modal_results.h"

#include <functional>
#include <string>

struct TProgressAbortFormTexts {
    std::string Caption;   // the operation
    bool ShowAbortAll = false;  // offer "&Прервать все" (modal result mrAll)
    std::string Complete;  // "40,0%"
    std::string Time;      // time taken, to the tenth of a second: "0:01:23.4 с"
    std::string TimeRest;  // time still to go in the same form; empty when unknown
};

// The texts for an operation begun at StartTime and Percent done.
TProgressAbortFormTexts ProgressAbortFormTexts(const std::string& Caption, bool ShowAbortAll,
                                               TDateTime StartTime, double Percent);

// Shows the question modally and returns the user's answer: mrYes
// ("&Прервать"), mrAll ("&Прервать все") or mrNo ("&Нет").
using TProgressAbortFormHook = std::function<TModalResult(const TProgressAbortFormTexts&)>;

// Installs the dialog (an empty hook puts the message box back); returns
// the previous hook.
TProgressAbortFormHook SetProgressAbortFormHook(TProgressAbortFormHook Hook);

// Asks through the installed dialog or, without one, by a message box
// "Прервать выполнение операции?" with Yes and No.
TModalResult ShowProgressAbortForm(const std::string& Caption, bool ShowAbortAll, TDateTime StartTime,
                                   double Percent);
