/*
 * Maps cursor identifiers to cursors. Standard identifiers become Qt shapes through a fixed
 * switch; any other identifier is looked up in a process-wide map of installed images. An
 * installed image becomes a QCursor only on its first lookup, and that cursor is kept, so images
 * can be installed before a GUI application exists. Installing again under the same identifier
 * replaces the entry and drops the cached cursor.
 */
#include "platform/system/cursor_table.h"

#include <QPixmap>
#include <map>
#include <optional>

namespace {

struct TCursorEntry {
    QImage Image;
    QPoint HotSpot;
    std::optional<QCursor> Cursor;  // made from the image on first use
};

std::map<TCursor, TCursorEntry>& Table()
{
    // Function-local static, so the map is built on first use instead of during static
    // initialisation.
    static std::map<TCursor, TCursorEntry> table;
    return table;
}

std::optional<Qt::CursorShape> StandardShape(TCursor Id)
{
    switch (Id) {
    case crDefault: return Qt::ArrowCursor;
    case crNone: return Qt::BlankCursor;
    case crArrow: return Qt::ArrowCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    case crSQLWait: return Qt::WaitCursor;
    case crNo: return Qt::ForbiddenCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    // Installed identifiers and unknown ones land here and are looked up in the table by
    // CursorById.
    default: return std::nullopt;
    }
}

} // namespace

void SetCursorImage(TCursor Id, const QImage& Image, QPoint HotSpot)
{
    // The entry has no cursor yet, so the next CursorById rebuilds it from the new image.
    Table()[Id] = TCursorEntry{Image, HotSpot, std::nullopt};
}

bool IsCursorImageSet(TCursor Id)
{
    return Table().count(Id) != 0;
}

QImage CursorImage(TCursor Id)
{
    const auto found = Table().find(Id);
    return found == Table().end() ? QImage() : found->second.Image;
}

QCursor CursorById(TCursor Id)
{
    // Standard shapes are checked first, so CursorById never uses an image installed under a
    // standard identifier.
    if (const auto shape = StandardShape(Id))
        return QCursor(*shape);
    const auto found = Table().find(Id);
    if (found == Table().end())
        return QCursor(Qt::ArrowCursor);
    TCursorEntry& entry = found->second;
    if (!entry.Cursor)
        entry.Cursor = QCursor(QPixmap::fromImage(entry.Image), entry.HotSpot.x(), entry.HotSpot.y());
    return *entry.Cursor;
}
