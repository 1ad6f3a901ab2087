#pragma once
// TCustomComplexEdit: the value field every editor window is made of. A
// masked edit whose right edge can hold an up-down arrow pair, a drop
// button and a postfix area, which can drop a popup control down under
// itself, and which tells its owner through OnModify only when the text
// that counts (the commit text) really changed: when the user leaves the
// field, presses Return, steps the value or stops typing for a while.
//
// Descendants give the value its kind (numbers, angles, dates...) through
// the virtual steps below; the combo mode drops a list of ComboItems under
// any complex edit (complex_edit_combo.cpp).

#include "platform/drawing/bitmap.h"
#include "platform/drawing/canvas.h"
#include "platform/forms/forms.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/mask_edit.h"
#include "platform/widgets/scroll_style.h"
#include "platform/system/shortcuts.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TComboSpeedButton;
class TControlCanvas;
class TEditFace;
class TPopupListBox;
class TPopupWindow;
class TPostfixControl;
class TUpDown;

// Why OnModify fired: focus left the edit; Return or a list choice; a step
// or a button action; the modification timer.
enum TModifyReason : uint8_t { mrExit, mrEnter, mrUpDown, mrTimeout };

// What Return does: nothing of the edit's own (the form's default button
// may act); report without the form seeing the key; report, then the form.
enum TModifyByReturn : uint8_t { mbrNone, mbrDisableDialogEnter, mbrEnableDialogEnter };

// One step of the value.
enum TUpDownDirection : uint8_t { uddUp, uddDown, uddLargeUp, uddLargeDown, uddSmallUp, uddSmallDown };

using TModifyEvent = std::function<void(TObject* Sender, TModifyReason Reason)>;
using TDropDownEvent = std::function<void(TObject* Sender, bool& Handled)>;
using TCloseUpEvent = std::function<void(TObject* Sender, bool ValueSelected)>;
using TCheckValueEvent = std::function<void(TObject* Sender)>;
using TCharValidateEvent = std::function<void(TObject* Sender, char32_t Key, bool& Valid)>;
using TUpDownEvent = std::function<void(TObject* Sender, TUpDownDirection Direction)>;
using TComboDrawEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, int Index, TRect Rect, TOwnerDrawState State)>;
using TComboSelectedEvent = std::function<void(TObject* Sender, int Index)>;
using TComboDropDownEvent = std::function<void(TObject* Sender, int& SelectedIndex)>;

// The private message that closes an edit's popup; controls inside a popup
// post it to close the popup from inside their own handlers.
inline constexpr uint32_t WM_CLOSEPOPUP = WM_USER + 2;

// The default ButtonKey: Alt+Down.
inline constexpr TShortCut DefaultButtonKey = 32808;

// Where a popup of the given size opens for an edit whose client area
// starts at ClientOrigin (screen coordinates): below the edit, or above it
// (Above) when it does not fit below; one that fits neither way is pinned
// to the screen's bottom or top, whichever side of the edit has more room.
// It is kept inside the screen's width.
TPoint PopupPosition(TPoint ClientOrigin, int EditHeight, bool SingleBorder, TSize Popup, TSize Screen, bool& Above);

class TCustomComplexEdit : public TCustomMaskEdit {
public:
    explicit TCustomComplexEdit(TComponent* AOwner);
    ~TCustomComplexEdit() override;

    // --- The value and its reports ---

    // Reports a modification: after CheckValue, when the commit text
    // differs from CommittedText, it becomes the committed text and
    // DoModify(Reason) runs. The one place that reports.
    void CheckModified(TModifyReason Reason);
    const std::string& CommittedText() const { return Committed; }

    TModifyByReturn ModifyByReturn = mbrNone;
    // Milliseconds of quiet typing before a report (mrTimeout); 0 is none.
    // Kept within 0..1000000.
    int ModifyTimeout() const { return Timeout; }
    void SetModifyTimeout(int Value);
    bool ModifyByUpDown() const { return ReportSteps; }
    virtual void SetModifyByUpDown(bool Value);
    TModifyEvent OnModify;

    // An empty text is a valid state meaning no value.
    bool AllowNone() const { return NoneAllowed; }
    virtual void SetAllowNone(bool Value);
    virtual bool GetNone();
    virtual void SetNone(bool Value);

    // The text the edit paints when it paints itself.
    virtual std::string GetDisplayText();
    // The width that shows Text whole on the edit's face, in its font and
    // whatever its alignment, beside its arrows, button and postfix.
    int TextFitWidth(const std::string& Text) const;
    // 0 = go to the maximum, 1 = the minimum, 2 = zero.
    virtual void GoToLimit(uint8_t Kind);

    // One step as the user makes it: OnChange once and, with
    // ModifyByUpDown, a report, when the commit text changed.
    void PerformUpDown(TUpDownDirection Direction);

    // --- Editing state ---

    // The value may be changed in the edit itself (typing, arrows, wheel,
    // stepping keys); False leaves only the drop button.
    bool EditorEnabled() const { return EditorOn; }
    void SetEditorEnabled(bool Value);
    bool GetEnabled() const override { return OwnEnabled; }
    void SetEnabled(bool Value) override;
    bool ReadOnly() const { return OwnReadOnly; }
    void SetReadOnly(bool Value);
    bool CanEdit() const { return OwnEnabled && !OwnReadOnly; }
    // Enables the window, the button (CanEdit) and the arrows (CanEdit and
    // EditorEnabled).
    void UpdateEnabledState();
    // Gives the edit the focus unless it or a control inside it has it.
    void FocusEdit();
    // True from entering the edit until leaving it.
    bool Editing() const { return IsEditing; }

    // --- Parts at the right edge ---

    TShortCut ButtonKey() const { return DropKey; }
    virtual void SetButtonKey(TShortCut Value);
    bool ArrowsShow() const { return ShowArrows; }
    void SetArrowsShow(bool Value);
    int ArrowsWidth() const { return ArrowsSize; }
    void SetArrowsWidth(int Value);
    bool ButtonShow() const { return ShowButton; }
    void SetButtonShow(bool Value);
    int ButtonWidth() const { return ButtonSize; }
    void SetButtonWidth(int Value);
    // The button's hint; writing a text makes the button.
    std::string ButtonHint() const;
    void SetButtonHint(const std::string& Value);
    // The button's glyph; reading or writing makes the button.
    TBitmap& ButtonBitmap();
    void SetButtonBitmap(const TBitmap* Value);
    // Width of the postfix area, 0 when there is none; a positive width
    // makes the area.
    int PostfixWidth() const;
    void SetPostfixWidth(int Value);
    TPostfixControl* Postfix() const { return PostfixArea; }
    // The inner parts, made on first need (nullptr before).
    TUpDown* Arrows() const { return ArrowsControl; }
    TComboSpeedButton* Button() const { return DropButton; }

    // --- Look ---

    TBorderStyle BorderStyle() const { return Border; }
    void SetBorderStyle(TBorderStyle Value);
    bool AutoSize() const { return AutoHeight; }
    void SetAutoSize(bool Value);
    TScrollStyle ScrollBars() const { return Bars; }
    void SetScrollBars(TScrollStyle Value);

    TRect ClientRect() const override;
    TPoint ClientOffset() const override;
    uint32_t GetDialogCode() const override;

    // --- Popup ---

    bool DroppedDown() const;
    TControl* PopupControl() const { return Popup; }
    TPopupWindow* PopupWindow() const { return PopupHost; }
    virtual void DropDown();
    virtual void CloseUp(bool ValueSelected);
    TDropDownEvent OnDropDown;
    TCloseUpEvent OnCloseUp;

    // --- Combo mode ---

    bool ComboMode = false;
    const std::vector<std::string>& ComboItems() const { return Items; }
    void SetComboItems(const std::vector<std::string>& Value) { Items = Value; }
    // Rows shown before the list scrolls; 0 is the default rule.
    int ComboDropDownCount() const { return DropDownCount; }
    void SetComboDropDownCount(int Value) { DropDownCount = std::max(Value, 0); }
    int ComboItemHeight() const { return ItemHeight; }
    void SetComboItemHeight(int Value) { ItemHeight = std::max(Value, 0); }
    int ComboDropDownWidth() const { return DropDownWidth; }
    void SetComboDropDownWidth(int Value) { DropDownWidth = std::max(Value, 0); }
    TComboDrawEvent OnComboDraw;
    TComboSelectedEvent OnComboSelected;
    TComboDropDownEvent OnComboDropDown;

    // Builds the drop-down list of the items of this moment.
    TPopupListBox* CreateComboList();
    // The list shown now, or nullptr.
    TPopupListBox* ComboList() const;
    // A choice in List: to OnComboSelected, or its text into the edit.
    virtual void ComboItemSelected(TPopupListBox& List);
    // The list's choice as Return gives it, then a report (mrEnter).
    void AcceptPopupChoice();

protected:
    // --- Steps for descendants ---

    // Lays out button, arrows and postfix area.
    virtual void ArrangeParts();
    // Leaves the text in its normal form; runs before every comparison.
    virtual void CheckValue();
    virtual void UpDown(TUpDownDirection Direction);
    virtual bool IsValidChar(char32_t Key);
    virtual void ButtonClick();
    // Every part of the value that counts for a modification.
    virtual std::string GetCommitText();
    virtual void DoModify(TModifyReason Reason);
    virtual void PaintPostfix(TCanvas& Canvas, const TRect& Rect);
    // A new control owned by the edit to drop down, or nullptr.
    virtual TControl* CreatePopup();
    virtual void DestroyPopup(TControl* Control);
    // Called for an own popup after it is placed, before it is shown.
    virtual void PreparePopup(TControl* Control);
    // Brings a combo item into the edit's form; false leaves it out of the
    // list. The numeric edits turn their items into numbers here.
    virtual bool NormalizeComboItem(std::string& Item);

    // Sets the committed text without a report (initial values).
    void SetCommittedText(const std::string& Value) { Committed = Value; }
    // Runs Call with the updating flag set: its text changes fire no
    // OnChange and start no timer, and CommittedText stays.
    void RunQuietly(const std::function<void()>& Call);
    void SetEditTextQuietly(const std::string& Value);
    // A control lent by the form to drop down; the edit never frees it and
    // forgets it when it goes.
    void SetPopupControl(TControl* Value);
    // Repaints the edit's own face (display text, no-value look).
    void UpdateFace();

    // --- Platform steps ---
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Change() override;
    void CreateWnd() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    // MousePos in window coordinates.
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    bool FilterNativeEvent(QEvent* Event) override;
    void DoEnter() override;
    void DoExit() override;
    void WndProc(TMessage& Message) override;
    bool HandleEvent(QEvent* Event) override;
    void AdjustSize();

private:
    friend class TEditFace;
    friend class TPostfixControl;

    void MakeArrows();
    void MakeButton();
    // A hidden panel of Width inside the edit that holds the arrows or the
    // button.
    TWinControl* MakePartPanel(int Width);
    void ArrowClicked(bool Upper);
    void ButtonPressed();
    void UpdateMargins();
    std::pair<int, int> GetMargins() const;
    void ApplyLook();
    void KillFocus(TControl* Next);
    void CancelMode(TControl* Sender);
    // Whether Widget is the edit, its popup window or popup control, or
    // lies inside one of them.
    bool IsOwnPart(const QWidget* Widget) const;
    // The edit whose parts count as this edit's for the focus: the
    // grandparent when the parent's parent is a complex edit.
    TWinControl* FocusGroup();
    // Passes a key to the form as a dialog key; true when the form used it.
    bool FormDialogKey(uint16_t Key, TShiftState Shift);
    void PaintFace(TCanvas& Canvas);
    void PaintFrame(TCanvas& Canvas);
    void DestroyComboList(TControl* List);
    void PlacePopup(TSize Size);

    bool OwnReadOnly = false;
    TShortCut DropKey = DefaultButtonKey;
    TUpDown* ArrowsControl = nullptr;
    TWinControl* ArrowsPanel = nullptr;
    bool EditorOn = true;
    bool ShowArrows = true;
    int ArrowsSize = 16;
    bool ShowButton = true;
    int ButtonSize = 16;
    TWinControl* ButtonPanel = nullptr;
    TComboSpeedButton* DropButton = nullptr;
    bool IsEditing = false;
    std::unique_ptr<TControlCanvas> FrameCanvas;
    bool OwnEnabled = true;
    std::string Committed;
    int Timeout = 0;
    bool ReportSteps = false;
    TPostfixControl* PostfixArea = nullptr;
    TScrollStyle Bars = ssNone;
    TPopupWindow* PopupHost = nullptr;
    TControl* Popup = nullptr;
    bool OwnPopup = false;
    bool SavedShowHint = true;
    bool NoneAllowed = false;
    std::vector<std::string> Items;
    int DropDownCount = 0;
    int ItemHeight = 0;
    int DropDownWidth = 0;
    bool UpdatingText = false;

    TBorderStyle Border = bsSingle;
    bool AutoHeight = true;
    TEditFace* Face = nullptr;
};
