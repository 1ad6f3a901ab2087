/*
 * Maps the face names the program asks for onto installed families and builds pixel-sized QFonts.
 * The font database is consulted only when a QGuiApplication exists; otherwise generic family
 * names are returned. Lookups are cached in two function-local maps, one in IsFontInstalled and
 * one in FontFamilyFor, for the rest of the process.
 */
#include "platform/drawing/fonts.h"

#include "platform/drawing/canvas_tools.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>
#include <map>

namespace {

// The cast yields null when there is no application or only a QCoreApplication, so no font
// database is available.
bool HaveFontDatabase() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

QString FixedPitchFamily()
{
    return HaveFontDatabase() ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family()
                              : QStringLiteral("monospace");
}

QString SansSerifFamily()
{
    if (!HaveFontDatabase())
        return QStringLiteral("sans-serif");
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    // QFontInfo reports the family actually matched for the style hint, not the requested name.
    return QFontInfo(font).family();
}

// The checks run in order. "MS Sans Serif" is renamed first. The two fixed-pitch names map to the
// fixed face whether or not they are installed. Only then is installation checked.
QString ResolveFamily(const std::string& Name)
{
    std::string face = Name;
    if (QString::fromStdString(face).compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        face = "Microsoft Sans Serif";
    const QString q = QString::fromStdString(face);
    if (q.compare(QStringLiteral("Lucida Console"), Qt::CaseInsensitive) == 0 ||
        q.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0)
        return FixedPitchFamily();
    if (IsFontInstalled(face))
        return q;
    return SansSerifFamily();
}

}  // namespace

std::string DefaultFontName() { return IsFontInstalled("Microsoft Sans Serif") ? "Microsoft Sans Serif" : "Tahoma"; }

bool IsFontInstalled(const std::string& Name)
{
    // Returns before touching the cache, so a later call with a GUI application still looks the
    // name up.
    if (!HaveFontDatabase())
        return false;
    // Listing the families is slow; each name is looked up once.
    static std::map<std::string, bool> known;
    if (const auto it = known.find(Name); it != known.end())
        return it->second;
    const QString name = QString::fromStdString(Name);
    bool installed = false;
    for (const QString& family : QFontDatabase::families())
        installed = installed || family.compare(name, Qt::CaseInsensitive) == 0;
    known.emplace(Name, installed);
    return installed;
}

bool IsFontFaceKnown(const std::string& Name)
{
    // These three count as known even if not installed, because ResolveFamily maps them anyway.
    for (const char* mapped : {"MS Sans Serif", "Lucida Console", "Courier New"})
        if (QString::fromStdString(Name).compare(QLatin1String(mapped), Qt::CaseInsensitive) == 0)
            return true;
    return IsFontInstalled(Name);
}

QString FontFamilyFor(const std::string& Name)
{
    // Looking faces up in the font database is slow; each name is resolved once.
    static std::map<std::string, QString> cache;
    auto it = cache.find(Name);
    if (it == cache.end())
        it = cache.emplace(Name, ResolveFamily(Name)).first;
    return it->second;
}

QFont ToQFont(const TFont& Font)
{
    QFont font(FontFamilyFor(Font.Name));
    // Whole-pixel glyph advances, as the other system's screen fonts had.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setBold(Font.Style & fsBold);
    font.setItalic(Font.Style & fsItalic);
    font.setUnderline(Font.Style & fsUnderline);
    font.setStrikeOut(Font.Style & fsStrikeOut);
    // A negative Height is the em size in pixels. Zero gives 11 pixels.
    int em = Font.Height < 0 ? -Font.Height : 11;
    if (Font.Height > 0) {
        // A cell height: the character height is the part of the cell that
        // the face's ascent and descent leave at a reference size.
        font.setPixelSize(100);
        const QFontMetricsF metrics(font);
        // Example: if ascent plus descent measures 120 at 100 pixels, a cell Height of 24 gives an
        // em of round(2400 / 120) = 20.
        em = int(std::lround(Font.Height * 100.0 / (metrics.ascent() + metrics.descent())));
    }
    font.setPixelSize(std::max(em, 1));
    return font;
}
