#include "platform/system/key_state.h"

#include "platform/system/virtual_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <array>

namespace {

struct TKeyTable {
    std::array<bool, 256> Down{};
    std::array<bool, 256> PressedSinceAsked{};
    std::function<bool(uint16_t)> Override;
};

TKeyTable& Table()
{
    static TKeyTable table;
    return table;
}

uint16_t ButtonKey(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return VK_LBUTTON;
    case Qt::RightButton: return VK_RBUTTON;
    case Qt::MiddleButton: return VK_MBUTTON;
    case Qt::XButton1: return VK_XBUTTON1;
    case Qt::XButton2: return VK_XBUTTON2;
    default: return 0;
    }
}

bool IsMouseButton(uint16_t key)
{
    return key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON || key == VK_XBUTTON1 || key == VK_XBUTTON2;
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

// The mouse buttons stay: the click that brings a window to front may come
// before its activation, and the release of a button reaches the window
// that has the mouse wherever it goes.
void ForgetHeldKeys()
{
    auto& down = Table().Down;
    for (uint16_t key = 0; key < down.size(); ++key)
        if (!IsMouseButton(key))
            down[key] = false;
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
    if (modifier != Qt::NoModifier && qGuiApp)
        return QGuiApplication::queryKeyboardModifiers() & modifier;
    return table.Down[key];
}

bool AsyncKeyDown(uint16_t key)
{
    auto& table = Table();
    if (table.Override)
        return table.Override(key);
    if (key > 0xFF)
        return false;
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
        if (event.type() == QEvent::KeyPress)
            NoteKeyDown(vk);
        else if (!key.isAutoRepeat())
            NoteKeyUp(vk);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        NoteKeyDown(ButtonKey(static_cast<const QMouseEvent&>(event).button()));
        break;
    case QEvent::MouseButtonRelease:
        NoteKeyUp(ButtonKey(static_cast<const QMouseEvent&>(event).button()));
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        ForgetHeldKeys();
        break;
    default: break;
    }
}
