// Qt's own dialogs speak Russian once the program's start-up has installed
// Qt's translation: the standard buttons that file dialogs, the input box
// and message boxes show.

#include "gui_application_environment.h"

#include "platform/system/qt_translation.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(QtTranslation, StandardButtonsInRussian)
{
    ASSERT_TRUE(InstallQtTranslation());
    EXPECT_TRUE(InstallQtTranslation());  // a second call changes nothing
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "Отмена");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text().remove('&').toStdString(), "Открыть");
}

}  // namespace
