/*
 * Asks for one line of text, either through the installed modal responder or, when a widget
 * application runs, through a Qt input dialog. InputBox is InputQuery with its result ignored.
 */
#include "platform/forms/input_query.h"

#include "platform/forms/modal_responder.h"

#include <QApplication>
#include <QInputDialog>

namespace {

constexpr const char* ValueField = "Value";

} // namespace

bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value)
{
    // A responder answers instead of any window. The proposed value goes out under ValueField and
    // is read back from it. An OK answer without that field keeps Value as it was.
    if (const TModalResponder& responder = ModalResponder()) {
        TModalRequest request;
        request.Kind = TModalKind::InputQuery;
        request.Caption = Caption;
        request.Text = Prompt;
        request.Fields[ValueField] = Value;
        const TModalAnswer answer = responder(request);
        if (answer.Result != mrOk)
            return false;
        const auto text = answer.Fields.find(ValueField);
        if (text != answer.Fields.end())
            Value = text->second;
        return true;
    }
    // Without a QApplication no dialog can be made, so the query counts as cancelled.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QInputDialog box(QApplication::activeWindow());
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(QString::fromStdString(Caption));
    box.setLabelText(QString::fromStdString(Prompt));
    box.setTextValue(QString::fromStdString(Value));
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Отмена"));
    if (box.exec() != QDialog::Accepted)
        return false;
    Value = box.textValue().toStdString();
    return true;
}

std::string InputBox(const std::string& Caption, const std::string& Prompt, const std::string& Default)
{
    std::string value = Default;
    // The result is ignored: on cancel InputQuery leaves value untouched, so Default comes back.
    InputQuery(Caption, Prompt, value);
    return value;
}
