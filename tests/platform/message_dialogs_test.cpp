/*
 * Checks that an installed modal responder intercepts MessageDlg. The dialog returns the
 * responder's answer, and the responder receives the request's kind, text, caption taken from the
 * dialog type, and button set. Restoring the previous responder here leaves none set.
 */
#include "platform/forms/message_dialogs.h"
#include "platform/forms/modal_responder.h"

#include <gtest/gtest.h>

TEST(MessageDialogs, TheResponderAnswersWithoutShowingAnything)
{
    TModalRequest seen;
    const auto previous = SetModalResponder([&](const TModalRequest& r) {
        seen = r;
        return TModalAnswer{mrYesToAll, {}};
    });
    EXPECT_EQ(MessageDlg("Удалить точку?", mtConfirmation, mbYes | mbCancel | mbYesToAll), mrYesToAll);
    EXPECT_EQ(seen.Kind, TModalKind::MessageBox);
    EXPECT_EQ(seen.Text, "Удалить точку?");
    EXPECT_EQ(seen.Caption, "Подтверждение");
    EXPECT_EQ(seen.DialogType, mtConfirmation);
    EXPECT_EQ(seen.Buttons, TMsgDlgButtons(mbYes | mbCancel | mbYesToAll));
    SetModalResponder(previous);
    EXPECT_FALSE(ModalResponder());
}
