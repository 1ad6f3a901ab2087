/*
 * Opens a file through QDesktopServices unless a hook is installed; both functions share the hook
 * through one function-local static.
 */
#include "platform/system/show_document.h"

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

bool ShowDocument(const std::string& FileName)
{
    if (CurrentHook())
        return CurrentHook()(FileName);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(FileName)));
}

TShowDocumentHook SetShowDocumentHook(TShowDocumentHook Hook)
{
    return std::exchange(CurrentHook(), std::move(Hook));
}
