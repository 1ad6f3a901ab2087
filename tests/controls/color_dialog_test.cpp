// The colour dialog: channel edits and the hexadecimal code follow each
// other and the pickers, the palettes tab locks them, Apply moves the old
// colour, and the component keeps its settings between modal runs.

#include "edit_input.h"
#include "gui_application_environment.h"
#include "test_folders.h"

#include "controls/colours/color_controls.h"
#include "controls/colours/color_dialog.h"
#include "controls/edits/integer_edit.h"
#include "controls/edits/text_edit.h"
#include "platform/widgets/buttons.h"
#include "platform/drawing/fonts.h"
#include "platform/widgets/label.h"
#include "platform/forms/modal_responder.h"
#include "platform/widgets/tab_control.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Installs Responder for one test, restoring the previous one after.
struct TResponderScope {
    // Previous holds what SetModalResponder returns, so the destructor puts back the old responder
    // even when a failed ASSERT leaves the test early.
    explicit TResponderScope(TModalResponder Responder) : Previous(SetModalResponder(std::move(Responder))) {}
    ~TResponderScope() { SetModalResponder(Previous); }
    TModalResponder Previous;
};

TEST(ColorSelectDialog, ChannelsMakeTheCode)
{
    struct TCase {
        int Red, Green, Blue;
        const char* Code;
    };
    // The three cases cover a full red, a single low digit padded with leading zeros (15 gives
    // 00000F), and mixed channels: 18, 52 and 86 are 0x12, 0x34 and 0x56.
    for (const TCase& c : {TCase{255, 0, 0, "FF0000"}, TCase{0, 0, 15, "00000F"}, TCase{18, 52, 86, "123456"}}) {
        TColorSelectDlg form(nullptr);
        // Starting from black gives every case the same base, so the code depends only on the
        // three values set here.
        form.SetNewColor(clBlack);
        form.IntegerEdit1->SetValue(c.Red);
        form.IntegerEdit2->SetValue(c.Green);
        form.IntegerEdit3->SetValue(c.Blue);
        EXPECT_EQ(form.TextEdit->Text(), c.Code);
        EXPECT_EQ(form.NewColor(), RGB(c.Red, c.Green, c.Blue));
    }
}

TEST(ColorSelectDialog, CodeIsReadRightAligned)
{
    // Digits are read from the right: "FF" fills only the lowest byte, which lands in blue. An
    // empty code gives black. A leading space is accepted, and the five digits A141E are 0A, 14
    // and 1E, which are 10, 20 and 30.
    EXPECT_EQ(ColorOfCode("FF"), RGB(0, 0, 255));
    EXPECT_EQ(ColorOfCode("ff8000"), RGB(255, 128, 0));
    EXPECT_EQ(ColorOfCode(""), clBlack);
    EXPECT_EQ(ColorOfCode(" A141E"), RGB(10, 20, 30));
    EXPECT_EQ(ColorCode(RGB(171, 205, 239)), "ABCDEF");

    TColorSelectDlg form(nullptr);
    form.SetNewColor(RGB(10, 20, 30));
    ShowWithFocus(form, *form.TextEdit);
    form.TextEdit->SelectAll();
    // With all the text selected, the typed f, G and F are expected to leave the field reading
    // FF0000, with the colour and the channel edits at pure blue, as ColorOfCode("FF") gives.
    TypeInto(form.TextEdit, "fGF");
    EXPECT_EQ(form.TextEdit->Text(), "FF0000");
    EXPECT_EQ(form.NewColor(), RGB(0, 0, 255));
    EXPECT_EQ(form.IntegerEdit1->Value(), 0);
    EXPECT_EQ(form.IntegerEdit3->Value(), 255);
    form.Hide();
}

TEST(ColorSelectDialog, PickersFeedChannelsAndPalettesLockThem)
{
    TColorSelectDlg form(nullptr);
    form.ColorControls->SetColorValue(RGB(1, 2, 3));
    // The change handler is called directly after SetColorValue, so copying the picker's colour
    // into the channel edits and the code is the handler's job here.
    form.ColorControlsChange(form.ColorControls);
    EXPECT_EQ(form.IntegerEdit2->Value(), 2);
    EXPECT_EQ(form.TextEdit->Text(), "010203");
    // Switching to the palettes tab and then back to the additive cube checks that the lock is set
    // and lifted again, and that the tab index becomes the controls' type each time.
    for (int tab : {cdpPalettes, cdpRGB3DAdditive}) {
        form.TabControl->SetTabIndex(tab);
        form.TabControlChange(form.TabControl);
        EXPECT_EQ(form.ColorControls->ColorControlType(), tab);
        for (TCustomComplexEdit* edit : {static_cast<TCustomComplexEdit*>(form.IntegerEdit1),
                                         static_cast<TCustomComplexEdit*>(form.IntegerEdit3),
                                         static_cast<TCustomComplexEdit*>(form.TextEdit)})
            EXPECT_EQ(edit->ReadOnly(), tab == cdpPalettes);
    }
}

TEST(ColorSelectDialog, ButtonsCloseUpWithoutApply)
{
    TColorSelectDlg form(nullptr);
    EXPECT_EQ(form.Caption(), "Выбор цвета");
    EXPECT_EQ(form.ClientWidth(), 441);
    EXPECT_EQ(form.ClientHeight(), 341);
    // With Apply shown the buttons are 80 px apart from 201. Hiding Apply moves OK and Cancel 80
    // px right, so Cancel takes Apply's place at 361, and showing it again restores the first
    // layout.
    EXPECT_EQ(form.OKBtn->Left(), 201);
    form.ShowApplyButton(false);
    EXPECT_EQ(form.OKBtn->Left(), 281);
    EXPECT_EQ(form.CancelBtn->Left(), 361);
    form.ShowApplyButton(true);
    EXPECT_EQ(form.OKBtn->Left(), 201);
    EXPECT_EQ(form.CancelBtn->Left(), 281);
    EXPECT_EQ(form.ApplyButton->Left(), 361);
    form.SetNewColor(RGB(200, 100, 50));
    form.OldColor = clNavy;
    form.show();
    // The form has to be shown and its events run before the grab, or the paint box is not yet
    // painted.
    QCoreApplication::processEvents();
    const QImage image = form.grab().toImage();
    image.save(PicturePath("colour_dialog.png"));
    // In the paint box the upper sample, 10 px down, shows OldColor (navy is 0, 0, 128), and the
    // one 30 px below it shows the new colour.
    const QPoint box = form.ColorPaintBox->mapTo(&form, QPoint(25, 10));
    EXPECT_EQ(image.pixelColor(box), QColor(0, 0, 128));
    EXPECT_EQ(image.pixelColor(box + QPoint(0, 30)), QColor(200, 100, 50));
    form.hide();
}

// Every label ends before the field it names, and the code field's text
// rectangle holds six of the widest hexadecimal digits, as the form shows
// at 96 dpi and as Qt shows it at 120 dpi: the whole window scaled by 1.25,
// its fonts measured on a device of that ratio.
TEST(ColorSelectDialog, LabelsAndTheCodeAreShownWhole)
{
    TColorSelectDlg form(nullptr);
    form.show();
    QCoreApplication::processEvents();
    // Both Label1 and Label2 name BufferedPanel1, so both must end before that panel's left edge.
    const std::pair<const char*, TControl*> named[] = {
        {"Label1", form.BufferedPanel1}, {"Label2", form.BufferedPanel1}, {"Label3", form.IntegerEdit1},
        {"Label4", form.IntegerEdit2},   {"Label5", form.IntegerEdit3},   {"Label6", form.TextEdit},
    };
    auto* line = qobject_cast<QLineEdit*>(form.TextEdit->NativeWidget());
    ASSERT_NE(line, nullptr);
    for (const double ratio : {1.0, 1.25}) {
        SCOPED_TRACE(ratio);
        // The image is ratio times the form's size, and its device pixel ratio makes render draw
        // in logical coordinates; the font metrics are taken on that image, so text is measured as
        // it would be drawn at that ratio.
        QImage image((QSizeF(form.size()) * ratio).toSize(), QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        form.render(&image);
        image.save(PicturePath(ratio == 1 ? "colour_dialog_96dpi.png" : "colour_dialog_120dpi.png"));
        for (const auto& [name, field] : named) {
            auto* label = dynamic_cast<TLabel*>(form.FindComponent(name));
            ASSERT_NE(label, nullptr) << name;
            const QFontMetricsF metrics(ToQFont(label->Font()), &image);
            // The label's right edge is its left plus the width of its caption. It has to stay
            // strictly left of the field, share the field's parent, and leave the field at least 4
            // px inside the parent's width.
            const double right = label->Left() + metrics.horizontalAdvance(QString::fromStdString(label->Caption()));
            EXPECT_LT(right, field->Left()) << name;
            EXPECT_EQ(label->Parent(), field->Parent()) << name;
            EXPECT_LE(field->Left() + field->Width(), field->Parent()->Width() - 4) << name;
        }
        // The text rectangle of the native edit: its contents less the text
        // margins and the two pixels it keeps before and after the text.
        QStyleOptionFrame option;
        option.initFrom(line);
        option.rect = line->rect();
        // lineWidth is filled as a framed QLineEdit fills it, so subElementRect returns the same
        // contents rectangle the edit itself uses.
        option.lineWidth =
            line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
        const QRect text = line->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, line)
                               .marginsRemoved(line->textMargins())
                               .adjusted(2, 0, -2, 0);
        const QFontMetricsF metrics(line->font(), &image);
        for (const char* code : {"000000", "C86432", "DDDDDD", "FFFFFF"}) {
            // Each code must fit with one pixel to spare, so the widest digits still show whole.
            EXPECT_LE(metrics.horizontalAdvance(QLatin1String(code)) + 1, text.width()) << code;
            line->setText(QLatin1String(code));
            line->setCursorPosition(6);
            // With the cursor after the sixth digit, a hit just inside the left edge of the text
            // rectangle must still be position 0; if the text had scrolled, the first digit would
            // be cut off.
            EXPECT_EQ(line->cursorPositionAt(QPoint(text.left() + 1, text.center().y())), 0) << code;
        }
    }
    form.hide();
}

TEST(ExColorDialog, FreshComponent)
{
    TExColorDialog dialog(nullptr);
    EXPECT_EQ(dialog.ARGBColor(), -1);
    EXPECT_EQ(dialog.Color(), TColor(0xFFFFFF));
    EXPECT_EQ(dialog.Title(), "Выбор цвета");
    // The palette index is capped at 50, and the palette colour index is clamped to 0 through 255.
    dialog.SetPaletteIndex(60);
    EXPECT_EQ(dialog.PaletteIndex(), 50);
    dialog.SetPaletteColorIndex(-5);
    EXPECT_EQ(dialog.PaletteColorIndex(), 0);
    dialog.SetPaletteColorIndex(300);
    EXPECT_EQ(dialog.PaletteColorIndex(), 255);
    struct TPage {
        uint8_t Value;
        TColorDialogPages Page;
    };
    // Byte values are mapped to pages: 3 stays cdpRGB3DAdditive, 6 through 127 become cdpPalettes,
    // and 128 through 255 become cdpHSBBrightness.
    for (TPage p : {TPage{3, cdpRGB3DAdditive}, TPage{6, cdpPalettes}, TPage{127, cdpPalettes},
                    TPage{128, cdpHSBBrightness}, TPage{255, cdpHSBBrightness}}) {
        dialog.SetActivePage(p.Value);
        EXPECT_EQ(dialog.ActivePage(), p.Page) << int(p.Value);
    }
    // The ARGB value is kept with its alpha of 0x80, while Color takes only the low three bytes.
    dialog.SetARGBColor(int32_t(0x80123456));
    EXPECT_EQ(dialog.ARGBColor(), int32_t(0x80123456));
    EXPECT_EQ(dialog.Color(), RGB(0x12, 0x34, 0x56));
}

TEST(ExColorDialog, OpensOnThePalettesTab)
{
    TExColorDialog dialog(nullptr);
    dialog.SetActivePage(cdpPalettes);
    dialog.SetPaletteIndex(3);
    dialog.SetColor(RGB(10, 20, 30));
    bool seen = false;
    // The responder runs during the modal run inside Execute, so Form() is non-null only there,
    // and request.Text carries the form's class name.
    TResponderScope scope([&](const TModalRequest& request) {
        TColorSelectDlg* form = dialog.Form();
        seen = form != nullptr;
        EXPECT_EQ(request.Text, form->ClassName());
        EXPECT_EQ(form->TabControl->TabIndex(), cdpPalettes);
        EXPECT_EQ(form->ColorControls->ColorControlType(), ctPalette);
        EXPECT_EQ(form->ColorControls->PaletteIndex(), 3);
        EXPECT_TRUE(form->TextEdit->ReadOnly());
        EXPECT_FALSE(form->ApplyButton->Visible());
        EXPECT_EQ(form->OKBtn->Left(), 281);
        // The answer closes with mrOk and gives the TabControl field the value "2". After Execute
        // the component reads cdpHSBWheel, so the page the form closed on is stored back, while
        // the palette index stays 3 and the form is gone.
        return TModalAnswer{mrOk, {{"TabControl", "2"}}};
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialog.Form(), nullptr);
    EXPECT_EQ(dialog.ActivePage(), cdpHSBWheel);
    EXPECT_EQ(dialog.PaletteIndex(), 3);
}

TEST(ExColorDialog, CancelAfterApplyKeepsTheApplied)
{
    TExColorDialog dialog(nullptr);
    dialog.SetApplyButtonVisible(true);
    dialog.SetColor(RGB(10, 20, 30));
    int applied = 0;
    dialog.OnApply = [&](TObject* sender) {
        EXPECT_EQ(sender, &dialog);
        ++applied;
    };
    TResponderScope scope([&](const TModalRequest&) {
        // While the form is open, SetColor updates its code (28323C is 40, 50, 60) and its channel
        // edits.
        dialog.SetColor(RGB(40, 50, 60));
        EXPECT_EQ(dialog.Form()->TextEdit->Text(), "28323C");
        EXPECT_EQ(dialog.Form()->IntegerEdit3->Value(), 60);
        // Apply calls OnApply with the dialog as sender. The later SetColor shows in Color() while
        // the form is open, yet after Cancel Color() holds the applied 40, 50, 60, not the
        // original or the unapplied colour.
        dialog.Form()->ApplyButton->Click();
        dialog.SetColor(RGB(70, 80, 90));
        EXPECT_EQ(dialog.Color(), RGB(70, 80, 90));
        return TModalAnswer{mrCancel, {}};
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(dialog.Color(), RGB(40, 50, 60));
}

}  // namespace
