// The text label: its layout waits for a parent, sizes itself to the
// caption, and gives the plain caption as hint only when it does not fit.

#include "gui_application_environment.h"
#include "test_folders.h"

#include "controls/text/text_label.h"
#include "platform/forms/control_canvas.h"
#include "platform/widgets/edit.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace {

class TextLabel : public testing::Test {
protected:
    // The host is shown, and events are pumped up to 100 times until its window is exposed, so
    // later paints and grabs work on a visible window.
    TextLabel()
    {
        Host.resize(300, 100);
        Host.show();
        for (int i = 0; i < 100 && !Host.windowHandle()->isExposed(); ++i)
            QCoreApplication::processEvents();
    }
    // Measures the caption with the label's own font and style inside a rectangle 1000 wide at the
    // label's current height. The result is the size that AutoSize is expected to give the label.
    TSize Measured(TTextLabel& Label)
    {
        TSize size;
        Label.Canvas()->Font = Label.Font();
        MeasureStyledText(Label.Caption(), Label.Style(), Label.Canvas(), 2, 2, true, taLeftJustify,
                          Rect(0, 0, 1000, Label.Height()), size);
        return size;
    }
    TWinControl Host{nullptr};
};

// A new label is 65 by 17, with AutoSize on and the tlsFormattedEndEllipsis style.
TEST_F(TextLabel, DefaultsAndPendingLayoutAppliedOnFirstPaint)
{
    auto* label = new TTextLabel(&Host);
    EXPECT_EQ(label->Width(), 65);
    EXPECT_EQ(label->Height(), 17);
    EXPECT_TRUE(label->AutoSize());
    EXPECT_TRUE(label->Transparent());
    EXPECT_EQ(label->Style(), tlsFormattedEndEllipsis);
    // Without a parent, setting the caption only marks the layout as pending and the width stays
    // at 65. The first repaint after parenting applies the layout.
    label->SetCaption("$i1Alt$iw text");
    EXPECT_TRUE(label->LayoutPending());
    EXPECT_EQ(label->Width(), 65);
    label->SetParent(&Host);
    label->Show();
    label->repaint();
    EXPECT_FALSE(label->LayoutPending());
    const TSize size = Measured(*label);
    EXPECT_EQ(label->Width(), size.cx);
    EXPECT_EQ(label->Height(), size.cy);
    auto* disabled = new TTextLabel(&Host);
    disabled->SetParent(&Host);
    disabled->SetBounds(0, 30, 0, 0);
    disabled->SetCaption("Dis$+uabled$*u $i1&label");
    disabled->SetEnabled(false);
    disabled->Show();
    Host.grab().scaled(900, 300).save(PicturePath("text_label.png"));
}

// The hint stays empty while the caption fits. At width 40 the hint is the caption with its
// formatting codes removed. Under tlsSimple the hint is the caption exactly as written.
TEST_F(TextLabel, AutoHintOnlyWhenTheCaptionDoesNotFit)
{
    auto* label = new TTextLabel(&Host);
    label->SetParent(&Host);
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 200, 40);
    label->SetCaption("$i1Short$iw");
    EXPECT_EQ(label->Hint(), "");
    // The caption changes while the label is still 200 wide; the hint changes only when the width
    // drops to 40.
    label->SetCaption("$i1A caption far too long$iw for a label of its width $&");
    label->SetWidth(40);
    EXPECT_EQ(label->Hint(), "A caption far too long for a label of its width ");
    label->SetStyle(tlsSimple);
    EXPECT_EQ(label->Hint(), label->Caption());
    // With AutoHint off, widening the label keeps the hint it had. Turning AutoHint back on
    // recomputes it as empty at width 1000. AutoSize then grows the label past 40, so the caption
    // fits and the hint stays empty.
    label->SetAutoHint(false);
    label->SetWidth(1000);
    EXPECT_EQ(label->Hint(), label->Caption());
    label->SetAutoHint(true);
    EXPECT_EQ(label->Hint(), "");
    label->SetWidth(40);
    label->SetAutoSize(true);
    EXPECT_EQ(label->Hint(), "");
    EXPECT_GT(label->Width(), 40);
}

// The label passes the focus to its FocusControl.
TEST_F(TextLabel, AcceleratorAndClickFocusTheFocusControl)
{
    auto* edit = new TEdit(&Host);
    edit->SetParent(&Host);
    edit->Show();
    auto* other = new TEdit(&Host);
    other->SetParent(&Host);
    other->Show();
    Host.activateWindow();
    other->SetFocus();
    auto* label = new TTextLabel(&Host);
    label->SetParent(&Host);
    label->SetCaption("$i1&Name$iw:");
    label->SetFocusControl(edit);
    // DialogChar answers only the accelerator character 'n' from "&Name", and moves the focus to
    // the edit.
    EXPECT_FALSE(label->DialogChar(U'x'));
    EXPECT_TRUE(label->DialogChar(U'n'));
    EXPECT_TRUE(edit->Focused());
    other->SetFocus();
    label->Click();
    EXPECT_TRUE(edit->Focused());
    // Deleting the focus control resets the label's reference to it to null.
    delete edit;
    EXPECT_EQ(label->FocusControl(), nullptr);
}

}  // namespace
