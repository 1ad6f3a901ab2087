/*
 * Translates between Qt key codes and the program's virtual-key numbers. Letters and digits keep
 * their value. Function keys and keypad keys are shifted by offsets from contiguous ranges. The
 * remaining keys are found by a linear scan of KeyPairs, in both directions. Where several Qt keys
 * share one virtual key, the reverse direction yields the first pair listed. A key with no
 * counterpart gives 0.
 */
#include "platform/system/virtual_keys.h"

#include <Qt>

#include <utility>

namespace {

// Keys whose codes differ between the two numberings; letters, digits and
// function keys are computed.
constexpr std::pair<int, uint16_t> KeyPairs[] = {
    {Qt::Key_Backspace, VK_BACK},     {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},        {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},      {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},        {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},           {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},   {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},        {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},      {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},          {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},              {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},          {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},      {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},          {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN},       {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},  {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},   {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Asterisk, VK_MULTIPLY},
};

// Returns 0 for a key with no keypad meaning, so the caller falls back to the ordinary mapping.
uint16_t KeypadKey(int key)
{
    // Qt::Key_7 gives VK_NUMPAD0 + 7 = 0x67.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return uint16_t(VK_NUMPAD0 + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period:
    // Both period and comma on the keypad are the decimal key.
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    case Qt::Key_Enter: return VK_RETURN;
    default: return 0;
    }
}

} // namespace

uint16_t VirtualKeyFromQtKey(int key, bool keypad)
{
    if (keypad)
        if (uint16_t vk = KeypadKey(key))
            return vk;
    // Qt's codes for A–Z and 0–9 are their ASCII codes, the same numbers as the virtual keys, so
    // they pass through unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return uint16_t(key);
    // Qt::Key_F5 gives VK_F1 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return uint16_t(VK_F1 + (key - Qt::Key_F1));
    for (const auto& [qt, vk] : KeyPairs)
        if (qt == key)
            return vk;
    return 0;
}

int QtKeyFromVirtualKey(uint16_t vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk;
    // Keypad digits come back as plain digit keys, since a Qt key code carries no keypad flag.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return Qt::Key_0 + (vk - VK_NUMPAD0);
    if (vk >= VK_F1 && vk <= VK_F1 + 23)
        return Qt::Key_F1 + (vk - VK_F1);
    // The keypad operators VK_ADD, VK_SUBTRACT, VK_DECIMAL and VK_DIVIDE are absent from KeyPairs,
    // so they are mapped here.
    switch (vk) {
    case VK_ADD: return Qt::Key_Plus;
    case VK_SUBTRACT: return Qt::Key_Minus;
    case VK_DECIMAL: return Qt::Key_Period;
    case VK_DIVIDE: return Qt::Key_Slash;
    default: break;
    }
    // The first match wins: VK_OEM_PLUS gives Key_Equal, VK_TAB gives Key_Tab, and VK_RETURN gives
    // Key_Return.
    for (const auto& [qt, key] : KeyPairs)
        if (key == vk)
            return qt;
    return 0;
}
