#pragma once
// TForm: a top-level window of the program, with its border, placement,
// modal run (ShowModal) and the close protocol (OnCloseQuery, OnClose).
//
// ShowModal runs its own event loop until ModalResult is set; with a modal
// responder installed it shows nothing and asks the responder instead
// (kind Form, text the form's class name), applies the answer's fields to
// the controls of those names and returns the answer's result.

#include "platform/forms/controls.h"
#include "platform/system/html_help.h"
#include "platform/forms/modal_results.h"
#include "platform/system/shortcuts.h"

#include <functional>

class TMainMenu;

enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TFormStyle : uint8_t { fsNormal, fsStayOnTop };
enum TPosition : uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};
enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

// Limits of a form's size; 0 is no limit.
struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
};

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TShortCutEvent = std::function<void(TShortCut ShortCut, bool& Handled)>;

// A component that reacts to keyboard shortcuts of its form (action lists,
// main menus); the form asks each of its components that is one.
class TShortCutHandler {
public:
    virtual bool IsShortCut(TShortCut ShortCut) = 0;

protected:
    ~TShortCutHandler() = default;
};

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    TFormBorderStyle BorderStyle() const { return FormBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TFormStyle FormStyle() const { return Style; }
    void SetFormStyle(TFormStyle Value);
    TPosition Position() const { return FormPosition; }
    void SetPosition(TPosition Value) { FormPosition = Value; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState Value);
    // The bounds, read as BoundsRect (the frame's place, the client area's
    // size), that the form has when neither minimised nor maximised.
    TRect RestoredBoundsRect() const;
    const TSizeConstraints& Constraints() const { return SizeConstraints; }
    void SetConstraints(const TSizeConstraints& Value);

    bool KeyPreview = false;

    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* Control);

    TMainMenu* Menu() const { return MainMenu; }
    void SetMenu(TMainMenu* Value);

    TModalResult ModalResult() const { return Result; }
    void SetModalResult(TModalResult Value) { Result = Value; }
    // Whether the form is running ShowModal.
    bool Modal() const { return InModalLoop; }

    // Shows the form modally. A form owned by a form that is shown comes
    // up over its owner and stays over it, also over an owner that stays
    // on top: the window system keeps it as the owner's own window.
    TModalResult ShowModal();
    // The nearest form among the form's owners; nullptr when none.
    TForm* OwnerForm() const;

    // Asks to close: a modal form gets ModalResult mrCancel; another form is
    // closed when CloseQuery agrees, as OnClose decides.
    void Close();
    // OnCloseQuery's answer (true without a handler).
    virtual bool CloseQuery();
    // Frees the form once the current event is finished.
    void Release();

    // Offers a key combination to the global shortcut hook, OnShortCut, the
    // main menu and the form's action lists; true when one acted.
    bool IsShortCut(uint16_t Key, TShiftState Shift);

    // Tab and Shift+Tab move the focus; other dialog keys go to the controls.
    bool DialogKey(uint16_t Key, TShiftState Shift) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TShortCutEvent OnShortCut;
    // Asked first for help while the form is active (F1 on it included);
    // see TApplication::InvokeHelp.
    THelpEvent OnHelp;

    TPoint ClientOffset() const override;
    TRect ClientRect() const override;

protected:
    // Runs OnClose; a derived form may set the action first.
    virtual void DoClose(TCloseAction& Action);
    void Loaded() override;
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void TextChanged(const std::string& Value) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void ApplyWindowFlags();
    void PlaceOnShow();
    void CloseModal();
    TModalResult AnswerFromResponder();
    // Makes the window the shown owner form's own (see ShowModal).
    void StandOverOwner();

    TFormBorderStyle FormBorderStyle = bsSizeable;
    TFormStyle Style = fsNormal;
    TPosition FormPosition = poDesigned;
    TSizeConstraints SizeConstraints;
    TWinControl* Active = nullptr;
    TMainMenu* MainMenu = nullptr;
    TModalResult Result = mrNone;
    bool InModalLoop = false;
    bool Placed = false;
};

// Where forms that ask for centring are placed: the hook gets the form and
// its Left and Top to change. Without a hook such a form is centred on the
// screen. Returns the previous hook.
using TFormCentringHook = std::function<void(TForm& Form, int& Left, int& Top)>;
TFormCentringHook SetFormCentringHook(TFormCentringHook Hook);

// Told around the showing of a modal form: before it is shown, with the
// window that was active (nullptr when none), and after, also when showing
// failed. Returns the previous hook.
using TModalShowHook = std::function<void(QWidget* PreviousActive, bool Before)>;
TModalShowHook SetModalShowHook(TModalShowHook Hook);
