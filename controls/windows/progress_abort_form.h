#pragma once
// TProgressAbortForm: the question "Прервать выполнение операции?" asked
// when the user presses Escape during a long operation, with what the
// operation is, how far it got and how long it took and may still take.

#include "foundation/progress_abort_form.h"
#include "platform/forms/forms.h"

class TButton;
class TTextLabel;

class TProgressAbortForm : public TForm {
public:
    explicit TProgressAbortForm(TComponent* AOwner);

    // Shows Texts; "&Прервать все" only when they offer it.
    void ShowTexts(const TProgressAbortFormTexts& Texts);

    TTextLabel* LabelProgressText;
    TTextLabel* LabelCompleteValue;
    TTextLabel* LabelTime;
    TTextLabel* LabelTimeValue;
    TTextLabel* LabelTimeRest;
    TTextLabel* LabelTimeRestValue;
    TButton* ButtonYes;
    TButton* ButtonAll;
    TButton* ButtonNo;
};

// Shows the dialog modally with Texts and returns mrYes, mrAll or mrNo.
TModalResult RunProgressAbortForm(const TProgressAbortFormTexts& Texts);

// Makes the dialog the progress facility's question (at start-up).
void InstallProgressAbortForm();
