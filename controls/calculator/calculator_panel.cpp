/*
 * Builds the pocket-calculator panel that a numeric edit drops down, and handles its key flashing
 * and painting. The constructor lays out 23 speed buttons. Each button's click runs a lambda that
 * calls one Calc method on the owning edit, so the panel keeps no arithmetic state of its own.
 * Flash lets the edit show a key as pressed by caption: a timer made on first use releases every
 * button after FlashTime. Paint draws either a themed or a classic background, and AddCalcButton
 * insets each button by one pixel in the classic case.
 */
#include "controls/calculator/calculator_panel.h"

#include "controls/edits/numeric_edit.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/themes.h"
#include "platform/widgets/speed_button.h"
#include "platform/system/timers.h"

#include <QPointer>

TCalculatorPanel::TCalculatorPanel(TNumericEdit* edit) : TCustomControl(edit), OwnerEdit(edit)
{
    // The panel itself also refuses the focus, so clicking its background between buttons leaves
    // the focus on the edit.
    setFocusPolicy(Qt::NoFocus);
    // The size fits the button grid with a 5-pixel margin: the rightmost column starts at 128 and
    // is 30 wide, so 158 + 5 = 163; the bottom row starts at 108 and is 25 high, so 133 + 5 = 138.
    resize(163, 138);
    const TColor maroon = clMaroon, navy = clNavy;
    // Makes one action per digit; both edit and the character are captured by value, so every
    // button keeps its own character after the loop moves on.
    auto digit = [edit](char32_t c) { return [edit, c] { edit->CalcAppendChar(c); }; };
    AddCalcButton("Забой", 5, 5, 46, 25, maroon, false, 0, [edit] { edit->CalcBackspace(); });
    AddCalcButton("Очистить", 51, 5, 61, 25, maroon, false, 0, [edit] { edit->CalcClear(); });
    AddCalcButton("Еще...", 112, 5, 46, 25, maroon, false, 0, [edit] { edit->CalcMore(); });
    // Rows from top to bottom, 7-8-9 first, as on a desk calculator.
    const char32_t pad[3][3] = {{U'7', U'8', U'9'}, {U'4', U'5', U'6'}, {U'1', U'2', U'3'}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            char32_t c = pad[row][col];
            // Column and row give the position: '5' is row 1, column 1, so it lands at left 35,
            // top 58. Narrowing the character to char is exact here because the pad holds only
            // ASCII digits.
            AddCalcButton(std::string(1, char(c)), 5 + 30 * col, 33 + 25 * row, 30, 25, navy, true, 0, digit(c));
        }
    AddCalcButton("0", 5, 108, 30, 25, navy, true, 0, digit(U'0'));
    AddCalcButton(".", 35, 108, 30, 25, navy, true, 0, [edit] { edit->CalcDecimalPoint(); });
    AddCalcButton("±", 65, 108, 30, 25, navy, false, 0, [edit] { edit->CalcNegate(); });
    AddCalcButton("/", 98, 33, 30, 25, maroon, false, 0, [edit] { edit->CalcDivide(); });
    AddCalcButton("*", 98, 58, 30, 25, maroon, false, -17, [edit] { edit->CalcMultiply(); });
    AddCalcButton("-", 98, 83, 30, 25, maroon, false, -16, [edit] { edit->CalcSubtract(); });
    AddCalcButton("+", 98, 108, 30, 25, maroon, false, 0, [edit] { edit->CalcAdd(); });
    AddCalcButton("sqrt", 128, 33, 30, 25, navy, false, 0, [edit] { edit->CalcSqrt(); });
    AddCalcButton("^", 128, 58, 30, 25, navy, false, 0, [edit] { edit->CalcPower(); });
    AddCalcButton("1/x", 128, 83, 30, 25, navy, false, 0, [edit] { edit->CalcReciprocal(); });
    AddCalcButton("=", 128, 108, 30, 25, maroon, false, -16, [edit] { edit->CalcEquals(); });
}

TCalculatorPanel::~TCalculatorPanel() = default;

TSpeedButton* TCalculatorPanel::AddCalcButton(const std::string& caption, int left, int top, int width, int height,
                                              TColor fontColor, bool bold, int fontHeight,
                                              std::function<void()> action)
{
    // With themes off, each side shrinks by one pixel: a request of (5, 5, 46, 25) becomes (6, 6,
    // 44, 23).
    int d = ThemesEnabled() ? 0 : 1;
    auto* button = new TSpeedButton(this);
    button->SetParent(this);
    button->SetBounds(left + d, top + d, width - 2 * d, height - 2 * d);
    button->SetCaption(caption);
    TFont font = button->Font();
    font.Color = fontColor;
    if (bold)
        font.Style |= fsBold;
    if (fontHeight != 0)
        font.Height = fontHeight;
    button->SetFont(font);
    // The action is moved into the handler; the sender argument is ignored because every action
    // already knows its edit.
    button->OnClick = [action = std::move(action)](TObject*) { action(); };
    CalcButtons.push_back(button);
    return button;
}

// Linear search in creation order, so a duplicated caption returns the earliest button.
TSpeedButton* TCalculatorPanel::ButtonByCaption(const std::string& caption) const
{
    for (TSpeedButton* button : CalcButtons)
        if (button->Caption() == caption)
            return button;
    return nullptr;
}

void TCalculatorPanel::Flash(const std::string& caption)
{
    // Every button with the caption is pressed, not just the first one that ButtonByCaption would
    // return.
    for (TSpeedButton* button : CalcButtons)
        if (button->Caption() == caption)
            button->SetDown(true);
    // The timer is created on the first flash only and belongs to the panel through the
    // unique_ptr, so its handler's use of this cannot outlive the panel.
    if (!FlashTimer) {
        FlashTimer = std::make_unique<TTimer>(nullptr);
        FlashTimer->OnTimer = [this](TObject*) {
            // The handler stops the timer and then releases all buttons, including any pressed by
            // earlier flashes.
            FlashTimer->SetEnabled(false);
            for (TSpeedButton* button : CalcButtons)
                button->SetDown(false);
        };
    }
    FlashTimer->SetInterval(FlashTime);
    // Disabling before enabling restarts the countdown, so keys struck in quick succession stay
    // down until FlashTime after the latest one.
    FlashTimer->SetEnabled(false);
    FlashTimer->SetEnabled(true);
}

void TCalculatorPanel::Paint()
{
    TRect r = ClientRect();
    TControlCanvas& canvas = *Canvas();
    // The themed look fills the face colour, paints a band from the top to y = 32 behind the first
    // button row, and finishes with a one-pixel shadow frame.
    if (ThemesEnabled()) {
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect(r);
        canvas.Brush.Color = clActiveCaption;
        canvas.FillRect({r.Left, r.Top, r.Right, 32});
        canvas.Brush.Color = clBtnShadow;
        canvas.FrameRect(r);
        return;
    }
    // The classic look draws a raised edge and then fills only the area inside the 2-pixel border,
    // so the edge is not painted over.
    DrawEdge(canvas.GetHandle(), r, EDGE_RAISED, BF_RECT);
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect({r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2});
}

// No context menu opens inside a popup.
void TCalculatorPanel::DoContextPopup(TPoint, bool& handled)
{
    handled = true;
}
