#pragma once
// The program's own colour dialog "Выбор цвета": TColorSelectDlg puts the
// colour pickers on six picture tabs beside an old/new colour box, three
// channel edits and a hexadecimal code edit; TExColorDialog keeps the
// dialog's settings between runs and opens it.

#include "platform/forms/forms.h"

#include <QImage>

class TButton;
class TColorControls;
class TCustomGroupBox;
class TExColorDialog;
class TIntegerEdit;
class TLabel;
class TBufferedPanel;
class TNoEraseBKPaintBox;
class TTabControl;
class TTextEdit;

// Page i is tab i of the dialog and the i-th colour control type.
enum TColorDialogPages : uint8_t {
    cdpHSBHue,
    cdpHSBBrightness,
    cdpHSBWheel,
    cdpRGB3DAdditive,
    cdpCMY3DSubtractive,
    cdpPalettes
};

inline constexpr const char* ColorDialogTitle = "Выбор цвета";
inline constexpr int LastPaletteIndex = 50;

// The picture of tab Page (16 x 16).
QImage ColorDialogTabImage(TColorDialogPages Page);

// The six-digit upper-case hexadecimal code of a colour, red first.
std::string ColorCode(TColor Color);
// A code read right-aligned ("FF" is blue 255), the blanks of the code
// edit (spaces) skipped; an empty text is black.
TColor ColorOfCode(const std::string& Code);

class TColorSelectDlg : public TForm {
public:
    explicit TColorSelectDlg(TComponent* AOwner);

    TColor NewColor() const;
    void SetNewColor(TColor Color);
    void ShowChannels(TColor Color);
    TColor OldColor = clWhite;
    TExColorDialog* Dialog = nullptr;

    // Shows or hides the Apply button, moving OK and Отмена beside it.
    void ShowApplyButton(bool Visible);

    TTabControl* TabControl;
    TColorControls* ColorControls;
    TButton* OKBtn;
    TButton* CancelBtn;
    TButton* ApplyButton;
    TCustomGroupBox* GroupBox1;
    TBufferedPanel* BufferedPanel1;
    TNoEraseBKPaintBox* ColorPaintBox;
    TCustomGroupBox* GroupBox2;
    TIntegerEdit* IntegerEdit1;
    TIntegerEdit* IntegerEdit2;
    TIntegerEdit* IntegerEdit3;
    TTextEdit* TextEdit;

    void FormShow(TObject* Sender);
    void TabControlChange(TObject* Sender);
    void ColorControlsChange(TObject* Sender);
    void IntegerEdit1Change(TObject* Sender);
    void TextEditCharValidate(TObject* Sender, char32_t Key, bool& Valid);
    void TextEditChange(TObject* Sender);
    void ColorPaintBoxPaint(TObject* Sender);
    void ApplyButtonClick(TObject* Sender);
};

// Runs Form (or, when none is given, a dialog of its own freed at the end)
// on the given settings; OK writes them all back and gives true, anything
// else writes back only Color, the old colour.
bool ExecuteColorSelectDlg(TColor& Color, bool& ApplyVisible, TColorDialogPages& Page, TColorSelectDlg* Form,
                           std::string& Title, int& PaletteColorIndex, int& PaletteIndex);

class TExColorDialog : public TComponent {
public:
    explicit TExColorDialog(TComponent* AOwner);

    bool Execute();

    bool ApplyButtonVisible() const;
    void SetApplyButtonVisible(bool Value);
    TColorDialogPages ActivePage() const;
    // 6..127 become the palettes, 128..255 the brightness page.
    void SetActivePage(uint8_t Value);
    int PaletteIndex() const;
    void SetPaletteIndex(int Value);
    int PaletteColorIndex() const;
    void SetPaletteColorIndex(int Value);
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value);
    int32_t ARGBColor() const;
    void SetARGBColor(int32_t Value);
    TColor Color() const;
    void SetColor(TColor Value);
    TNotifyEvent OnApply;

    // The dialog while Execute runs.
    TColorSelectDlg* Form() const { return FForm; }

private:
    uint8_t Alpha = 255;
    TColor FColor = 0xFFFFFF;
    bool ApplyVisible = false;
    TColorDialogPages Page = cdpHSBHue;
    int FPaletteIndex = 0;
    int FPaletteColorIndex = 0;
    std::string FTitle = ColorDialogTitle;
    TColorSelectDlg* FForm = nullptr;
};
