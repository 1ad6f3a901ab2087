/*
 * Converts shortcuts between their 16-bit form, key and modifier-state pairs, menu text and Qt key
 * sequences. Text in both directions goes through KeyName, which names the virtual keys that have
 * a name, and the Modifiers table. The Qt conversions go through the virtual-key mappings of
 * input_conversion.
 */
#include "platform/system/shortcuts.h"

#include "platform/system/input_conversion.h"
#include "platform/system/virtual_keys.h"

#include <QString>

namespace {

struct ModifierName {
    TShortCut Bit;
    const char* Prefix;
};

// This order is the order ShortCutToText writes the prefixes in; TextToShortCut accepts them in
// any order.
constexpr ModifierName Modifiers[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

// The names of keys that are neither letters, digits nor function keys.
const char* SpecialKeyName(uint16_t key)
{
    switch (key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    case VK_MULTIPLY: return "Num *";
    case VK_ADD: return "Num +";
    case VK_SUBTRACT: return "Num -";
    case VK_DECIMAL: return "Num Del";
    case VK_DIVIDE: return "Num /";
    case VK_OEM_1: return ";";
    case VK_OEM_PLUS: return "=";
    case VK_OEM_COMMA: return ",";
    case VK_OEM_MINUS: return "-";
    case VK_OEM_PERIOD: return ".";
    case VK_OEM_2: return "/";
    case VK_OEM_3: return "`";
    case VK_OEM_4: return "[";
    case VK_OEM_5: return "\\";
    case VK_OEM_6: return "]";
    case VK_OEM_7: return "'";
    default: return nullptr;
    }
}

std::string KeyName(uint16_t key)
{
    // Letter and digit keys are named by their own code, and numpad keys by their digit. Both
    // VK_NUMPAD0 + 7 and '7' are named "7", so TextToShortCut maps "7" back to whichever its
    // upward scan meets first.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, char(key));
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9)
        return std::string(1, char('0' + key - VK_NUMPAD0));
    // Twenty-four function keys, F1 to F24: VK_F1 + 4 gives "F5".
    if (key >= VK_F1 && key <= VK_F1 + 23)
        return "F" + std::to_string(key - VK_F1 + 1);
    const char* name = SpecialKeyName(key);
    return name ? name : "";
}

bool StartsWithNoCase(const QString& text, const char* prefix)
{
    return text.startsWith(QString::fromLatin1(prefix), Qt::CaseInsensitive);
}

} // namespace

TShortCut ShortCut(uint16_t key, TShiftState shift)
{
    // A key above the low byte would collide with the modifier bits, so it gives no shortcut.
    // Shift flags other than Shift, Ctrl and Alt (mouse buttons, double click) are dropped.
    if (key & 0xFF00)
        return 0;
    TShortCut result = key;
    if (shift & ssShift)
        result |= scShift;
    if (shift & ssCtrl)
        result |= scCtrl;
    if (shift & ssAlt)
        result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortCut, uint16_t& key, TShiftState& shift)
{
    key = shortCut & 0xFF;
    shift = 0;
    if (shortCut & scShift)
        shift |= ssShift;
    if (shortCut & scCtrl)
        shift |= ssCtrl;
    if (shortCut & scAlt)
        shift |= ssAlt;
}

std::string ShortCutToText(TShortCut shortCut)
{
    std::string name = KeyName(shortCut & 0xFF);
    // A key without a name gives empty text even when modifiers are set, so such a shortcut cannot
    // be written out and read back.
    if (name.empty())
        return "";
    std::string text;
    for (const auto& modifier : Modifiers)
        if (shortCut & modifier.Bit)
            text += modifier.Prefix;
    return text + name;
}

TShortCut TextToShortCut(const std::string& text)
{
    QString rest = QString::fromStdString(text);
    TShortCut modifiers = 0;
    // The loop repeats until a whole pass strips nothing, so prefixes may come in any order and
    // case. "alt+ctrl+Del" strips "alt+" in the first pass and "ctrl+" in the second, leaving
    // "Del".
    for (bool found = true; found;) {
        found = false;
        for (const auto& modifier : Modifiers)
            if (StartsWithNoCase(rest, modifier.Prefix)) {
                modifiers |= modifier.Bit;
                rest = rest.mid(int(qstrlen(modifier.Prefix)));
                found = true;
            }
    }
    if (rest.isEmpty())
        return 0;
    // Linear search over every key code, comparing names without regard to case; the first key
    // whose name matches wins.
    for (uint16_t key = VK_BACK; key <= 0xFF; ++key) {
        std::string name = KeyName(key);
        if (!name.empty() && rest.compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
            return TShortCut(modifiers | key);
    }
    return 0;
}

QKeySequence ShortCutToKeySequence(TShortCut shortCut)
{
    uint16_t vk = 0;
    TShiftState shift = 0;
    ShortCutToKey(shortCut, vk, shift);
    int key = QtKeyFromVirtualKey(vk);
    if (shortCut == 0 || key == 0)
        return {};
    Qt::KeyboardModifiers modifiers = QtModifiersOf(shift);
    // Keys from VK_NUMPAD0 through VK_DIVIDE are keypad keys, so Qt gets KeypadModifier to tell
    // them from main-row keys with the same Qt key.
    if (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE)
        modifiers |= Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

TShortCut KeySequenceToShortCut(const QKeySequence& sequence)
{
    if (sequence.isEmpty())
        return 0;
    // Only the first combination of the sequence counts; any further ones are ignored.
    QKeyCombination combination = sequence[0];
    Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    uint16_t vk = VirtualKeyFromQtKey(combination.key(), modifiers & Qt::KeypadModifier);
    if (vk == 0)
        return 0;
    return ShortCut(vk, ShiftStateOf(modifiers));
}
