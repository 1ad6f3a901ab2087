/*
 * Maps named clipboard formats to numeric ids and moves raw bytes to and from the system clipboard
 * under the matching MIME type. Registering a name turns it into an "application/x-" type and
 * hands out ids counted up from 0xC000, kept in a mutex-guarded table that every lookup shares.
 * Reads report a missing GUI application or an unknown format as nullopt or false, while
 * SetClipboardData throws in both cases.
 */
#include "platform/system/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/system/exceptions.h"

namespace {

// Ids index mimeTypes from this base: 0xC000 is entry 0, 0xC001 entry 1.
constexpr TClipboardFormat FirstRegisteredFormat = 0xC000;

struct TFormatTable {
    std::mutex lock;
    // ids and mimeTypes stay in step: each MIME type appears once in both, and its vector index
    // plus FirstRegisteredFormat is its id.
    std::map<std::string, TClipboardFormat> ids;
    std::vector<std::string> mimeTypes;
};

TFormatTable& Formats()
{
    static TFormatTable table;
    return table;
}

QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

std::string MimeTypeOf(const std::string& name)
{
    // Case and spaces are folded, so "My Format" and "my-format" both become
    // "application/x-my-format" and share one id.
    QString mime = QString::fromUtf8(name).toLower();
    mime.replace(QLatin1Char(' '), QLatin1Char('-'));
    return "application/x-" + mime.toStdString();
}

std::optional<std::string> FindMimeType(TClipboardFormat format)
{
    TFormatTable& table = Formats();
    std::lock_guard guard(table.lock);
    // Ids below the base, or past the last one registered, are unknown.
    if (format < FirstRegisteredFormat || format - FirstRegisteredFormat >= table.mimeTypes.size())
        return std::nullopt;
    return table.mimeTypes[format - FirstRegisteredFormat];
}

} // namespace

TClipboardFormat RegisterClipboardFormat(const std::string& name)
{
    std::string mime = MimeTypeOf(name);
    TFormatTable& table = Formats();
    std::lock_guard guard(table.lock);
    auto found = table.ids.find(mime);
    // Registering a name that folds to a known type returns the existing id.
    if (found != table.ids.end())
        return found->second;
    TClipboardFormat id = FirstRegisteredFormat + TClipboardFormat(table.mimeTypes.size());
    table.ids.emplace(mime, id);
    table.mimeTypes.push_back(mime);
    return id;
}

std::string ClipboardFormatMimeType(TClipboardFormat format)
{
    std::optional<std::string> mime = FindMimeType(format);
    if (!mime)
        throw Exception("Неизвестный формат буфера обмена");
    return *mime;
}

void SetClipboardData(TClipboardFormat format, const std::vector<std::uint8_t>& data)
{
    QString mime = QString::fromStdString(ClipboardFormatMimeType(format));
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr)
        throw Exception("Не удалось открыть буфер обмена");
    auto content = std::make_unique<QMimeData>();
    content->setData(mime, QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())));
    // release hands the QMimeData to the clipboard, which takes ownership; the unique_ptr guards
    // it only until here.
    clipboard->setMimeData(content.release());
}

namespace {

// The clipboard's content when it holds Format, and the format's MIME type.
const QMimeData* ContentOf(TClipboardFormat format, QString& mime)
{
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr)
        return nullptr;
    std::optional<std::string> known = FindMimeType(format);
    if (!known)
        return nullptr;
    const QMimeData* content = clipboard->mimeData();
    mime = QString::fromStdString(*known);
    // A clipboard with no data, or with data of other types only, counts as not holding this
    // format.
    return content != nullptr && content->hasFormat(mime) ? content : nullptr;
}

} // namespace

std::optional<std::vector<std::uint8_t>> GetClipboardData(TClipboardFormat format)
{
    QString mime;
    const QMimeData* content = ContentOf(format, mime);
    if (content == nullptr)
        return std::nullopt;
    QByteArray bytes = content->data(mime);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool IsClipboardFormatAvailable(TClipboardFormat format)
{
    QString mime;
    return ContentOf(format, mime) != nullptr;
}
