/*
 * Implements thirty methods of IContainerModeEvents, and each appends its index to Calls. Methods
 * with out-parameters write whichever answer field the test has set: Flag into flags, Number into
 * counts, cursors, keys and shortcuts, Caption into captions and NewY into Y. An unset field, or
 * an empty Caption, leaves the caller's value as it was, so a test can tell "not written" from
 * "written". Every method returns the same failure code whatever it wrote.
 */
#pragma once
// An outside mode for the tests: records the method index of every call
// (the interface's order, 0 Activate .. 29 BeforePaint) and answers with
// the values the test sets.

#include "platform/com/interfaced_object.h"
#include "typelib/container_mode_interfaces.h"

#include <optional>
#include <string>
#include <vector>

class TRecordingModeEvents : public TInterfacedObject<IContainerModeEvents> {
public:
    // Indices in call order with repeats kept, so a test can compare a whole sequence.
    std::vector<int> Calls;
    // Written into every Handled, Enabled, Checked or Continue when set.
    std::optional<WordBool> Flag;
    // Written into Cursor, Key and ShortCut when set.
    std::optional<int32_t> Number;
    // Copied into the captions of GetDescription, GetItemGroup and GetItem, but only when not
    // empty.
    std::u16string Caption;
    // Written into Tracking's and Tracked's Y when set.
    std::optional<double> NewY;

    HRESULT Activate() override { return Call(0); }
    HRESULT Deactivate() override { return Call(1); }
    HRESULT ContextPopup(int32_t, int32_t, intptr_t, WordBool* Handled) override { return Call(2, Handled); }
    HRESULT ContextPopupClosed() override { return Call(3); }
    // Writes only Caption, ShortCut and Enabled; the hint, two-line caption, image, group and
    // order are left alone.
    HRESULT GetDescription(std::u16string* Caption, std::u16string*, std::u16string*, int32_t*, WordBool* Enabled,
                           int32_t* ShortCut, int32_t*, int32_t*) override
    {
        SetCaption(Caption);
        SetNumber(ShortCut);
        return Call(4, Enabled);
    }
    // Number is also written into Count, not only into the fields named above.
    HRESULT GetItemGroupCount(int32_t* Count) override
    {
        SetNumber(Count);
        return Call(5);
    }
    HRESULT GetItemGroup(int32_t, std::u16string* Caption, int32_t*) override
    {
        SetCaption(Caption);
        return Call(6);
    }
    HRESULT GetItem(int32_t, int32_t, std::u16string* Caption, int32_t*, WordBool* Enabled, int32_t* ShortCut) override
    {
        SetCaption(Caption);
        SetNumber(ShortCut);
        return Call(7, Enabled);
    }
    HRESULT IsItemChecked(WordBool* Checked) override { return Call(8, Checked); }
    HRESULT DrawItemImage(int32_t, int32_t, HDC, int32_t, int32_t, int32_t, int32_t) override { return Call(9); }
    HRESULT InitiateAction() override { return Call(10); }
    HRESULT WndProc(int32_t, uintptr_t, intptr_t, intptr_t*, WordBool* Handled) override { return Call(11, Handled); }
    HRESULT WindowCreated() override { return Call(12); }
    HRESULT GetCursor(int32_t, int32_t, int32_t* Cursor) override
    {
        SetNumber(Cursor);
        return Call(13);
    }
    HRESULT MouseDown(int32_t, int32_t, int32_t, int32_t, WordBool* Handled) override { return Call(14, Handled); }
    HRESULT MouseUp(int32_t, int32_t, int32_t, int32_t, WordBool* Handled) override { return Call(15, Handled); }
    HRESULT MouseMove(int32_t, int32_t, int32_t) override { return Call(16); }
    HRESULT MouseWheel(int32_t, int32_t, int32_t, WordBool, WordBool* Handled) override { return Call(17, Handled); }
    HRESULT MouseEnter() override { return Call(18); }
    HRESULT MouseLeave() override { return Call(19); }
    HRESULT KeyDown(int32_t* Key, int32_t) override
    {
        SetNumber(Key);
        return Call(20);
    }
    HRESULT KeyUp(int32_t* Key, int32_t) override
    {
        SetNumber(Key);
        return Call(21);
    }
    HRESULT KeyPress(int32_t* Key) override
    {
        SetNumber(Key);
        return Call(22);
    }
    // Only Y is written; the X out-parameter keeps the caller's value.
    HRESULT Tracking(double, double, double*, double* Y) override
    {
        SetY(Y);
        return Call(23);
    }
    // Continue is answered from Flag, like the other flags.
    HRESULT Tracked(double*, double* Y, WordBool* Continue) override
    {
        SetY(Y);
        return Call(24, Continue);
    }
    HRESULT ViewChanged() override { return Call(25); }
    HRESULT BeforeContentDraw() override { return Call(26); }
    HRESULT AfterContentDraw() override { return Call(27); }
    HRESULT AfterPaint() override { return Call(28); }
    HRESULT BeforePaint() override { return Call(29); }

private:
    // The result is one the handler must ignore.
    HRESULT Call(int Index, WordBool* FlagArg = nullptr)
    {
        Calls.push_back(Index);
        // Methods without a flag pass null, so Flag is only written where there is one.
        if (FlagArg != nullptr && Flag)
            *FlagArg = *Flag;
        return E_FAIL;
    }
    void SetNumber(int32_t* Arg)
    {
        if (Number)
            *Arg = *Number;
    }
    // An empty Caption means "leave the caption", so an empty caption can never be given as an
    // answer.
    void SetCaption(std::u16string* Arg)
    {
        if (!Caption.empty())
            *Arg = Caption;
    }
    void SetY(double* Arg)
    {
        if (NewY)
            *Arg = *NewY;
    }
};
