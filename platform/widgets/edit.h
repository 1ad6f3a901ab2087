#pragma once
// TCustomEdit: an edit box over a Qt line edit, or over a plain-text edit in
// its multi-line form (switching forms rebuilds the native widget and keeps
// the text). TEdit publishes it.

#include "platform/forms/controls.h"

class QLineEdit;
class QPlainTextEdit;

enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner);

    // 0 is no limit.
    int MaxLength() const { return EditMaxLength; }
    void SetMaxLength(int Value);
    bool ReadOnly() const { return EditReadOnly; }
    void SetReadOnly(bool Value);
    TEditCharCase CharCase() const { return EditCharCase; }
    void SetCharCase(TEditCharCase Value);
    // 0 shows the text; any other character hides it (the native password
    // look shows its own mark).
    char32_t PasswordChar() const { return EditPasswordChar; }
    void SetPasswordChar(char32_t Value);
    // Select the whole text when the edit is entered.
    bool AutoSelect = true;
    bool Modified = false;

    TAlignment Alignment() const { return EditAlignment; }
    void SetAlignment(TAlignment Value);
    // Room kept free left and right of the text, in pixels.
    void SetMargins(int Left, int Right);
    // The width from the edit's left edge to its right margin that shows
    // Text whole on one line in the edit's font: the text, the left margin,
    // the line's frame, its inner padding and the caret.
    int TextRoomFor(const std::string& Text) const;

    bool Multiline() const { return IsMultiline; }
    void SetMultiline(bool Value);
    bool WordWrap() const { return EditWordWrap; }
    void SetWordWrap(bool Value);

    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    std::string SelText() const;
    void SetSelText(const std::string& Value);
    void SelectAll();
    void ClearSelection();

    // The caret position, in characters.
    int CaretPosition() const;
    // The caret position nearest to the client point (X, Y).
    int CharIndexAt(int X, int Y) const;

    uint32_t GetDialogCode() const override;

    // Publishes Text.
    const TPropertyTable& PublishedProperties() const override;

    TNotifyEvent OnChange;

protected:
    // Called for every change of the text; fires OnChange.
    virtual void Change();

    std::string GetText() const override;
    void TextChanged(const std::string& Value) override;
    void KeyPress(char32_t& Key) override;
    void DoEnter() override;
    void CreateWnd() override;

    QLineEdit* Line() const { return LineEdit; }
    QPlainTextEdit* Lines() const { return TextEdit; }
    // Sets the native text without counting it as the user's change.
    void SetNativeText(const std::string& Value);

private:
    void BuildNative();
    void NativeChanged();
    void ApplyProperties();

    QLineEdit* LineEdit = nullptr;
    QPlainTextEdit* TextEdit = nullptr;
    int EditMaxLength = 0;
    bool EditReadOnly = false;
    TEditCharCase EditCharCase = ecNormal;
    char32_t EditPasswordChar = 0;
    TAlignment EditAlignment = taLeftJustify;
    int MarginLeft = 0;
    int MarginRight = 0;
    bool IsMultiline = false;
    bool EditWordWrap = false;
    bool SettingText = false;
};

class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
};
