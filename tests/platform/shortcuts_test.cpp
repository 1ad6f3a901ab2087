/*
 * Checks that ShortCut packs a key and shift state into one value, and that the value turns into
 * text and back, splits back into key and shift, and converts to and from Qt key sequences. Every
 * row of one table drives all these conversions in both directions, so the conversions have to
 * agree with each other.
 */
#include "platform/system/shortcuts.h"
#include "platform/system/virtual_keys.h"

#include <gtest/gtest.h>

namespace {

// One case: the key and shift state given to ShortCut, the packed value it must return, and the
// text that ShortCutToText must produce and TextToShortCut must accept.
struct ShortCutRow {
    uint16_t Key;
    TShiftState Shift;
    TShortCut Value;
    const char* Text;
};

// Values: the key in the low byte, Shift 0x2000, Ctrl 0x4000, Alt 0x8000.
const ShortCutRow Rows[] = {
    {VK_F1, ssShift | ssCtrl, 0x6070, "Shift+Ctrl+F1"},
    {VK_DOWN, ssAlt, 32808, "Alt+Down"},
    {'A', ssCtrl, 0x4041, "Ctrl+A"},
    {'0', 0, 0x0030, "0"},
    {VK_RETURN, 0, 0x000D, "Enter"},
    {VK_ESCAPE, ssShift, 0x201B, "Shift+Esc"},
    {VK_NEXT, ssCtrl | ssAlt, 0xC022, "Ctrl+Alt+PgDn"},
    {VK_DELETE, ssCtrl, 0x402E, "Ctrl+Del"},
    {VK_INSERT, 0, 0x002D, "Ins"},
    {VK_BACK, ssAlt, 0x8008, "Alt+BkSp"},
    {VK_F1 + 11, 0, 0x007B, "F12"},
    {VK_SPACE, ssCtrl, 0x4020, "Ctrl+Space"},
    {VK_ADD, 0, 0x006B, "Num +"},
};

TEST(ShortCuts, ValuesTextsAndParsingBack)
{
    for (const auto& row : Rows) {
        SCOPED_TRACE(row.Text);
        TShortCut value = ShortCut(row.Key, row.Shift);
        EXPECT_EQ(value, row.Value);
        EXPECT_EQ(ShortCutToText(value), row.Text);
        EXPECT_EQ(TextToShortCut(row.Text), value);
        // Both start at zero, so any key that ShortCutToKey fails to write shows up as a mismatch,
        // since every row's key is nonzero.
        uint16_t key = 0;
        TShiftState shift = 0;
        ShortCutToKey(value, key, shift);
        EXPECT_EQ(key, row.Key);
        EXPECT_EQ(shift, row.Shift);
    }
}

TEST(ShortCuts, ParsingIgnoresCaseAndRefusesUnknownNames)
{
    EXPECT_EQ(TextToShortCut("ctrl+shift+f1"), 0x6070);
    // A modifier with nothing after it and an unknown key name both parse to 0, the empty
    // shortcut.
    EXPECT_EQ(TextToShortCut("Ctrl+"), 0);
    EXPECT_EQ(TextToShortCut("Ctrl+Nothing"), 0);
    EXPECT_EQ(ShortCutToText(0), "");
    // Key 0x1FF does not fit in the low byte, and ShortCut gives 0 for it.
    EXPECT_EQ(ShortCut(0x1FF, 0), 0);
}

TEST(ShortCuts, KeySequencesBothWays)
{
    // 0x6070 is Shift 0x2000 plus Ctrl 0x4000 plus key 0x70, as in the first row; 32808 minus Alt
    // 0x8000 leaves 0x28, the Down key.
    EXPECT_EQ(ShortCutToKeySequence(0x6070), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F1));
    EXPECT_EQ(ShortCutToKeySequence(32808), QKeySequence(Qt::ALT | Qt::Key_Down));
    // Each table value comes back unchanged after a round trip through a QKeySequence.
    for (const auto& row : Rows)
        EXPECT_EQ(KeySequenceToShortCut(ShortCutToKeySequence(row.Value)), row.Value) << row.Text;
    EXPECT_TRUE(ShortCutToKeySequence(0).isEmpty());
}

} // namespace
