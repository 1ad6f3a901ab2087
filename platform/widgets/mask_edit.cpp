/*
 * Keeps an edit's text in the shape of its mask. SetEditMask and TextChanged lay a text into the
 * mask's edit form, and GetText reads it back by the mask's rules. Typed characters go from
 * KeyPress through InsertChar, while Backspace, Delete, cut and paste go through KeyDown to
 * ClearRange or InsertChar; both end in SetMaskedText, which writes the native line and places the
 * caret. DoEnter records the text that Escape restores, and DoExit runs ValidateEdit, which can
 * throw.
 */
#include "platform/widgets/mask_edit.h"

#include "platform/system/virtual_keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

TCustomMaskEdit::TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

void TCustomMaskEdit::SetEditMask(const std::string& value)
{
    // GetText is read before Mask is replaced, so the old text is taken by the old mask's rules
    // and then laid into the new mask.
    std::string text = GetText();
    MaskText = value;
    Mask = TEditMask(value);
    if (IsMasked())
        SetNativeText(ToUtf8(Mask.EditTextOf(ToUtf32(text))));
}

void TCustomMaskEdit::SetEditText(const std::string& value)
{
    SetNativeText(value);
    // Clearing Modified makes ValidateEdit and Escape skip text that was set from code.
    Modified = false;
}

std::string TCustomMaskEdit::GetText() const
{
    if (!IsMasked())
        return TCustomEdit::GetText();
    return ToUtf8(Mask.TextOf(ToUtf32(EditText())));
}

void TCustomMaskEdit::TextChanged(const std::string& value)
{
    if (!IsMasked()) {
        TCustomEdit::TextChanged(value);
        return;
    }
    // A masked value is passed through EditTextOf before it is shown, and it does not count as a
    // user change.
    SetNativeText(ToUtf8(Mask.EditTextOf(ToUtf32(value))));
    Modified = false;
}

void TCustomMaskEdit::ValidateEdit()
{
    if (!IsMasked() || !Modified)
        return;
    // FirstMissing gives npos when every required position is filled, and then there is nothing to
    // report.
    size_t missing = Mask.FirstMissing(ToUtf32(EditText()));
    if (missing == std::u32string::npos)
        return;
    if (CanFocus())
        SetFocus();
    // The caret is put on the first empty required position before the throw, so the user lands on
    // it.
    SetSelStart(int(missing));
    throw EDBEditError("Недопустимое значение. Нажмите Esc, чтобы отменить изменения");
}

void TCustomMaskEdit::SetMaskedText(const std::u32string& text, size_t caret)
{
    // The native text is only replaced when it differs, but the caret is placed in either case.
    if (ToUtf8(text) != EditText()) {
        if (QLineEdit* line = Line())
            line->setText(QString::fromUcs4(text.data(), qsizetype(text.size())));
    }
    SetSelStart(int(caret));
}

void TCustomMaskEdit::ClearRange(size_t first, size_t last)
{
    std::u32string text = Mask.Padded(ToUtf32(EditText()));
    // Only input positions are blanked and literals keep their characters; the bound on
    // text.size() keeps a short text from being indexed past its end.
    for (size_t i = first; i < last && i < text.size(); ++i)
        if (!Mask.IsLiteral(i))
            text[i] = Mask.Blank();
    SetMaskedText(text, first);
}

bool TCustomMaskEdit::InsertChar(char32_t c)
{
    size_t start = size_t(SelStart());
    // A selection is emptied first, and typing then fills its first input position.
    if (SelLength() > 0)
        ClearRange(start, start + size_t(SelLength()));
    std::u32string text = Mask.Padded(ToUtf32(EditText()));
    // Typing the literal under the caret steps over it.
    if (start < text.size() && Mask.IsLiteral(start) && Mask[start].Char == c) {
        SetSelStart(int(start + 1));
        return true;
    }
    // Typing on a literal other than C goes to the next input position. For example, with a
    // literal at 2 and the caret on it, a digit is written at 3 and the caret moves on to the next
    // input after 3.
    size_t at = Mask.NextInput(start);
    if (at == std::u32string::npos || !Mask.Accepts(at, c))
        return false;
    text[at] = Mask.Convert(at, c);
    size_t next = Mask.NextInput(at + 1);
    // After the last input position the caret rests just past it.
    SetMaskedText(text, next == std::u32string::npos ? at + 1 : next);
    return true;
}

void TCustomMaskEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    TCustomEdit::KeyDown(key, shift);
    // The base handler may already have consumed the key (set to 0). Setting key to 0 below keeps
    // the native edit from acting on it again.
    if (key == 0 || !IsMasked() || ReadOnly())
        return;
    bool ctrl = shift & ssCtrl;
    // Escape only acts when the text was changed since entering. It restores the text recorded by
    // DoEnter.
    if (key == VK_ESCAPE && Modified) {
        SetNativeText(TextOnEnter);
        Modified = false;
        SelectAll();
        key = 0;
    } else if (key == VK_BACK && !ctrl) {
        size_t start = size_t(SelStart());
        if (SelLength() > 0) {
            ClearRange(start, start + size_t(SelLength()));
        } else if (size_t at = Mask.PreviousInput(start); at != std::u32string::npos) {
            ClearRange(at, at + 1);
        }
        key = 0;
    } else if (key == VK_DELETE && !(shift & ssShift)) {
        size_t start = size_t(SelStart());
        size_t length = size_t(SelLength());
        // Delete without a selection reaches up to the next input position. For example, with the
        // caret on a literal at 2 and input at 3, the length is 2, so [2,4) is cleared and the
        // literal is kept.
        if (length == 0)
            if (size_t at = Mask.NextInput(start); at != std::u32string::npos)
                length = at - start + 1;
        ClearRange(start, start + length);
        key = 0;
    } else if ((key == 'V' && ctrl) || (key == VK_INSERT && (shift & ssShift))) {
        // Each pasted character is typed in turn, and the paste stops at the first one the mask
        // refuses.
        for (char32_t c : ToUtf32(QGuiApplication::clipboard()->text().toStdString()))
            if (!InsertChar(c))
                break;
        key = 0;
    } else if ((key == 'X' && ctrl) || (key == VK_DELETE && (shift & ssShift))) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(SelText()));
        size_t start = size_t(SelStart());
        ClearRange(start, start + size_t(SelLength()));
        key = 0;
    }
}

void TCustomMaskEdit::KeyPress(char32_t& key)
{
    if (!IsMasked()) {
        TCustomEdit::KeyPress(key);
        return;
    }
    // A masked edit skips TCustomEdit's own key handling. Control characters (below space) are
    // left to the native edit.
    TWinControl::KeyPress(key);
    if (key < U' ')
        return;
    if (!ReadOnly())
        InsertChar(CharCase() == ecUpperCase   ? QChar::toUpper(key)
                   : CharCase() == ecLowerCase ? QChar::toLower(key)
                                               : key);
    // The key is consumed even when read-only, so the native edit never inserts into masked text.
    key = 0;
}

void TCustomMaskEdit::DoEnter()
{
    TextOnEnter = EditText();
    TCustomEdit::DoEnter();
}

void TCustomMaskEdit::DoExit()
{
    ValidateEdit();
    TCustomEdit::DoExit();
}
