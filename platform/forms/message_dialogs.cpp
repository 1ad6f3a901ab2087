/*
 * Shows a message box for a dialog type and a set of buttons, or passes the request to the
 * installed modal responder instead. The type picks the title and icon. The button table maps each
 * requested button flag to a caption, a Qt role and the modal result returned when that button is
 * clicked. Buttons are added in table order, and the clicked one is found by its pointer once the
 * box closes.
 */
#include "platform/forms/message_dialogs.h"

#include "platform/forms/modal_responder.h"
#include "platform/text/text_fit.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

// One row per button: the flag tested against the requested set, the caption with "&" before its
// accelerator, the result to return, and the role Qt uses to place the button.
struct ButtonInfo {
    TMsgDlgBtn Button;
    const char* Caption;
    TModalResult Result;
    QMessageBox::ButtonRole Role;
};

const std::vector<ButtonInfo>& Buttons()
{
    // Built once on first use; the help button returns mrNone because it closes nothing
    // meaningful.
    static const std::vector<ButtonInfo> buttons = {
        {mbYes, "&Да", mrYes, QMessageBox::YesRole},
        {mbNo, "&Нет", mrNo, QMessageBox::NoRole},
        {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
        {mbCancel, "Отмена", mrCancel, QMessageBox::RejectRole},
        {mbAbort, "&Прервать", mrAbort, QMessageBox::RejectRole},
        {mbRetry, "&Повторить", mrRetry, QMessageBox::AcceptRole},
        {mbIgnore, "&Пропустить", mrIgnore, QMessageBox::AcceptRole},
        {mbAll, "&Все", mrAll, QMessageBox::YesRole},
        {mbNoToAll, "Н&ет для всех", mrNoToAll, QMessageBox::NoRole},
        {mbYesToAll, "Д&а для всех", mrYesToAll, QMessageBox::YesRole},
        {mbHelp, "&Справка", mrNone, QMessageBox::HelpRole},
    };
    return buttons;
}

const char* Title(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return "Предупреждение";
    case mtError: return "Ошибка";
    case mtInformation: return "Информация";
    case mtConfirmation: return "Подтверждение";
    case mtCustom: break;
    }
    // mtCustom and any unlisted type give an empty title, which MessageDlg replaces with the
    // application name.
    return "";
}

QMessageBox::Icon Icon(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

TModalResult MessageDlg(const std::string& Text, TMsgDlgType DialogType, TMsgDlgButtons ButtonSet,
                        int /*HelpContext*/)
{
    std::string caption = Title(DialogType);
    // applicationName needs an application object, so without one the caption stays empty.
    if (caption.empty() && QCoreApplication::instance())
        caption = QCoreApplication::applicationName().toStdString();
    // The responder is asked before any widget is built, and only its Result is used; the answer's
    // Fields are ignored here.
    if (const auto& responder = ModalResponder()) {
        TModalRequest request{TModalKind::MessageBox, caption, Text, DialogType, ButtonSet};
        return responder(request).Result;
    }
    QMessageBox box(Icon(DialogType), QString::fromStdString(caption), QString::fromStdString(Text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    // The box takes the width of its text and buttons; a spacer as wide as
    // the title needs keeps the window manager from eliding the title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        // The spacer's width is the title width minus the left and right margins, placed in a new
        // last row spanning every column. For a title needing 300 with margins of 10 and 10, the
        // spacer is 280.
        grid->addItem(new QSpacerItem(TitleFitWidth(caption) - margins.left() - margins.right(), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // clickedButton gives only a widget pointer, so each added button is paired with the result it
    // stands for.
    std::vector<std::pair<QAbstractButton*, TModalResult>> results;
    for (const auto& info : Buttons())
        if (ButtonSet & info.Button)
            results.emplace_back(box.addButton(QString::fromUtf8(info.Caption), info.Role), info.Result);
    box.exec();
    for (const auto& [button, result] : results)
        if (box.clickedButton() == button)
            return result;
    // Reached when the clicked button is none of those added, as when the box is closed by Escape
    // or the window's close button.
    return mrCancel;
}

void ShowMessage(const std::string& Text)
{
    // mtCustom gives no icon and the application name as the title.
    MessageDlg(Text, mtCustom, mbOK);
}
