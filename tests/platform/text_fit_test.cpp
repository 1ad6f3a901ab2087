// Controls grow to show their texts whole: what follows on the right moves
// along, controls in one column grow alike, parents keep their right
// margin, right-anchored controls keep their distance, nothing shrinks.
// The needs are measured here with Qt's font metrics, whatever fonts the
// machine has.

#include "gui_application_environment.h"

#include "platform/forms/message_dialogs.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/forms.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/radio_group.h"
#include "platform/text/text_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QTimer>

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

namespace {

constexpr const char* LongText = "Начальная точка наведения в файле";

int Advance(const TControl& Control, const std::string& Text)
{
    return QFontMetrics(ToQFont(Control.Font())).horizontalAdvance(QString::fromStdString(Text));
}

class TextFit : public testing::Test {
protected:
    TForm Form{nullptr};
    void SetUp() override { Form.SetClientSize(200, 100); }
};

TEST_F(TextFit, ALabelGrowsAndMovesItsRowAndTheForm)
{
    auto* label = PlaceControl<TLabel>(&Form, &Form, "Label", 8, 8, 20, 13);
    label->SetAutoSize(false);
    label->SetCaption(LongText);
    auto* beside = PlaceControl<TButton>(&Form, &Form, "Beside", 120, 4, 60, 21);
    auto* below = PlaceControl<TButton>(&Form, &Form, "Below", 120, 40, 60, 21);
    const int need = Advance(*label, LongText);
    ASSERT_GT(need, 20);
    GrowAllToFitText(Form);
    EXPECT_EQ(label->Width(), need);
    EXPECT_EQ(beside->Left(), 120 + need - 20);
    EXPECT_EQ(below->Left(), 120);
    // The form keeps its right margin of 20 pixels past the moved button.
    EXPECT_EQ(Form.ClientWidth(), beside->Left() + 60 + 20);
}

TEST_F(TextFit, AColumnOfCheckBoxesGrowsAlikeInsideItsBox)
{
    auto* box = PlaceControl<TGroupBox>(&Form, &Form, "Box", 4, 4, 120, 80);
    auto* first = PlaceControl<TCheckBox>(&Form, box, "First", 8, 18, 100, 17);
    first->SetCaption(LongText);
    auto* second = PlaceControl<TCheckBox>(&Form, box, "Second", 8, 38, 100, 17);
    second->SetCaption("Да");
    auto* native = static_cast<QCheckBox*>(first->NativeWidget());
    // The box, the gap and the text: more than the text alone.
    const int need = native->sizeHint().width();
    ASSERT_GT(need, Advance(*first, LongText));
    const int boxMargin = box->ClientWidth() - (8 + 100);
    GrowAllToFitText(Form);
    EXPECT_EQ(first->Width(), need);
    EXPECT_EQ(second->Width(), need);
    // The group box and the form keep their right margins.
    EXPECT_EQ(box->ClientWidth() - (8 + need), boxMargin);
    EXPECT_EQ(Form.ClientWidth() - (box->Left() + box->Width()), 76);
}

// A radio group shares its width evenly between its columns: it grows
// until the column of its widest button holds it, whichever column that is.
TEST_F(TextFit, EveryColumnOfARadioGroupHoldsItsWidestButton)
{
    auto* group = PlaceControl<TRadioGroup>(&Form, &Form, "Group", 8, 8, 120, 36);
    group->SetItems({"Да", LongText});
    group->SetColumns(2);
    const int need = static_cast<QAbstractButton*>(group->Button(1)->NativeWidget())->sizeHint().width();
    ASSERT_GT(need, 56);
    GrowAllToFitText(Form);
    // The buttons are laid out anew when the grown group is shown.
    Form.show();
    for (int i = 0; i < 2; ++i)
        EXPECT_GE(group->Button(i)->Width(), need) << i;
    EXPECT_GE(Form.ClientWidth(), group->Left() + group->Width());
}

TEST_F(TextFit, ARightAnchoredNeighbourKeepsItsDistanceFromTheRightEdge)
{
    auto* label = PlaceControl<TLabel>(&Form, &Form, "Label", 8, 8, 20, 13);
    label->SetAutoSize(false);
    label->SetCaption(LongText);
    auto* button = PlaceControl<TButton>(&Form, &Form, "Button", 120, 4, 72, 21);
    button->SetAnchors(akRight | akTop);
    GrowAllToFitText(Form);
    EXPECT_EQ(Form.ClientWidth() - (button->Left() + button->Width()), 8);
    EXPECT_GE(button->Left(), label->Left() + label->Width());
}

TEST_F(TextFit, NothingShrinksAndTheFormFitsItsCaption)
{
    auto* label = PlaceControl<TLabel>(&Form, &Form, "Label", 8, 8, 150, 13);
    label->SetAutoSize(false);
    label->SetCaption("OK");
    Form.SetCaption(LongText);
    GrowAllToFitText(Form);
    EXPECT_EQ(label->Width(), 150);
    EXPECT_GE(Form.Width(), CaptionFitWidth(Form));
    QFont bold = ToQFont(Form.Font());
    bold.setBold(true);
    EXPECT_GT(CaptionFitWidth(Form), QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(LongText)));
}

// A window's title needs its text in a bold face of the desktop's font and,
// beside it, room for the window manager's icon and buttons that grows with
// the font: under openbox's default theme a title drawn 11 pixels high
// shows whole with 122 pixels beside it and no fewer. Eleven times the
// desktop font's pixel size: 132 pixels at 12, 264 at 24. A form and a
// message box shown narrower than that grow to it.
TEST_F(TextFit, AWindowIsAsWideAsItsTitleNeeds)
{
    const std::string confirmation = "Подтверждение";
    const QFont desktop = QApplication::font();
    for (const auto& [pixels, room] : {std::pair{12, 132}, {24, 264}}) {
        QFont font = desktop;
        font.setPixelSize(pixels);
        QApplication::setFont(font);
        font.setBold(true);
        const double text = QFontMetricsF(font).horizontalAdvance(QString::fromStdString(confirmation));
        EXPECT_EQ(TitleFitWidth(confirmation), int(std::ceil(text)) + room) << pixels;
    }
    QApplication::setFont(desktop);

    Form.SetCaption(LongText);
    Form.SetBorderStyle(bsDialog);
    Form.SetClientSize(60, 60);
    Form.Show();
    EXPECT_GE(Form.Width(), TitleFitWidth(LongText));
    EXPECT_EQ(Form.ClientHeight(), 60);

    int boxWidth = 0;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxWidth = box->width();
            box->close();
        }
    });
    MessageDlg("Да?", mtConfirmation, mbOK | mbCancel);
    EXPECT_GE(boxWidth, TitleFitWidth(confirmation));
}

}  // namespace
