/*
 * Answers whether a key or mouse button is held, or was pressed since last asked, from one static
 * table indexed by virtual key. FeedKeyState turns each Qt key and button event into NoteKeyDown
 * or NoteKeyUp. KeyIsDown reads Shift, Ctrl, Alt and the buttons live from QGuiApplication and
 * only the other keys from the table, while AsyncKeyDown reads and clears the press flag. An
 * installed override answers both queries first.
 */
#include "platform/system/key_state.h"

#include "platform/system/virtual_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <array>

namespace {

// Both arrays have 256 slots, so every caller drops keys above 0xFF before indexing.
struct TKeyTable {
    std::array<bool, 256> Down{};
    std::array<bool, 256> PressedSinceAsked{};
    std::function<bool(uint16_t)> Override;
};

// Built on first use, so the table exists when the first event arrives, whatever the order of
// static initialisation.
TKeyTable& Table()
{
    static TKeyTable table;
    return table;
}

// The mouse buttons and their virtual keys.
struct TButtonKey {
    Qt::MouseButton Button;
    uint16_t Key;
};
// Searched both ways (button to key and key to button), so each button and each key must appear
// only once.
constexpr TButtonKey ButtonKeys[] = {{Qt::LeftButton, VK_LBUTTON},
                                     {Qt::RightButton, VK_RBUTTON},
                                     {Qt::MiddleButton, VK_MBUTTON},
                                     {Qt::XButton1, VK_XBUTTON1},
                                     {Qt::XButton2, VK_XBUTTON2}};

// The virtual key of a button; 0 for none.
uint16_t ButtonKey(Qt::MouseButton button)
{
    for (const TButtonKey& b : ButtonKeys)
        if (b.Button == button)
            return b.Key;
    return 0;
}

// The mouse button of Key; none for other keys.
Qt::MouseButton MouseButtonOfKey(uint16_t key)
{
    for (const TButtonKey& b : ButtonKeys)
        if (b.Key == key)
            return b.Button;
    return Qt::NoButton;
}

// The modifier the window system reports for Key; none for other keys.
Qt::KeyboardModifier ModifierOfKey(uint16_t key)
{
    switch (key) {
    case VK_SHIFT: return Qt::ShiftModifier;
    case VK_CONTROL: return Qt::ControlModifier;
    case VK_MENU: return Qt::AltModifier;
    default: return Qt::NoModifier;
    }
}

} // namespace

bool KeyIsDown(uint16_t key)
{
    auto& table = Table();
    if (table.Override)
        return table.Override(key);
    if (key > 0xFF)
        return false;
    const Qt::KeyboardModifier modifier = ModifierOfKey(key);
    // Without an application the modifier falls through to the table, so VK_SHIFT is then answered
    // from the presses and releases that were fed in.
    if (modifier != Qt::NoModifier && qGuiApp)
        return QGuiApplication::queryKeyboardModifiers() & modifier;
    // Qt keeps the buttons as the window system last reported them, before
    // it hands the event to any window.
    const Qt::MouseButton button = MouseButtonOfKey(key);
    if (button != Qt::NoButton)
        return qGuiApp && (QGuiApplication::mouseButtons() & button);
    return table.Down[key];
}

bool AsyncKeyDown(uint16_t key)
{
    auto& table = Table();
    if (table.Override)
        return table.Override(key);
    if (key > 0xFF)
        return false;
    // Reading clears the flag: after one press, the first call gives true and the next gives false
    // until another press.
    const bool pressed = table.PressedSinceAsked[key];
    table.PressedSinceAsked[key] = false;
    return pressed;
}

void SetAsyncKeyStateOverride(std::function<bool(uint16_t)> state)
{
    Table().Override = std::move(state);
}

void NoteKeyDown(uint16_t key)
{
    // 0 is what ButtonKey gives for a button with no virtual key, so such buttons are dropped
    // here.
    if (key == 0 || key > 0xFF)
        return;
    Table().Down[key] = true;
    Table().PressedSinceAsked[key] = true;
}

void NoteKeyUp(uint16_t key)
{
    if (key == 0 || key > 0xFF)
        return;
    Table().Down[key] = false;
}

void ForgetKeyPress(uint16_t key)
{
    if (key <= 0xFF)
        Table().PressedSinceAsked[key] = false;
}

void ClearKeyState()
{
    Table().Down.fill(false);
    Table().PressedSinceAsked.fill(false);
}

void FeedKeyState(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        uint16_t vk = VirtualKeyFromQtKey(key.key(), key.modifiers() & Qt::KeypadModifier);
        // A repeated press sets the pressed-since-asked flag again. A release marked as
        // auto-repeat is skipped, so the key stays held between repeats.
        if (event.type() == QEvent::KeyPress)
            NoteKeyDown(vk);
        else if (!key.isAutoRepeat())
            NoteKeyUp(vk);
        break;
    }
    case QEvent::MouseButtonPress:
    // A double click counts as a press of its button.
    case QEvent::MouseButtonDblClick:
        NoteKeyDown(ButtonKey(static_cast<const QMouseEvent&>(event).button()));
        break;
    case QEvent::MouseButtonRelease:
        NoteKeyUp(ButtonKey(static_cast<const QMouseEvent&>(event).button()));
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // Only the held state is dropped; a press noted before the window change still answers
        // AsyncKeyDown once.
        Table().Down.fill(false);
        break;
    default: break;
    }
}
