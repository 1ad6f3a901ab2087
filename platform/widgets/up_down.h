#pragma once
// TUpDown: two arrow buttons, up above down, beside a value that they step.
// A left press on a button clicks it at once and, while held, again after a
// pause and then at a steady rate; Position follows between Min and Max.
// It never takes the focus.

#include "platform/forms/controls.h"

#include <memory>

class TTimer;

// Which arrow was clicked: the upper one steps up (btNext).
enum TUDBtnType : uint8_t { btNext, btPrev };

using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

class TUpDown : public TCustomControl {
public:
    explicit TUpDown(TComponent* AOwner);
    ~TUpDown() override;

    int Min = 0;
    int Max = 100;
    int Position = 0;

    // Milliseconds before a held button repeats, and between repeats.
    static constexpr unsigned RepeatPause = 400;
    static constexpr unsigned RepeatInterval = 100;

    // The arrow under the point (client coordinates).
    TUDBtnType ButtonAt(int Y) const { return Y < Height() / 2 ? btNext : btPrev; }
    // Whether a button is held down now, and which.
    bool Pushed() const { return Held; }
    TUDBtnType PushedButton() const { return HeldButton; }

    // Clicks Button as the user does: Position moves one step within
    // Min..Max and OnClick is told.
    void ClickButton(TUDBtnType Button);

    // Told for every click of an arrow, the repeats included.
    TUDClickEvent OnClick;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WndProc(TMessage& Message) override;

private:
    void Repeat();
    void StopRepeat();

    std::unique_ptr<TTimer> RepeatTimer;
    bool Held = false;
    TUDBtnType HeldButton = btNext;
};
