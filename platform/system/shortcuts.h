#pragma once
// Keyboard shortcuts as menus, actions and stored settings hold them: the
// virtual key in the low byte and the modifiers as the high bits scShift,
// scCtrl and scAlt. 0 is no shortcut.

#include "platform/system/shift_state.h"

#include <QKeySequence>

#include <cstdint>
#include <string>

using TShortCut = uint16_t;

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

// The shortcut of Key (a virtual key, low byte) with the modifiers of Shift.
TShortCut ShortCut(uint16_t Key, TShiftState Shift);

// Splits a shortcut back into its virtual key and modifiers.
void ShortCutToKey(TShortCut ShortCut, uint16_t& Key, TShiftState& Shift);

// The text of a shortcut as menus show it: "Shift+", "Ctrl+", "Alt+" in that
// order, then the key's name ("F1", "A", "Enter", "PgDn", "Del" ...); empty
// for 0 or a key without a name.
std::string ShortCutToText(TShortCut ShortCut);

// The shortcut of a text written as ShortCutToText writes it, modifiers and
// key names compared without regard to case; 0 when it names no key.
TShortCut TextToShortCut(const std::string& Text);

// The same key combination in Qt's terms, both ways; a combination that has
// no counterpart gives an empty sequence or 0.
QKeySequence ShortCutToKeySequence(TShortCut ShortCut);
TShortCut KeySequenceToShortCut(const QKeySequence& Sequence);
