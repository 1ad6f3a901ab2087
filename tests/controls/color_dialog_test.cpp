// The colour dialog: channel edits and the hexadecimal code follow each
// other and the pickers, the palettes tab locks them, Apply moves the old
// colour, and the component keeps its settings between modal runs.

#include "edit_input.h"
#include "gui_application_environment.h"

#include "controls/color_controls.h"
#include "controls/color_dialog.h"
#include "controls/integer_edit.h"
#include "controls/text_edit.h"
#include "platform/buttons.h"
#include "platform/modal_responder.h"
#include "platform/tab_control.h"

#include <gtest/gtest.h>

namespace {

// Installs Responder for one test, restoring the previous one after.
struct TResponderScope {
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
    for (const TCase& c : {TCase{255, 0, 0, "FF0000"}, TCase{0, 0, 15, "00000F"}, TCase{18, 52, 86, "123456"}}) {
        TColorSelectDlg form(nullptr);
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
    EXPECT_EQ(ColorOfCode("FF"), RGB(0, 0, 255));
    EXPECT_EQ(ColorOfCode("ff8000"), RGB(255, 128, 0));
    EXPECT_EQ(ColorOfCode(""), clBlack);
    EXPECT_EQ(ColorOfCode(" A141E"), RGB(10, 20, 30));
    EXPECT_EQ(ColorCode(RGB(171, 205, 239)), "ABCDEF");

    TColorSelectDlg form(nullptr);
    form.SetNewColor(RGB(10, 20, 30));
    ShowWithFocus(form, *form.TextEdit);
    form.TextEdit->SelectAll();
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
    form.ColorControlsChange(form.ColorControls);
    EXPECT_EQ(form.IntegerEdit2->Value(), 2);
    EXPECT_EQ(form.TextEdit->Text(), "010203");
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
    QCoreApplication::processEvents();
    const QImage image = form.grab().toImage();
    image.save("colour_dialog.png");
    const QPoint box = form.ColorPaintBox->mapTo(&form, QPoint(25, 10));
    EXPECT_EQ(image.pixelColor(box), QColor(0, 0, 128));
    EXPECT_EQ(image.pixelColor(box + QPoint(0, 30)), QColor(200, 100, 50));
    form.hide();
}

TEST(ExColorDialog, FreshComponent)
{
    TExColorDialog dialog(nullptr);
    EXPECT_EQ(dialog.ARGBColor(), -1);
    EXPECT_EQ(dialog.Color(), TColor(0xFFFFFF));
    EXPECT_EQ(dialog.Title(), "Выбор цвета");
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
    for (TPage p : {TPage{3, cdpRGB3DAdditive}, TPage{6, cdpPalettes}, TPage{127, cdpPalettes},
                    TPage{128, cdpHSBBrightness}, TPage{255, cdpHSBBrightness}}) {
        dialog.SetActivePage(p.Value);
        EXPECT_EQ(dialog.ActivePage(), p.Page) << int(p.Value);
    }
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
        dialog.SetColor(RGB(40, 50, 60));
        EXPECT_EQ(dialog.Form()->TextEdit->Text(), "28323C");
        EXPECT_EQ(dialog.Form()->IntegerEdit3->Value(), 60);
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
