/*
 * Decides where centred forms, modal forms and common dialogs appear, and waits for messages.
 * InstallFormCentring routes the platform's hooks here. The modal-show hook keeps CentringWindow
 * set only around a modal show, and CentreRect reads it before the active form, the main form and
 * finally the screen. All reads go through CentringSources, so they can be replaced.
 */
#include "controls/windows/form_centring.h"

#include "platform/system/application.h"
#include "platform/drawing/system_metrics.h"
#include "platform/forms/file_dialogs.h"
#include "platform/system/input_queue.h"

#include <QCoreApplication>
#include <QEventLoop>

QPointer<QWidget> CentringWindow;
std::function<void()> WaitForMessageProc;

TCentringSources DefaultCentringSources()
{
    TCentringSources sources;
    // A missing window gives no rectangle, so CentreRect moves on to the forms.
    sources.WindowRect = [](QWidget* window) -> std::optional<TRect> {
        if (!window)
            return std::nullopt;
        const QRect r = window->frameGeometry();
        return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    };
    sources.ActiveForm = [] { return ::ActiveForm(); };
    sources.MainForm = []() -> TForm* {
        TApplication* application = Application();
        return application ? application->MainForm : nullptr;
    };
    sources.ScreenSize = [] { return TSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; };
    sources.FullScreenSize = [] {
        return TSize{GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN)};
    };
    return sources;
}

TCentringSources& CentringSources()
{
    // Made on the first call, then shared; changes to it apply to every later centring.
    static TCentringSources sources = DefaultCentringSources();
    return sources;
}

void CentreRect(int W, int H, int& Left, int& Top)
{
    const TCentringSources& sources = CentringSources();
    std::optional<TRect> reference;
    if (CentringWindow)
        reference = sources.WindowRect(CentringWindow.data());
    if (!reference) {
        TForm* form = sources.ActiveForm();
        if (!form)
            form = sources.MainForm();
        if (form)
            reference = TRect{form->Left(), form->Top(), form->Left() + form->Width(), form->Top() + form->Height()};
    }
    if (reference) {
        // Over {100, 100, 900, 700}, a 400 x 300 window gets Left = 100 + (800 - 400) / 2 = 300
        // and Top = 100 + (600 - 300) / 2 = 250.
        Left = reference->Left + (reference->Width() - W) / 2;
        Top = reference->Top + (reference->Height() - H) / 2;
    } else {
        const TSize screen = sources.ScreenSize();
        Left = (screen.cx - W) / 2;
        Top = (screen.cy - H) / 2;
    }
    const TSize full = sources.FullScreenSize();
    // The right and bottom limits are applied first and zero last, so a window larger than the
    // full-screen area ends up at 0.
    if (Left + W > full.cx)
        Left = full.cx - W;
    if (Left < 0)
        Left = 0;
    if (Top + H > full.cy)
        Top = full.cy - H;
    if (Top < 0)
        Top = 0;
}

void CentreFormPosition(TForm& Form, int& Left, int& Top)
{
    Left = Form.Left();
    Top = Form.Top();
    // Any other Position leaves the form's own Left and Top.
    switch (Form.Position()) {
    case poScreenCenter:
    case poDesktopCenter:
    case poMainFormCenter:
    case poOwnerFormCenter:
        CentreRect(Form.Width(), Form.Height(), Left, Top);
        break;
    default:
        break;
    }
}

void WaitForMessage()
{
    if (WaitForMessageProc)
        WaitForMessageProc();
    else if (InputLoopActive())
        WaitMessage();
    else
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void InstallFormCentring()
{
    SetFormCentringHook([](TForm& form, int& left, int& top) { CentreFormPosition(form, left, top); });
    // CentringWindow is set when a modal show starts and cleared when it ends.
    SetModalShowHook([](QWidget* previous, bool before) { CentringWindow = before ? previous : nullptr; });
    SetCommonDialogPlacementHook([](int width, int height, int& left, int& top) {
        CentreRect(width, height, left, top);
    });
}
