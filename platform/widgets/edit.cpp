/*
 * Runs an edit box over either a QLineEdit or, when IsMultiline is set, a QPlainTextEdit.
 * BuildNative builds whichever one is needed, so after construction exactly one of LineEdit and
 * TextEdit is set, and every accessor branches on which. SetMultiline, SetWordWrap and
 * SetAlignment call RecreateWnd, and CreateWnd rebuilds the widget through BuildNative, keeping
 * the text. Setters store their values in fields, and ApplyProperties pushes those values onto
 * whichever widget exists, so they survive a rebuild. Native text changes go through
 * NativeChanged, which sets Modified unless SettingText marks the change as one made from code,
 * and then fires Change.
 */
#include "platform/widgets/edit.h"

#include "platform/system/application.h"
#include "platform/forms/published_properties.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner)
{
    SetTabStop(true);
    resize(121, 21);
    // IsMultiline starts false, so the first widget built is a line edit.
    BuildNative();
}

void TCustomEdit::BuildNative()
{
    // The text must be read before the pointers are cleared, because GetText reads it through
    // them.
    std::string text = GetText();
    QWidget* old = NativeWidget();
    LineEdit = nullptr;
    TextEdit = nullptr;
    if (IsMultiline) {
        TextEdit = new QPlainTextEdit;
        QObject::connect(TextEdit, &QPlainTextEdit::textChanged, [this] { RunGuarded([this] { NativeChanged(); }); });
        SetNativeWidget(TextEdit);
    } else {
        LineEdit = new QLineEdit;
        QObject::connect(LineEdit, &QLineEdit::textChanged, [this] { RunGuarded([this] { NativeChanged(); }); });
        SetNativeWidget(LineEdit);
    }
    // The old widget goes only after the new one is installed, and its signal connections go with
    // it.
    delete old;
    // Every stored setting is reapplied, because the new widget starts from Qt's defaults.
    ApplyProperties();
    // The rebuilt widget takes the text it had: no change of the text.
    const QSignalBlocker quiet(NativeWidget());
    SetNativeText(text);
}

void TCustomEdit::ApplyProperties()
{
    Qt::Alignment alignment = EditAlignment == taRightJustify ? Qt::AlignRight
                              : EditAlignment == taCenter     ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
    if (LineEdit) {
        // An EditMaxLength of 0 means no limit, and it maps to Qt's default maximum of 32767.
        LineEdit->setMaxLength(EditMaxLength > 0 ? EditMaxLength : 32767);
        LineEdit->setReadOnly(EditReadOnly);
        // Qt's Password mode shows its own mark rather than the chosen character.
        LineEdit->setEchoMode(EditPasswordChar ? QLineEdit::Password : QLineEdit::Normal);
        LineEdit->setAlignment(alignment | Qt::AlignVCenter);
        LineEdit->setTextMargins(MarginLeft, 0, MarginRight, 0);
    }
    if (TextEdit) {
        // Margins and wrapping change the layout, not the text.
        const QSignalBlocker quiet(TextEdit);
        TextEdit->setReadOnly(EditReadOnly);
        TextEdit->setLineWrapMode(EditWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        // A QTextDocument has a single margin for all four sides, so the larger value is used: 3
        // and 8 give 8 everywhere.
        TextEdit->document()->setDocumentMargin(std::max(MarginLeft, MarginRight));
    }
}

void TCustomEdit::NativeChanged()
{
    // Change fires for every native change, including ones made from code; only Modified depends
    // on the source.
    if (!SettingText)
        Modified = true;
    Change();
}

void TCustomEdit::CreateWnd()
{
    BuildNative();
}

void TCustomEdit::SetMaxLength(int value)
{
    // A negative value clamps to 0, which means no limit.
    EditMaxLength = std::max(value, 0);
    ApplyProperties();
}

void TCustomEdit::SetReadOnly(bool value)
{
    EditReadOnly = value;
    ApplyProperties();
}

void TCustomEdit::SetCharCase(TEditCharCase value)
{
    EditCharCase = value;
    // The existing text is converted once here; later typing is converted in KeyPress.
    if (value != ecNormal) {
        QString text = QString::fromStdString(GetText());
        SetText((value == ecUpperCase ? text.toUpper() : text.toLower()).toStdString());
    }
}

void TCustomEdit::SetPasswordChar(char32_t value)
{
    EditPasswordChar = value;
    ApplyProperties();
}

void TCustomEdit::SetAlignment(TAlignment value)
{
    if (value == EditAlignment)
        return;
    EditAlignment = value;
    RecreateWnd();
}

void TCustomEdit::SetMargins(int left, int right)
{
    MarginLeft = left;
    MarginRight = right;
    ApplyProperties();
}

// For example, an advance of 50, a MarginLeft of 2 and a frame width of 1 give 50 + 2 + 5 + 2 =
// 59; MarginRight is not counted.
int TCustomEdit::TextRoomFor(const std::string& text) const
{
    const QWidget* native = NativeWidget();
    const QFontMetrics metrics(native ? native->font() : font());
    // A Qt line keeps two pixels free on either side of its text and one
    // more for the caret.
    constexpr int LinePadding = 2 * 2 + 1;
    int frame = 0;
    if (LineEdit && LineEdit->hasFrame())
        frame = 2 * LineEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, LineEdit);
    return metrics.horizontalAdvance(QString::fromStdString(text)) + MarginLeft + LinePadding + frame;
}

void TCustomEdit::SetMultiline(bool value)
{
    if (value == IsMultiline)
        return;
    IsMultiline = value;
    RecreateWnd();
}

void TCustomEdit::SetWordWrap(bool value)
{
    if (value == EditWordWrap)
        return;
    EditWordWrap = value;
    RecreateWnd();
}

std::string TCustomEdit::GetText() const
{
    if (LineEdit)
        return LineEdit->text().toStdString();
    if (TextEdit)
        return TextEdit->toPlainText().toStdString();
    return {};
}

void TCustomEdit::SetNativeText(const std::string& value)
{
    // The previous value is restored on every exit, so a nested call leaves the outer call's flag
    // set; Qt emits textChanged during the setter, while the flag still reads true.
    bool previous = SettingText;
    SettingText = true;
    struct TRestore {
        bool& Flag;
        bool Value;
        ~TRestore() { Flag = Value; }
    } restore{SettingText, previous};
    if (LineEdit)
        LineEdit->setText(QString::fromStdString(value));
    else if (TextEdit)
        TextEdit->setPlainText(QString::fromStdString(value));
}

void TCustomEdit::TextChanged(const std::string& value)
{
    SetNativeText(value);
    // Text set from code leaves the edit unmodified, even if the user had changed it before.
    Modified = false;
}

void TCustomEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomEdit::KeyPress(char32_t& key)
{
    TWinControl::KeyPress(key);
    // The key is left alone when a handler has already cleared it, for control characters such as
    // backspace, for ecNormal, and when the edit is read-only.
    if (key == 0 || EditCharCase == ecNormal || key < U' ' || EditReadOnly)
        return;
    char32_t converted = EditCharCase == ecUpperCase ? QChar::toUpper(key) : QChar::toLower(key);
    if (converted == key)
        return;
    // The converted character replaces the selection, and zeroing the key swallows the original:
    // typing 'a' under ecUpperCase inserts "A".
    SetSelText(QString::fromUcs4(&converted, 1).toStdString());
    key = 0;
}

void TCustomEdit::DoEnter()
{
    // Selected at once, before OnEnter and before the next key is handled:
    // a key typed ahead replaces the whole text, and whoever gives the
    // focus may place the caret after it.
    if (AutoSelect && LineEdit)
        LineEdit->selectAll();
    TWinControl::DoEnter();
}

uint32_t TCustomEdit::GetDialogCode() const
{
    // Only the multi-line form also asks for all keys.
    return DLGC_WANTCHARS | DLGC_WANTARROWS | (IsMultiline ? DLGC_WANTALLKEYS : 0);
}

int TCustomEdit::SelStart() const
{
    if (LineEdit)
        return LineEdit->hasSelectedText() ? LineEdit->selectionStart() : LineEdit->cursorPosition();
    return TextEdit ? TextEdit->textCursor().selectionStart() : 0;
}

void TCustomEdit::SetSelStart(int value)
{
    if (LineEdit)
        LineEdit->setCursorPosition(value);
    else if (TextEdit) {
        QTextCursor cursor = TextEdit->textCursor();
        cursor.setPosition(value);
        TextEdit->setTextCursor(cursor);
    }
}

int TCustomEdit::SelLength() const
{
    if (LineEdit)
        return int(LineEdit->selectedText().size());
    if (TextEdit) {
        QTextCursor cursor = TextEdit->textCursor();
        return cursor.selectionEnd() - cursor.selectionStart();
    }
    return 0;
}

void TCustomEdit::SetSelLength(int value)
{
    // The selection is anchored at SelStart: a start of 3 with a value of 4 selects characters 3
    // to 7.
    int start = SelStart();
    if (LineEdit)
        LineEdit->setSelection(start, value);
    else if (TextEdit) {
        QTextCursor cursor = TextEdit->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + value, QTextCursor::KeepAnchor);
        TextEdit->setTextCursor(cursor);
    }
}

std::string TCustomEdit::SelText() const
{
    if (LineEdit)
        return LineEdit->selectedText().toStdString();
    // In the multi-line form, QTextCursor returns line breaks in the selection as U+2029 paragraph
    // separators, not '\n'.
    return TextEdit ? TextEdit->textCursor().selectedText().toStdString() : std::string();
}

void TCustomEdit::SetSelText(const std::string& value)
{
    // Both insert calls replace any current selection.
    if (LineEdit)
        LineEdit->insert(QString::fromStdString(value));
    else if (TextEdit)
        TextEdit->insertPlainText(QString::fromStdString(value));
}

void TCustomEdit::SelectAll()
{
    if (LineEdit)
        LineEdit->selectAll();
    else if (TextEdit)
        TextEdit->selectAll();
}

void TCustomEdit::ClearSelection()
{
    // With no selection, this does nothing and fires no change.
    if (SelLength() > 0)
        SetSelText("");
}

int TCustomEdit::CharIndexAt(int x, int y) const
{
    // The client point goes to screen coordinates and then into the widget's own coordinates; the
    // plain-text edit maps through its viewport, where cursorForPosition measures.
    const TPoint screen = ClientToScreen(TPoint{x, y});
    const QPoint global(screen.X, screen.Y);
    if (LineEdit)
        return LineEdit->cursorPositionAt(LineEdit->mapFromGlobal(global));
    return TextEdit ? TextEdit->cursorForPosition(TextEdit->viewport()->mapFromGlobal(global)).position() : 0;
}

int TCustomEdit::CaretPosition() const
{
    if (LineEdit)
        return LineEdit->cursorPosition();
    return TextEdit ? TextEdit->textCursor().position() : 0;
}

const TPropertyTable& TCustomEdit::PublishedProperties() const
{
    // The table is built once and chains to TWinControl's published properties.
    static const TPropertyTable table({StringProperty<TCustomEdit>("Text", &TCustomEdit::Text, &TCustomEdit::SetText)},
                                      &TWinControl::PublishedProperties());
    return table;
}
