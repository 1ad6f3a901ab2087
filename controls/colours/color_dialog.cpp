/*
 * Builds and runs the colour selection dialog: a tab strip whose index picks the page of a
 * TColorControls, a swatch showing the old colour above the new one, three channel edits and a
 * six-digit hexadecimal code field. Each change of colour made through the controls or the edits
 * goes through SetNewColor. It pushes the colour into the controls and, unless a channel edit
 * started it, into the channels and the code. The Tag fields of the form and its edits serve as
 * busy flags through TBusyFlag, so these pushes do not echo back. ExecuteColorSelectDlg loads a
 * form from caller-held settings and writes them back on OK. TExColorDialog keeps those settings
 * and forwards them to the form only while Execute runs.
 */
#include "controls/colours/color_dialog.h"

#include "controls/colours/color_controls.h"
#include "controls/colours/color_geometry.h"
#include "controls/colours/color_panels.h"
#include "controls/edits/integer_edit.h"
#include "controls/edits/text_edit.h"
#include "platform/system/application.h"
#include "platform/widgets/buttons.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/fonts.h"
#include "platform/text/format.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/tab_control.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

// The buttons share the bottom row and are anchored right and bottom, so they follow the form's
// right and bottom edges.
TButton* Button(TColorSelectDlg* Form, const char* Name, const std::string& Caption, int Left, TModalResult Result)
{
    auto* button = PlaceControl<TButton>(Form, Form, Name, Left, 311, 75, 25);
    button->SetCaption(Caption);
    button->ModalResult = Result;
    button->SetAnchors(akRight | akBottom);
    return button;
}

TLabel* Label(TColorSelectDlg* Form, TWinControl* Parent, const char* Name, const std::string& Caption, int Left,
              int Top, bool Small)
{
    auto* label = PlaceControl<TLabel>(Form, Parent, Name, Left, Top, 50, 13);
    label->SetCaption(Caption);
    if (Small) {
        TFont font = label->Font();
        font.Name = DefaultFontName();
        font.SetSize(8);
        label->SetFont(font);
    }
    return label;
}

// A channel edit in the channels group, capped at 255. Any change rebuilds the colour from all
// three edits.
TIntegerEdit* Channel(TColorSelectDlg* Form, const char* Name, int Top)
{
    auto* edit = PlaceControl<TIntegerEdit>(Form, Form->GroupBox2, Name, 61, Top, 41, 21);
    edit->SetButtonWidth(15);
    edit->SetMaxValue(255);
    edit->SetValue(255);
    edit->OnChange = [Form](TObject* sender) { Form->IntegerEdit1Change(sender); };
    return edit;
}

// Labels and the fields they name, side by side in a group box, laid out by
// what the labels' font makes of their width. The labels keep their left
// edge while the widest leaves a gap before the fields, else move left down
// to a narrow margin; the fields keep their place while they can, else
// stand a gap after the widest label, narrowed only where the group box
// would end before them.
constexpr int LabelGap = 3;
constexpr int NarrowMargin = 4;
constexpr int RightMargin = 6;

int WidestOf(std::initializer_list<TLabel*> Labels)
{
    int widest = 0;
    for (TLabel* label : Labels)
        widest = std::max(widest, label->Width());
    return widest;
}

// Moves Labels left of FieldLeft as far as needed; returns their left edge.
int PlaceLabels(std::initializer_list<TLabel*> Labels, int FieldLeft)
{
    // With the fields at 61 and a widest label of 50, this gives 61 - 3 - 50 = 8, which is the
    // labels' own left edge. A widest label of 56 gives 2, which is raised to the margin of 4. The
    // first label's left edge is the upper bound, so the labels never move right.
    const int left = std::clamp(FieldLeft - LabelGap - WidestOf(Labels), NarrowMargin, Labels.begin()[0]->Left());
    for (TLabel* label : Labels)
        label->SetLeft(left);
    return left;
}

// Field at least LabelsRight + the gap from the left, Width wide where the
// group box leaves room.
void PlaceField(TControl* Field, int LabelsRight, int Width)
{
    const int right = Field->Parent()->Width() - RightMargin;
    // In a group box 110 wide, right is 104. A channel edit at 61 and 41 wide keeps 61 while the
    // labels end by 58. If they end at 62, it starts at 65 and narrows to 39.
    const int left = std::max(LabelsRight + LabelGap, std::min(Field->Left(), right - Width));
    Field->SetBounds(left, Field->Top(), std::min(Width, right - left), Field->Height());
}

// The width the code field needs for six of the widest hexadecimal digits:
// the text, the caret, and the frame and margins of the native edit.
int CodeFieldWidth(TTextEdit* Field)
{
    auto* line = qobject_cast<QLineEdit*>(Field->NativeWidget());
    if (!line)
        return Field->Width();
    const QFontMetrics metrics(ToQFont(Field->Font()));
    int digit = 0;
    for (const char c : std::string_view("0123456789ABCDEF"))
        digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    // The edit's own border, the native edit's frame as its style draws it,
    // its text margins, and the two pixels it keeps between them and the text.
    QStyleOptionFrame option;
    option.initFrom(line);
    option.rect = line->rect();
    option.lineWidth = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
    const QRect contents = line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line);
    const QMargins margins = line->textMargins();
    constexpr int TextIndent = 2;
    const TRect client = Field->ClientRect();
    // The first term is the edit's border, found as its outer width minus its client width. The
    // second is the native frame, found as the frame rect minus the contents rect. Margins and
    // indent count on both sides.
    const int chrome = Field->Width() - (client.Right - client.Left) + option.rect.width() - contents.width() +
                       margins.left() + margins.right() + 2 * TextIndent;
    // The extra pixel leaves room for the caret after the sixth digit.
    return 6 * digit + 1 + chrome;
}

// Raises a busy flag for a scope and gives it back as it was, so that a
// nested update does not lower the flag of the one around it.
class TBusyFlag {
public:
    explicit TBusyFlag(intptr_t& Flag) : Flag(Flag), Was(Flag) { Flag = 1; }
    ~TBusyFlag() { Flag = Was; }
    TBusyFlag(const TBusyFlag&) = delete;
    TBusyFlag& operator=(const TBusyFlag&) = delete;

private:
    intptr_t& Flag;
    intptr_t Was;
};

}  // namespace

// Each page gets a 16 x 16 icon. These are a vertical hue ramp, a horizontal hue ramp with a black
// band below, a wheel of twelve 30-degree sectors, a three-faced cube in red, green and blue or in
// cyan, magenta and yellow, and a 4 x 4 grid of swatches.
QImage ColorDialogTabImage(TColorDialogPages page)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    switch (page) {
    case cdpHSBHue:
        for (int y = 0; y < 16; ++y)
            p.fillRect(0, y, 16, 1, QColor::fromHsv(y * 359 / 15, 255, 255));
        break;
    case cdpHSBBrightness:
        for (int x = 0; x < 16; ++x)
            p.fillRect(x, 0, 1, 16, QColor::fromHsv(x * 359 / 15, 255, 255));
        p.fillRect(0, 12, 16, 4, Qt::black);
        break;
    case cdpHSBWheel:
        for (int a = 0; a < 360; a += 30) {
            p.setBrush(QColor::fromHsv(a, 255, 255));
            p.setPen(Qt::NoPen);
            p.drawPie(QRectF(0.5, 0.5, 15, 15), a * 16, 30 * 16);
        }
        break;
    case cdpRGB3DAdditive:
    case cdpCMY3DSubtractive: {
        const bool cmy = page == cdpCMY3DSubtractive;
        const QPointF c(8, 8);
        const QColor faces[3] = {cmy ? Qt::cyan : Qt::red, cmy ? Qt::magenta : Qt::green,
                                 cmy ? Qt::yellow : Qt::blue};
        const QPointF rim[6] = {{8, 0}, {15, 4}, {15, 12}, {8, 16}, {1, 12}, {1, 4}};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            // Each face joins the centre to three consecutive rim points, so the three faces
            // together fill the hexagon.
            const QPointF face[4] = {c, rim[2 * i], rim[2 * i + 1], rim[(2 * i + 2) % 6]};
            p.setBrush(faces[i]);
            p.drawPolygon(face, 4);
        }
        break;
    }
    case cdpPalettes:
        for (int k = 0; k < 16; ++k)
            p.fillRect((k % 4) * 4, (k / 4) * 4, 3, 3, QColor::fromHsv(k * 22, 200, 230));
        break;
    }
    return image;
}

std::string ColorCode(TColor color)
{
    // RGB(255, 128, 0) becomes 0xFF8000, which is printed as "ff8000" and raised to "FF8000". The
    // channels are read from the colour as it returns from the ARGB conversion.
    const TColor rgb = ARGBToColor(ColorToARGB(color));
    std::string code = Format("%.6x", {GetRValue(rgb) * 0x10000 + GetGValue(rgb) * 0x100 + GetBValue(rgb)});
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return code;
}

TColor ColorOfCode(const std::string& code)
{
    // Spaces are skipped, and every other character is read as a hex digit by its character code:
    // '7' gives 7, and 'c' is raised to 'C' and gives 12. So "FF8000" gives RGB(255, 128, 0), with
    // the number's low 24 bits split into the three channels.
    int number = 0;
    for (char c : code) {
        if (c == ' ')
            continue;
        const char upper = char(std::toupper(static_cast<unsigned char>(c)));
        number = number * 16 + (upper <= '9' ? upper - 48 : upper - 55);
    }
    return RGB((number >> 16) & 0xFF, (number >> 8) & 0xFF, number & 0xFF);
}

TColorSelectDlg::TColorSelectDlg(TComponent* owner) : TForm(owner)
{
    SetCaption(ColorDialogTitle);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientSize(441, 341);
    OnShow = [this](TObject* sender) { FormShow(sender); };

    TabControl = PlaceControl<TTabControl>(this, this, "TabControl", 8, 8, 310, 297);
    // The six tabs have empty captions and show only their images, one for each TColorDialogPages
    // value in order.
    TabControl->SetTabs(std::vector<std::string>(6));
    TabControl->SetTabWidth(21);
    for (int i = 0; i < 6; ++i)
        TabControl->SetTabImage(i, ColorDialogTabImage(TColorDialogPages(i)));
    TabControl->SetTabIndex(0);
    TabControl->OnChange = [this](TObject* sender) { TabControlChange(sender); };

    ColorControls = PlaceControl<TColorControls>(this, TabControl, "ColorControls", 4, 25, 300, 266);
    ColorControls->SetColorControlType(ctHSBHue);
    ColorControls->SetColorValue(clWhite);
    ColorControls->OnChange = [this](TObject* sender) { ColorControlsChange(sender); };

    OKBtn = Button(this, "OKBtn", "OK", 201, mrOk);
    OKBtn->Default = true;
    CancelBtn = Button(this, "CancelBtn", "Отмена", 281, mrCancel);
    CancelBtn->Cancel = true;
    ApplyButton = Button(this, "ApplyButton", "Применить", 361, mrNone);
    ApplyButton->OnClick = [this](TObject* sender) { ApplyButtonClick(sender); };

    GroupBox1 = PlaceControl<TCustomGroupBox>(this, this, "GroupBox1", 324, 24, 110, 75);
    GroupBox1->SetCaption("Цвет");
    GroupBox1->SetAnchors(akLeft | akTop | akRight);
    TLabel* oldLabel = Label(this, GroupBox1, "Label1", "Старый:", 8, 23, false);
    TLabel* newLabel = Label(this, GroupBox1, "Label2", "Новый:", 8, 47, false);
    BufferedPanel1 = PlaceControl<TBufferedPanel>(this, GroupBox1, "BufferedPanel1", 51, 16, 51, 49);
    BufferedPanel1->SetAnchors(akLeft | akTop | akRight | akBottom);
    ColorPaintBox = PlaceControl<TNoEraseBKPaintBox>(this, BufferedPanel1, "ColorPaintBox", 0, 0, 51, 49);
    ColorPaintBox->SetAlign(alClient);
    ColorPaintBox->SetColor(clWhite);
    ColorPaintBox->OnPaint = [this](TObject* sender) { ColorPaintBoxPaint(sender); };

    GroupBox2 = PlaceControl<TCustomGroupBox>(this, this, "GroupBox2", 324, 102, 110, 123);
    GroupBox2->SetCaption("Каналы");
    GroupBox2->SetAnchors(akLeft | akTop | akRight);
    TLabel* red = Label(this, GroupBox2, "Label3", "Красный:", 8, 25, true);
    TLabel* green = Label(this, GroupBox2, "Label4", "Зеленый:", 8, 49, true);
    TLabel* blue = Label(this, GroupBox2, "Label5", "Синий:", 8, 73, true);
    TLabel* code = Label(this, GroupBox2, "Label6", "Код #:", 8, 97, true);
    IntegerEdit1 = Channel(this, "IntegerEdit1", 21);
    IntegerEdit2 = Channel(this, "IntegerEdit2", 45);
    IntegerEdit3 = Channel(this, "IntegerEdit3", 69);
    TextEdit = PlaceControl<TTextEdit>(this, GroupBox2, "TextEdit", 49, 93, 51, 21);
    TextEdit->SetButtonShow(false);
    TextEdit->ModifyByReturn = mbrDisableDialogEnter;
    TextEdit->SetCharCase(ecUpperCase);
    TextEdit->SetEditMask("aaaaaa;;0");
    TextEdit->SetMaxLength(6);
    TextEdit->SetText("000000");
    TextEdit->OnChange = [this](TObject* sender) { TextEditChange(sender); };
    TextEdit->OnCharValidate = [this](TObject* sender, char32_t key, bool& valid) {
        TextEditCharValidate(sender, key, valid);
    };

    // The fields show their digits in the form's font, as the labels theirs.
    const std::initializer_list<TWinControl*> fields{IntegerEdit1, IntegerEdit2, IntegerEdit3, TextEdit};
    for (TWinControl* field : fields)
        field->SetFont(Font());
    // The placement runs after the fields take the form's font, because it works from the labels'
    // widths in their own fonts.
    const int oldLeft = PlaceLabels({oldLabel, newLabel}, BufferedPanel1->Left());
    PlaceField(BufferedPanel1, oldLeft + WidestOf({oldLabel, newLabel}), BufferedPanel1->Width());
    const int labelsLeft = PlaceLabels({red, green, blue, code}, IntegerEdit1->Left());
    const int channelsRight = labelsLeft + WidestOf({red, green, blue});
    for (TIntegerEdit* channel : {IntegerEdit1, IntegerEdit2, IntegerEdit3})
        PlaceField(channel, channelsRight, channel->Width());
    // The code field grows to fit six digits but never shrinks below its designed width.
    PlaceField(TextEdit, code->Left() + code->Width(), std::max(TextEdit->Width(), CodeFieldWidth(TextEdit)));
    FinishLoading();
}

TColor TColorSelectDlg::NewColor() const { return ColorControls->ColorValue(); }

void TColorSelectDlg::SetNewColor(TColor color)
{
    // While the form is still loading, no colour is pushed into its controls.
    if (ComponentState() & csLoading)
        return;
    // Raising the form's Tag makes IntegerEdit1Change return at once when ShowChannels fires it.
    // Otherwise it would rebuild a colour from half-updated channels and call back here.
    TBusyFlag busy(Tag);
    ColorControls->SetColorValue(color);
    ColorPaintBox->Invalidate();
    // When a channel edit started this call, its values stay as typed rather than being rewritten.
    if (!IntegerEdit1->Tag)
        ShowChannels(color);
}

void TColorSelectDlg::ShowChannels(TColor color)
{
    const TColor rgb = ARGBToColor(ColorToARGB(color));
    const uint8_t channels[3] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
    TIntegerEdit* edits[3] = {IntegerEdit1, IntegerEdit2, IntegerEdit3};
    for (int i = 0; i < 3; ++i) {
        edits[i]->SetMaxValue(255);
        edits[i]->SetValue(channels[i]);
    }
    // While the user is typing in the code field, its text is left alone.
    if (!TextEdit->Tag)
        TextEdit->SetText(ColorCode(rgb));
}

void TColorSelectDlg::ShowApplyButton(bool visible)
{
    // With the buttons at 201, 281 and 361, hiding Apply moves OK to 281 and Cancel to 361.
    // Showing it again moves Cancel back to 281 and OK to 2 x 281 - 361 = 201.
    if (visible == ApplyButton->Visible())
        return;
    ApplyButton->SetVisible(visible);
    if (visible) {
        CancelBtn->SetLeft(OKBtn->Left());
        OKBtn->SetLeft(2 * OKBtn->Left() - ApplyButton->Left());
    } else {
        OKBtn->SetLeft(CancelBtn->Left());
        CancelBtn->SetLeft(ApplyButton->Left());
    }
}

void TColorSelectDlg::FormShow(TObject*) { TabControl->SetFocus(); }

void TColorSelectDlg::TabControlChange(TObject*)
{
    // The tab order follows TColorControlType, so the tab index is the control type. On the
    // palettes page the channel and code edits become read-only.
    ColorControls->SetColorControlType(uint8_t(TabControl->TabIndex()));
    const bool palettes = TabControl->TabIndex() == cdpPalettes;
    for (TCustomComplexEdit* edit : std::initializer_list<TCustomComplexEdit*>{IntegerEdit1, IntegerEdit2,
                                                                               IntegerEdit3, TextEdit})
        edit->SetReadOnly(palettes);
}

void TColorSelectDlg::ColorControlsChange(TObject*) { SetNewColor(ColorControls->ColorValue()); }

void TColorSelectDlg::IntegerEdit1Change(TObject*)
{
    // This returns while SetNewColor is itself filling the channels. Otherwise the three values
    // make the colour, and the code text follows them.
    if (Tag)
        return;
    TBusyFlag busy(IntegerEdit1->Tag);
    const TColor color = RGB(IntegerEdit1->Value(), IntegerEdit2->Value(), IntegerEdit3->Value());
    TextEdit->SetText(ColorCode(color));
    SetNewColor(color);
    ColorPaintBox->Invalidate();
}

void TColorSelectDlg::TextEditCharValidate(TObject*, char32_t key, bool& valid)
{
    // Letters from a to z are raised by 32 to capitals, so only 0 to 9 and A to F pass.
    const char32_t upper = key >= U'a' && key <= U'z' ? key - 32 : key;
    valid = (upper >= U'0' && upper <= U'9') || (upper >= U'A' && upper <= U'F');
}

void TColorSelectDlg::TextEditChange(TObject*)
{
    // TextEdit's Tag stays raised, so ShowChannels, reached through SetNewColor, does not
    // overwrite the text being typed.
    TBusyFlag busy(TextEdit->Tag);
    // The text as the mask reads it back: blanks are not digits.
    SetNewColor(ColorOfCode(static_cast<const TControl*>(TextEdit)->Text()));
}

void TColorSelectDlg::ColorPaintBoxPaint(TObject*)
{
    TCanvas& canvas = *ColorPaintBox->Canvas();
    const TRect client = ColorPaintBox->ClientRect();
    canvas.Rectangle(client.Left, client.Top, client.Right, client.Bottom);
    // With a client bottom of 49, b is 48. The old colour fills rows 1 to 24 and the new colour
    // rows 25 to 47, inside the one-pixel rectangle.
    const int b = client.Bottom - 1;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = OldColor;
    canvas.FillRect(TRect{1, 1, client.Right - 1, b / 2 + 1});
    canvas.Brush.Color = NewColor();
    canvas.FillRect(TRect{1, b / 2 + 1, client.Right - 1, b});
}

void TColorSelectDlg::ApplyButtonClick(TObject*)
{
    // Apply makes the current colour the old one, so a later Cancel returns this colour rather
    // than the one the dialog opened with.
    OldColor = NewColor();
    ColorPaintBox->Invalidate();
    if (Dialog && Dialog->OnApply)
        Dialog->OnApply(Dialog);
}

bool ExecuteColorSelectDlg(TColor& color, bool& applyVisible, TColorDialogPages& page, TColorSelectDlg* form,
                           std::string& title, int& paletteColorIndex, int& paletteIndex)
{
    std::unique_ptr<TColorSelectDlg> own;
    // Without a form, one is made for this call alone and deleted on return.
    if (!form) {
        own = std::make_unique<TColorSelectDlg>(Application());
        form = own.get();
    }
    form->OldColor = color;
    form->ShowApplyButton(applyVisible);
    // The settings are pushed in this order: tab, palette, palette cell, caption, colour.
    // TabControlChange then turns the tab index into a control type and sets the edits' read-only
    // state, and the reapply value makes the controls apply their current type again.
    form->TabControl->SetTabIndex(page);
    form->ColorControls->SetPaletteIndex(paletteIndex);
    form->ColorControls->SetPaletteColorIndex(paletteColorIndex);
    form->SetCaption(title);
    form->SetNewColor(color);
    form->TabControlChange(form->TabControl);
    form->ColorControls->SetColorControlType(ColorControlTypeReapply);
    // OK writes every setting back. Cancel writes back only the colour, which is OldColor: the
    // opening colour or the last one applied.
    if (form->ShowModal() == mrOk) {
        color = form->NewColor();
        applyVisible = form->ApplyButton->Visible();
        page = TColorDialogPages(form->TabControl->TabIndex());
        paletteIndex = form->ColorControls->PaletteIndex();
        paletteColorIndex = form->ColorControls->PaletteColorIndex();
        title = form->Caption();
        return true;
    }
    color = form->OldColor;
    return false;
}

TExColorDialog::TExColorDialog(TComponent* owner) : TComponent(owner) {}

bool TExColorDialog::Execute()
{
    auto form = std::make_unique<TColorSelectDlg>(Application());
    FForm = form.get();
    // The back link lets the Apply button reach this component's OnApply.
    form->Dialog = this;
    // unlink is declared after form, so it is destroyed first. FForm is therefore cleared before
    // the form is deleted, on every way out of Execute.
    struct TUnlink {
        TColorSelectDlg*& Link;
        ~TUnlink() { Link = nullptr; }
    } unlink{FForm};
    return ExecuteColorSelectDlg(FColor, ApplyVisible, Page, form.get(), FTitle, FPaletteColorIndex,
                                 FPaletteIndex);
}

bool TExColorDialog::ApplyButtonVisible() const { return ApplyVisible; }

void TExColorDialog::SetApplyButtonVisible(bool value)
{
    if (value == ApplyVisible)
        return;
    ApplyVisible = value;
    if (FForm)
        FForm->ShowApplyButton(value);
}

TColorDialogPages TExColorDialog::ActivePage() const
{
    // While Execute runs, the getters read the live form. Otherwise they read the stored fields.
    return FForm ? TColorDialogPages(FForm->TabControl->TabIndex()) : Page;
}

void TExColorDialog::SetActivePage(uint8_t value)
{
    // Values above 127 select cdpHSBBrightness, and other values past cdpPalettes are lowered to
    // cdpPalettes. The form's tab and read-only edits follow only while it exists.
    const auto page = value > 127 ? cdpHSBBrightness : value > cdpPalettes ? cdpPalettes : TColorDialogPages(value);
    if (page == ActivePage())
        return;
    Page = page;
    if (FForm) {
        FForm->TabControl->SetTabIndex(page);
        FForm->TabControlChange(FForm->TabControl);
    }
}

int TExColorDialog::PaletteIndex() const { return FForm ? FForm->ColorControls->PaletteIndex() : FPaletteIndex; }

void TExColorDialog::SetPaletteIndex(int value)
{
    // Out-of-range indexes are clamped to 0 to LastPaletteIndex before they are compared with the
    // current one.
    value = std::clamp(value, 0, LastPaletteIndex);
    if (value == PaletteIndex())
        return;
    FPaletteIndex = value;
    if (FForm)
        FForm->ColorControls->SetPaletteIndex(value);
}

int TExColorDialog::PaletteColorIndex() const
{
    return FForm ? FForm->ColorControls->PaletteColorIndex() : FPaletteColorIndex;
}

void TExColorDialog::SetPaletteColorIndex(int value)
{
    value = std::clamp(value, 0, 255);
    if (value == PaletteColorIndex())
        return;
    FPaletteColorIndex = value;
    if (FForm)
        FForm->ColorControls->SetPaletteColorIndex(value);
}

void TExColorDialog::SetTitle(const std::string& value)
{
    FTitle = value;
    if (FForm)
        FForm->SetCaption(value);
}

int32_t TExColorDialog::ARGBColor() const
{
    // The top byte comes from Alpha and the low 24 bits from the colour, so alpha survives
    // independently of Color.
    return int32_t((uint32_t(Alpha) << 24) | (ColorToARGB(Color()) & 0xFFFFFF));
}

void TExColorDialog::SetARGBColor(int32_t value)
{
    SetColor(ARGBToColor(uint32_t(value)));
    Alpha = uint8_t(uint32_t(value) >> 24);
}

TColor TExColorDialog::Color() const { return FForm ? FForm->NewColor() : FColor; }

void TExColorDialog::SetColor(TColor value)
{
    if (FForm) {
        // Setting value + 1 first means the second call always meets a value different from the
        // one just set, so the form takes value even when it already shows it.
        FForm->SetNewColor(value + 1);
        FForm->SetNewColor(value);
    }
    FColor = value;
}
