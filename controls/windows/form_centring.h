#pragma once
// Where centred windows appear: over the window the user was working in,
// not over the screen, and inside the screen.
//
// A form whose Position asks for centring (screen, desktop, main-form or
// owner-form centre), a modal form and the file dialogs are all placed by
// CentreRect. While a modal form is being shown, CentringWindow holds the
// window that was active before it, so that forms shown from the modal
// form's own show handling are centred on that window too.
//
// InstallFormCentring() is called once at start-up.

#include "platform/forms/forms.h"
#include "platform/drawing/device_context.h"
#include "platform/drawing/point_rect.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// The window modal forms are centred on; empty except while a modal form
// is being shown.
extern QPointer<QWidget> CentringWindow;

// The top-left corner for a window of W x H pixels: centred on
// CentringWindow when set, else on the active form (the main form when no
// form is active), else on the screen; then kept inside the full-screen
// size. Divisions truncate toward zero.
void CentreRect(int W, int H, int& Left, int& Top);

// The form's Left and Top, or CentreRect of its size when its Position asks
// for centring.
void CentreFormPosition(TForm& Form, int& Left, int& Top);

// Waits for the next message: WaitForMessageProc when set (nothing sets
// it), else the platform's wait.
void WaitForMessage();
extern std::function<void()> WaitForMessageProc;

// Makes the platform's forms, modal shows and file dialogs place themselves
// through this unit.
void InstallFormCentring();

// What the centring reads of the running program; tests replace them.
struct TCentringSources {
    // The window rectangle of a window (screen coordinates), none when it
    // cannot be read.
    std::function<std::optional<TRect>(QWidget* Window)> WindowRect;
    std::function<TForm*()> ActiveForm;
    std::function<TForm*()> MainForm;
    // Width and height of the screen, and of a full-screen window's client
    // area.
    std::function<TSize()> ScreenSize;
    std::function<TSize()> FullScreenSize;
};
TCentringSources& CentringSources();
// The sources that read the running program.
TCentringSources DefaultCentringSources();
