#include "platform/system/key_state.h"

#include "platform/system/virtual_keys.h"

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

} // namespace

bool AsyncKeyDown(uint16_t key)
{
    auto& table = Table();
    if (table.Override)
        return table.Override(key);
    if (key > 0xFF)
        return false;
    bool result = table.Down[key] || table.PressedSinceAsked[key];
    table.PressedSinceAsked[key] = false;
    return result;
}

bool KeyIsDown(uint16_t key)
{
    auto& table = Table();
    if (table.Override)
        return table.Override(key);
    return key <= 0xFF && table.Down[key];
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
    default: break;
    }
}
