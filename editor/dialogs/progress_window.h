#pragma once
// The progress window: a small borderless window on top of the program,
// centred on the main window, that shows what a long operation does, how
// far it got and, while Escape may interrupt it, the hint "(Esc - отмена)".
// While a modal window shown during the operation is up, it hides.
// The progress facility (foundation/progress.h) drives it through its
// hooks; one window serves one outermost operation.

#include "platform/forms/forms.h"

#include <cstdint>
#include <memory>
#include <string>

class TBevel;
class TLabel;
class TModalWatch;
class TProgressBar;

class TGeodesyProgressForm : public TForm {
public:
    explicit TGeodesyProgressForm(TComponent* AOwner);
    ~TGeodesyProgressForm() override;

    TBevel* Bevel1;
    TLabel* Label1;
    TProgressBar* ProgressBar1;
    TLabel* Label2;

private:
    // Hides the window while the operation's modal windows are up.
    std::unique_ptr<TModalWatch> ModalWatch;
};

// The window while an operation runs, else null.
extern TGeodesyProgressForm* GeodesyProgressForm;

// Puts the window's functions into the facility's hooks; the Escape
// question (OnAbortQuery) stays as it is. Called once at start-up.
void InstallProgressHooks();

// Makes and shows the window when there is none, sets the bar's maximum
// and the text. AbortEnabled is not used: the hint follows the facility's
// setting when the text is set.
void BeginProgressWindow(int32_t Max, const std::string& Caption, bool AbortEnabled);

// Closes and frees the window.
void EndProgressWindow();

// Moves the bar to Position.
void SetProgressWindowPosition(int32_t Position);

// Shows Caption and fits the window to it (ProgressWindowLayout), with the
// hint only while Escape may interrupt; repaints at once.
void SetProgressCaption(const std::string& Caption);
