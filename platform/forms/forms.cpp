/*
 * Implements TForm, the top-level window. It maps border and form style to Qt window flags, widens
 * and centres the window once on its first non-spontaneous show, and forwards activation, show and
 * hide to events. Close runs CloseQuery and OnClose, then hides, minimises or frees the form. For
 * the main form its default action terminates the application. Inside a modal run Close only sets
 * Result to mrCancel. ShowModal either asks the modal responder or shows the window
 * application-modal and pumps events until Result is set. CloseModal may reset Result to mrNone,
 * which keeps the loop going. The centring and modal-show hooks are function-local statics swapped
 * by their setters.
 */
#include "platform/forms/forms.h"

#include "platform/system/application.h"
#include "platform/system/exceptions.h"
#include "platform/forms/menus.h"
#include "platform/forms/modal_responder.h"
#include "platform/forms/transient_window.h"
#include "platform/system/virtual_keys.h"
#include "platform/forms/window_placement.h"
#include "platform/text/text_fit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>

namespace {

TFormCentringHook& CentringHook()
{
    static TFormCentringHook hook;
    return hook;
}

TModalShowHook& ModalHook()
{
    static TModalShowHook hook;
    return hook;
}

// Only these positions trigger placement in PlaceOnShow; the others leave Qt's own position.
bool AsksForCentring(TPosition position)
{
    return position == poScreenCenter || position == poDesktopCenter || position == poMainFormCenter ||
           position == poOwnerFormCenter;
}

} // namespace

TFormCentringHook SetFormCentringHook(TFormCentringHook hook)
{
    auto previous = std::move(CentringHook());
    CentringHook() = std::move(hook);
    return previous;
}

TModalShowHook SetModalShowHook(TModalShowHook hook)
{
    auto previous = std::move(ModalHook());
    ModalHook() = std::move(hook);
    return previous;
}

TForm::TForm(TComponent* owner) : TWinControl(owner)
{
    // WA_DeleteOnClose is off, so closing never deletes the widget; Release or the form's owner
    // does that.
    SetComponentState(csLoading, true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    ApplyWindowFlags();
}

TForm::~TForm()
{
    // A throwing OnDestroy is swallowed.
    if (OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            // A destructor cannot pass it on; the form goes regardless.
        }
    }
    // The application's MainForm must not keep pointing at the destroyed form.
    if (auto* application = Application(); application && application->MainForm == this)
        application->MainForm = nullptr;
}

void TForm::Loaded()
{
    TWinControl::Loaded();
    if (OnCreate)
        OnCreate(this);
}

void TForm::TextChanged(const std::string& value)
{
    setWindowTitle(QString::fromStdString(value));
}

void TForm::SetBorderStyle(TFormBorderStyle value)
{
    FormBorderStyle = value;
    ApplyWindowFlags();
}

void TForm::SetFormStyle(TFormStyle value)
{
    Style = value;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags()
{
    // setWindowFlags hides a shown widget, so a shown form is shown again afterwards.
    bool shown = isVisible();
    Qt::WindowFlags flags = Qt::Window;
    switch (FormBorderStyle) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    case bsSingle: flags |= Qt::MSWindowsFixedSizeDialogHint; break;
    case bsSizeable: break;
    // Dialog and tool styles replace Qt::Window instead of adding to it.
    case bsDialog: flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; break;
    case bsToolWindow: flags = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint; break;
    case bsSizeToolWin: flags = Qt::Tool; break;
    }
    // Stay-on-top is added after the border choice, so it combines with any border.
    if (Style == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    if (shown)
        QWidget::show();
}

TWindowState TForm::WindowState() const
{
    Qt::WindowStates states = windowState();
    // Minimised is tested first, so a window both minimised and maximised reads as wsMinimized.
    if (states & Qt::WindowMinimized)
        return wsMinimized;
    if (states & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState value)
{
    switch (value) {
    case wsNormal: setWindowState(Qt::WindowNoState); break;
    case wsMinimized: setWindowState(Qt::WindowMinimized); break;
    case wsMaximized: setWindowState(Qt::WindowMaximized); break;
    }
}

TRect TForm::RestoredBoundsRect() const
{
    // The size comes from the restored geometry, or the current one when Qt has none. The corner
    // comes from the frame position noted by NoteNormalFrame on each move and resize.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    const TRect frame = GetWindowPlacement(*this).NormalPosition;
    return Bounds(frame.Left, frame.Top, normal.width(), normal.height());
}

void TForm::SetConstraints(const TSizeConstraints& value)
{
    SizeConstraints = value;
    setMinimumSize(value.MinWidth, value.MinHeight);
    // A maximum of 0 or less means no limit.
    setMaximumSize(value.MaxWidth > 0 ? value.MaxWidth : QWIDGETSIZE_MAX,
                   value.MaxHeight > 0 ? value.MaxHeight : QWIDGETSIZE_MAX);
}

TWinControl* TForm::ActiveControl() const
{
    // While shown, the focused control wins when it belongs to this form and is not the form
    // itself; otherwise the stored control.
    if (isVisible())
        if (auto* control = dynamic_cast<TWinControl*>(FindControl(QApplication::focusWidget())))
            if (GetParentForm(control) == this && control != this)
                return control;
    return Active;
}

void TForm::SetActiveControl(TWinControl* control)
{
    if (Active)
        RemoveFreeNotification(Active);
    Active = control;
    if (control) {
        // FreeNotification lets Notification clear Active when the control is destroyed. A hidden
        // form focuses the control in showEvent instead.
        FreeNotification(control);
        if (isVisible())
            control->setFocus(Qt::OtherFocusReason);
    }
}

void TForm::SetMenu(TMainMenu* value)
{
    // The old menu's bar is only hidden. AlignControls re-lays the children for the new
    // ClientOffset.
    if (MainMenu && MainMenu->MenuBar())
        MainMenu->MenuBar()->hide();
    MainMenu = value;
    if (value) {
        FreeNotification(value);
        value->AttachTo(this);
        value->MenuBar()->setGeometry(0, 0, width(), value->MenuBar()->sizeHint().height());
    }
    AlignControls();
}

TPoint TForm::ClientOffset() const
{
    if (MainMenu && MainMenu->MenuBar())
        return {0, MainMenu->MenuBar()->sizeHint().height()};
    return {0, 0};
}

TRect TForm::ClientRect() const
{
    TRect r = TWinControl::ClientRect();
    // Clamped at 0 when the menu bar is taller than the form.
    r.Bottom = std::max(r.Bottom - ClientOffset().Y, 0);
    return r;
}

void TForm::resizeEvent(QResizeEvent* event)
{
    if (MainMenu && MainMenu->MenuBar())
        MainMenu->MenuBar()->setGeometry(0, 0, width(), ClientOffset().Y);
    NoteNormalFrame(*this);
    TWinControl::resizeEvent(event);
}

void TForm::moveEvent(QMoveEvent* event)
{
    NoteNormalFrame(*this);
    TWinControl::moveEvent(event);
}

void TForm::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == Active)
        Active = nullptr;
    if (component == MainMenu)
        MainMenu = nullptr;
}

bool TForm::IsShortCut(uint16_t key, TShiftState shift)
{
    // Only Shift, Ctrl and Alt take part. A combination with no key code in its low byte is not a
    // shortcut.
    TShortCut shortCut = ::ShortCut(key, shift & (ssShift | ssCtrl | ssAlt));
    if (shortCut == 0 || (shortCut & 0xFF) == 0)
        return false;
    bool handled = false;
    if (OnShortCut)
        OnShortCut(shortCut, handled);
    if (handled)
        return true;
    if (MainMenu && MainMenu->IsShortCut(shortCut))
        return true;
    // The main menu was already asked, so the loop skips it.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* handler = dynamic_cast<TShortCutHandler*>(Components(i)))
            if (handler != static_cast<TShortCutHandler*>(MainMenu) && handler->IsShortCut(shortCut))
                return true;
    return false;
}

bool TForm::DialogKey(uint16_t key, TShiftState shift)
{
    // Tab without Ctrl or Alt moves forward; with Shift it moves backward.
    if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
        focusNextPrevChild(!(shift & ssShift));
        return true;
    }
    // Arrows move the focus among the active control's siblings, tab stops
    // or not.
    if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && !(shift & ssAlt)) {
        TWinControl* active = ActiveControl();
        // Without an active control the arrow is not consumed. A control without a parent still
        // consumes it.
        if (!active)
            return false;
        if (TWinControl* parent = active->Parent())
            parent->SelectNext(active, key == VK_RIGHT || key == VK_DOWN, false);
        return true;
    }
    return TWinControl::DialogKey(key, shift);
}

void TForm::PlaceOnShow()
{
    if (Placed)
        return;
    // Placed makes this run once per form, however often it is shown.
    Placed = true;
    // A window narrower than its title needs would have the title elided
    // by the window manager.
    if (!Parent() && FormBorderStyle != bsNone && !Caption().empty()) {
        const int need = CaptionFitWidth(*this);
        // Example: a width of 200 with a caption needing 260 grows the client width by 60.
        if (Width() < need)
            SetClientSize(ClientWidth() + need - Width(), ClientHeight());
    }
    if (!AsksForCentring(FormPosition))
        return;
    int left = x(), top = y();
    if (const auto& hook = CentringHook()) {
        hook(*this, left, top);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        // Example: a free area 1920 wide from 0 and a form 400 wide give left (1920 − 400) / 2 =
        // 760.
        left = area.left() + (area.width() - width()) / 2;
        top = area.top() + (area.height() - height()) / 2;
    }
    move(left, top);
    // Position then reads poDesigned, because the form has been placed.
    FormPosition = poDesigned;
}

void TForm::showEvent(QShowEvent* event)
{
    TWinControl::showEvent(event);
    // Show events from the window system, such as a restore, skip loading, placement, focus and
    // OnShow.
    if (event->spontaneous())
        return;
    FinishLoading();
    PlaceOnShow();
    if (Active && Active != this)
        Active->setFocus(Qt::OtherFocusReason);
    if (OnShow)
        OnShow(this);
}

void TForm::hideEvent(QHideEvent* event)
{
    TWinControl::hideEvent(event);
    if (!event->spontaneous() && OnHide)
        OnHide(this);
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The window system's close button asks as Close does; the window
    // closes only through that path.
    event->ignore();
    Close();
}

void TForm::changeEvent(QEvent* event)
{
    TWinControl::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            if (OnActivate)
                OnActivate(this);
        } else if (OnDeactivate) {
            OnDeactivate(this);
        }
    }
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction& action)
{
    if (OnClose)
        OnClose(this, action);
}

void TForm::Close()
{
    // The modal loop sees the result and runs CloseModal, which asks CloseQuery there.
    if (InModalLoop) {
        Result = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    auto* application = Application();
    // The main form defaults to caFree, which terminates the application; OnClose may still change
    // that.
    if (application && application->MainForm == this)
        action = caFree;
    DoClose(action);
    switch (action) {
    case caNone: return;
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree:
        if (application && application->MainForm == this) {
            Hide();
            application->Terminate();
        } else {
            Release();
        }
        break;
    }
}

void TForm::Release()
{
    hide();
    QPointer<TForm> self(this);
    // Deletion waits for the event loop. The QPointer is null if the form died meanwhile, so
    // delete does nothing.
    QMetaObject::invokeMethod(
        qApp, [self] { delete self.data(); }, Qt::QueuedConnection);
}

// Result falls back to mrNone when CloseQuery refuses or OnClose sets caNone, which keeps the
// modal loop running. A handler's exception is passed to the application and also keeps the form
// open.
void TForm::CloseModal()
{
    try {
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        if (action == caNone)
            Result = mrNone;
    } catch (const std::exception& error) {
        Result = mrNone;
        if (auto* application = Application())
            application->HandleException(error);
    }
}

// InModalLoop is set so that a Close from a handler only sets Result. TEnd clears it on return and
// on throw.
TModalResult TForm::AnswerFromResponder()
{
    InModalLoop = true;
    struct TEnd {
        TForm& Form;
        ~TEnd() { Form.InModalLoop = false; }
    } end{*this};
    // The form is shown first, as a user would see it before answering.
    if (OnShow)
        OnShow(this);
    TModalRequest request;
    request.Kind = TModalKind::Form;
    request.Caption = Caption();
    request.Text = ClassName();
    TModalAnswer answer = ModalResponder()(request);
    // Each answer field must name a control of the form; an unknown name throws before Result is
    // set.
    for (const auto& [name, value] : answer.Fields) {
        auto* control = dynamic_cast<TControl*>(FindComponent(name));
        if (!control)
            throw Exception("Форма " + ClassName() + " не содержит элемента " + name);
        control->ApplyAnswerField(value);
    }
    Result = answer.Result;
    // CloseModal may set Result back to mrNone, and that is what is returned.
    if (Result != mrNone)
        CloseModal();
    if (OnHide)
        OnHide(this);
    return Result;
}

TForm* TForm::OwnerForm() const
{
    // Walks up the owner chain and returns the nearest form.
    for (TComponent* owner = Owner(); owner; owner = owner->Owner())
        if (auto* form = dynamic_cast<TForm*>(owner))
            return form;
    return nullptr;
}

void TForm::StandOverOwner()
{
    TForm* owner = OwnerForm();
    if (!owner || !owner->isVisible())
        return;
    ::StandOver(*this, *owner);
}

TModalResult TForm::ShowModal()
{
    // Loading is finished and the window placed over its owner before either path, so the
    // responder sees a completed form.
    FinishLoading();
    StandOverOwner();
    if (ModalResponder())
        return AnswerFromResponder();
    // A shown or already modal form cannot start a modal run.
    if (isVisible() || InModalLoop)
        throw Exception("Невозможно сделать видимое окно модальным");
    Result = mrNone;
    // The QPointer detects the form being deleted during the loop; ShowModal then returns mrCancel
    // without touching it.
    QPointer<TForm> self(this);
    QWidget* previous = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    InModalLoop = true;
    auto restore = [&] {
        if (!self)
            return;
        InModalLoop = false;
        hide();
        setWindowModality(Qt::NonModal);
    };
    try {
        if (const auto& hook = ModalHook())
            hook(previous, true);
        try {
            PlaceOnShow();
            QWidget::show();
            activateWindow();
        } catch (...) {
            // The hook hears "after" even when showing threw, then the exception goes on.
            if (const auto& hook = ModalHook())
                hook(previous, false);
            throw;
        }
        if (const auto& hook = ModalHook())
            hook(previous, false);
        auto* application = Application();
        while (self && Result == mrNone) {
            // Blocks until events arrive and handles them; a handler sets Result to end the loop.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!self)
                break;
            // When the application terminates, the form is treated as cancelled.
            if (application && application->Terminated())
                Result = mrCancel;
            if (Result != mrNone)
                CloseModal();
        }
    } catch (...) {
        restore();
        throw;
    }
    if (!self)
        return mrCancel;
    TModalResult result = Result;
    // The modality is lifted and the form hidden before the previous window is activated again.
    restore();
    if (previous)
        previous->activateWindow();
    return result;
}
