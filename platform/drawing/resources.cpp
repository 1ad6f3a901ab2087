/*
 * Finds resource files by name in a single folder, which is the built-in Qt resource folder unless
 * SetResourceFolder has set another. It then loads their bytes. The override is one process-wide
 * value, read again on every lookup.
 */
#include "platform/drawing/resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

std::optional<std::string>& FolderOverride()
{
    static std::optional<std::string> folder;
    return folder;
}

QString Folder()
{
    return FolderOverride() ? QString::fromStdString(*FolderOverride()) : QStringLiteral(":/resources");
}

// The file that holds resource Name, or an empty string.
QString FindResource(const std::string& Name)
{
    const QString name = QString::fromStdString(Name);
    const QDir folder(Folder());
    // Empty names and names containing a slash find nothing.
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
        // A match is either the full name or the name without its last extension, ignoring case,
        // so "Logo" finds logo.png. The first match in the listing wins.
        if (file.fileName().compare(name, Qt::CaseInsensitive) == 0 ||
            file.completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            return file.filePath();
    }
    return {};
}

}  // namespace

bool ResourceExists(const std::string& Name) { return !FindResource(Name).isEmpty(); }

QByteArray LoadResourceData(const std::string& Name)
{
    QFile file(FindResource(Name));
    // A name that is not found gives an empty file name, and it is reported just like a file that
    // fails to open.
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        throw EResNotFound("Ресурс " + Name + " не найден");
    return file.readAll();
}

void SetResourceFolder(std::optional<std::string> Folder) { FolderOverride() = std::move(Folder); }
