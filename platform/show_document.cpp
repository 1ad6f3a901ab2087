/*
 * Opens a file with the desktop's handler unless a hook is installed. The hook is one
 * function-local static, and setting it returns the previous hook so that it can be restored.
 */
#include "platform/show_document.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <utility>

namespace {

TShowDocumentHook& CurrentHook()
{
    static TShowDocumentHook hook;
    return hook;
}

} // namespace

void ShowDocument(const std::string& FileName)
{
    if (CurrentHook())
        CurrentHook()(FileName);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(FileName)));
}

TShowDocumentHook SetShowDocumentHook(TShowDocumentHook Hook)
{
    return std::exchange(CurrentHook(), std::move(Hook));
}
