/*
 * Decides whether a listed file can be offered, shortens its name for a menu line, and fills one
 * menu item from a caption list. SetupRecentFileItem calls IsFileAvailable to enable or disable
 * the item.
 */
#include "foundation/storage/recent_files.h"

#include "platform/files/file_operations.h"
#include "platform/forms/menus.h"
#include "platform/files/mount_table.h"

#include <QString>

#include <algorithm>

namespace {

// The first Count characters of Text; none for a negative Count.
QString Head(const QString& Text, qsizetype Count)
{
    // QString::left returns the whole string for a negative count, so the clamp is what yields an
    // empty head instead.
    return Text.left(std::max<qsizetype>(Count, 0));
}

} // namespace

bool IsFileAvailable(const std::string& FileName)
{
    const std::string name = ExpandFileName(FileName);
    return IsOnRemoteFileSystem(name) || FileExists(name);
}

std::string ShortenFileName(const std::string& FileName, int MaxLen)
{
    MaxLen = std::max(MaxLen, 20);
    QString result = QString::fromStdString(ExpandFileName(FileName));
    if (result.size() <= MaxLen)
        return result.toStdString();
    // Positions count from 1, as the rule is stated.
    qsizetype first = result.indexOf(u'/') + 1;
    // For "//srv/share/a/b/file.txt", serverEnd is 5 and first becomes 6, so the kept head is at
    // least "//srv/".
    if (first == 1 && result.startsWith(QStringLiteral("//"))) {
        const qsizetype serverEnd = result.indexOf(u'/', 2);
        first = serverEnd < 0 ? first : serverEnd + 1;
    }
    const qsizetype last = result.lastIndexOf(u'/') + 1;
    if (last - first > 5) {
        // keep makes the result exactly MaxLen long, since keep + 3 + (size - last + 1) = MaxLen.
        // It never drops below the first slash. Example: "/home/user/docs/maps/roads.vgb" (size
        // 30, last 21) with MaxLen 20 gives keep = max(7, 1) = 7, so the result is
        // "/home/u.../roads.vgb".
        const qsizetype keep = std::max(MaxLen - 4 + last - result.size(), first);
        result = Head(result, keep) + QStringLiteral("...") + result.mid(last - 1);
    }
    const qsizetype dot = result.lastIndexOf(u'.') + 1;
    if (result.size() > MaxLen && dot > 0)
        result = Head(result, MaxLen - (result.size() - dot) - 3) + QStringLiteral("...") + result.mid(dot);
    return result.toStdString();
}

void SetupRecentFileItem(TMenuItem* Item, const std::vector<std::string>& Files,
                         const std::vector<TRecentFileCaption>& Captions, int Index)
{
    const bool shown = Index >= 0 && static_cast<size_t>(Index) < Captions.size();
    Item->SetVisible(shown);
    if (!shown)
        return;
    const TRecentFileCaption& line = Captions[static_cast<size_t>(Index)];
    Item->SetCaption("&" + std::to_string((Index + 1) % 10) + " " + line.Caption);
    Item->Tag = line.FileIndex;
    // A file index outside Files leaves the item visible but disabled, and the availability check
    // is then not run.
    const bool known = line.FileIndex >= 0 && static_cast<size_t>(line.FileIndex) < Files.size();
    Item->SetEnabled(known && IsFileAvailable(Files[static_cast<size_t>(line.FileIndex)]));
}
