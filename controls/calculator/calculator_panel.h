#pragma once
// TCalculatorPanel: the pocket calculator a numeric edit drops down. Its
// buttons never take the focus; their clicks go to the edit, whose text is
// the calculator's display.

#include "platform/forms/controls.h"

#include <memory>
#include <string>
#include <vector>

class TNumericEdit;
class TSpeedButton;
class TTimer;

class TCalculatorPanel : public TCustomControl {
public:
    explicit TCalculatorPanel(TNumericEdit* Edit);
    ~TCalculatorPanel() override;

    // Milliseconds a key shows its button pressed.
    static constexpr unsigned FlashTime = 50;

    TNumericEdit* Edit() const { return OwnerEdit; }
    // The panel's buttons in the order they are made.
    const std::vector<TSpeedButton*>& Buttons() const { return CalcButtons; }
    // The first button with that caption, or nullptr.
    TSpeedButton* ButtonByCaption(const std::string& Caption) const;
    // Shows every button with that caption pressed for FlashTime.
    void Flash(const std::string& Caption);

protected:
    void Paint() override;
    void DoContextPopup(TPoint MousePos, bool& Handled) override;

private:
    // A button at (Left + d, Top + d) of size (Width - 2d, Height - 2d),
    // d = 1 in the classic look.
    TSpeedButton* AddCalcButton(const std::string& Caption, int Left, int Top, int Width, int Height,
                                TColor FontColor, bool Bold, int FontHeight, std::function<void()> Action);

    TNumericEdit* OwnerEdit;
    std::vector<TSpeedButton*> CalcButtons;
    std::unique_ptr<TTimer> FlashTimer;
};
