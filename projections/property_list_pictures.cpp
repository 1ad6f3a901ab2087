/*
 * Loads the named pictures from the ":/projections/" resources on the first call of Pictures,
 * converts them to premultiplied ARGB32, and hands out references into that one array. The names
 * sit in a fixed order: an off and an on picture for each font style, then the two check marks,
 * then the seven placements. The lookups compute their indices from that order.
 */
#include "projections/property_list_pictures.h"

#include "platform/system/exceptions.h"

#include <QString>

#include <array>

namespace {

constexpr std::array<const char*, 17> PictureNames = {
    "PL_BOLD_OFF",     "PL_BOLD_ON",   "PL_ITALIC_OFF",        "PL_ITALIC_ON", "PL_UNDERLINE_OFF",
    "PL_UNDERLINE_ON", "PL_STRIKEOUT_OFF", "PL_STRIKEOUT_ON",  "PL_CHECKMARK", "PL_CHECKMARK_NOVALUE",
    "TL_AUTO",         "TL_LEFTUP",    "TL_RIGHTUP",           "TL_CENTERUP",  "TL_LEFTDOWN",
    "TL_RIGHTDOWN",    "TL_CENTERDOWN",
};
constexpr int CheckMarkIndex = 8;
constexpr int TextPlacementIndex = 10;

const std::array<QImage, PictureNames.size()>& Pictures()
{
    static const std::array<QImage, PictureNames.size()> pictures = [] {
        std::array<QImage, PictureNames.size()> loaded;
        for (size_t i = 0; i < PictureNames.size(); ++i)
            loaded[i] = QImage(QStringLiteral(":/projections/") + QString::fromLatin1(PictureNames[i]))
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return loaded;
    }();
    return pictures;
}

} // namespace

const QImage& FontStyleTogglePicture(TFontStyleToggle Style, bool On)
{
    // Underline pressed gives 2 * 2 + 1 = 5, PL_UNDERLINE_ON.
    return Pictures()[static_cast<int>(Style) * 2 + (On ? 1 : 0)];
}

// Without a value the index is 9, PL_CHECKMARK_NOVALUE.
const QImage& CheckMarkPicture(bool HasValue) { return Pictures()[CheckMarkIndex + (HasValue ? 0 : 1)]; }

const QImage& TextPlacementPicture(int Index)
{
    if (Index < 0 || Index >= TextPlacementCount)
        RaiseListIndexError(Index);
    return Pictures()[TextPlacementIndex + Index];
}

const QImage& PropertyListPicture(const std::string& Name)
{
    // Every unknown name gets this one shared null image.
    static const QImage none;
    for (size_t i = 0; i < PictureNames.size(); ++i)
        if (Name == PictureNames[i])
            return Pictures()[i];
    return none;
}
