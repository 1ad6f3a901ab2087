/*
 * Builds the selectors' pictures in memory instead of loading them. Each one is painted into a
 * white QImage and wrapped in a TBitmap whose white is transparent. MakeSelectorPicture maps a
 * name to its builder. The other-colour builder stamps the top line and the glyph strip with a
 * small pixel font, and draws the caption between them with the default font. OtherColorPicture
 * builds one picture for the locale's language on its first call and returns the same one on every
 * later call.
 */
#include "controls/trees/selector_pictures.h"

#include "platform/drawing/fonts.h"
#include "platform/drawing/resources.h"
#include "platform/text/locale_format.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <array>
#include <map>

namespace {

// A 5 x 8 pixel font for the read-out line: seven rows of four pixels
// ('#' black), the fifth column and the eighth row left empty as spacing.
using TPixelGlyph = std::array<const char*, 7>;

const std::map<char, TPixelGlyph>& PixelFont()
{
    static const std::map<char, TPixelGlyph> font = {
        {'0', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
        {'1', {".#..", "##..", ".#..", ".#..", ".#..", ".#..", "###."}},
        {'2', {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"}},
        {'3', {"###.", "...#", "...#", ".##.", "...#", "...#", "###."}},
        {'4', {"#..#", "#..#", "#..#", "####", "...#", "...#", "...#"}},
        {'5', {"####", "#...", "###.", "...#", "...#", "#..#", ".##."}},
        {'6', {".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."}},
        {'7', {"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."}},
        {'8', {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."}},
        {'9', {".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."}},
        {'A', {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
        {'B', {"###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."}},
        {'C', {".##.", "#..#", "#...", "#...", "#...", "#..#", ".##."}},
        {'D', {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."}},
        {'E', {"####", "#...", "#...", "###.", "#...", "#...", "####"}},
        {'F', {"####", "#...", "#...", "###.", "#...", "#...", "#..."}},
        {'-', {"....", "....", "....", "####", "....", "....", "...."}},
        {'R', {"###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"}},
        {'G', {".##.", "#..#", "#...", "#.##", "#..#", "#..#", ".###"}},
        {'=', {"....", "....", "####", "....", "####", "....", "...."}},
        {'(', {"..#.", ".#..", "#...", "#...", "#...", ".#..", "..#."}},
        {')', {".#..", "..#.", "...#", "...#", "...#", "..#.", ".#.."}},
        {'h', {"#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#"}},
        {',', {"....", "....", "....", "....", ".#..", ".#..", "#..."}},
    };
    return font;
}

void DrawGlyph(QImage& image, int x, int y, char c)
{
    // at() throws std::out_of_range for a character with no glyph; every character drawn in this
    // file has one.
    const TPixelGlyph& rows = PixelFont().at(c);
    // Only '#' pixels are set, so the rest of the cell stays white and therefore transparent.
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 4; ++col)
            if (rows[row][col] == '#')
                image.setPixel(x + col, y + row, qRgb(0, 0, 0));
}

std::unique_ptr<TBitmap> FromImage(const QImage& image)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    bitmap->SetTransparentColor(0xFFFFFF);
    bitmap->Transparent = true;
    return bitmap;
}

std::unique_ptr<TBitmap> MakeComboArrow()
{
    // Row r is black from x = r to x = 6 - r, so the rows are 7, 5, 3 and 1 pixels wide: a
    // downward arrow centred in the 7-pixel width.
    QImage image(7, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int row = 0; row < 4; ++row)
        for (int x = row; x < 7 - row; ++x)
            image.setPixel(x, row, qRgb(0, 0, 0));
    return FromImage(image);
}

std::unique_ptr<TBitmap> MakeOtherColor(const QString& caption)
{
    QImage image(OtherColorPictureWidth, OtherColorPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // "RGB=(00h,00h,00h)": the digit pairs stand where the read-out writes
    // them, at 28 + 6i + 7 * (i div 2).
    const std::pair<int, char> line[] = {{0, 'R'},  {5, 'G'},  {10, 'B'}, {15, '='}, {21, '('}, {28, '0'},
                                         {34, '0'}, {39, 'h'}, {44, ','}, {47, '0'}, {53, '0'}, {58, 'h'},
                                         {63, ','}, {66, '0'}, {72, '0'}, {77, 'h'}, {81, ')'}};
    // Checked against the formula above: digit i = 2 lands at 28 + 12 + 7 = 47 and digit i = 5 at
    // 28 + 30 + 14 = 72, as in the table. All glyphs sit on row 2.
    for (const auto& [x, c] : line)
        DrawGlyph(image, x, 2, c);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // strip is stamped and the image is copied into the bitmap.
        QPainter painter(&image);
        QFont font(QString::fromStdString(DefaultFontName()));
        font.setPixelSize(9);
        // Without antialiasing the caption's pixels stay pure black or white. Greyish edge pixels
        // would not match the white transparent colour.
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The text box spans x 1 to 85 and rows 11 to 21, ending just above the glyph strip at row
        // 22.
        painter.drawText(QRect(1, 11, OtherColorPictureWidth - 2, 11), Qt::AlignLeft | Qt::AlignVCenter, caption);
    }
    const char strip[] = "0123456789ABCDEF-";
    // Glyph g goes at x = 5g, so the dash (g = 16) starts at x 80 and ends at 83, inside the
    // 87-pixel width. Rows 22 to 28 are stamped and row 29 stays empty.
    for (int g = 0; g < 17; ++g)
        DrawGlyph(image, g * GlyphWidth, GlyphStripTop, strip[g]);
    return FromImage(image);
}

} // namespace

std::unique_ptr<TBitmap> MakeSelectorPicture(const std::string& name)
{
    if (name == "CS_COMBO")
        return MakeComboArrow();
    if (name == "CS_OTHERCOLOR_RU")
        return MakeOtherColor(QString::fromUtf8("Выбрать другой…"));
    if (name == "CS_OTHERCOLOR_EN")
        return MakeOtherColor(QStringLiteral("Select another…"));
    throw EResNotFound("Resource " + name + " not found");
}

const TBitmap& OtherColorPicture()
{
    // The language is read only once, at the first call, so the kept picture does not follow later
    // locale changes.
    static const std::unique_ptr<TBitmap> picture =
        MakeSelectorPicture(AbbreviatedLanguageName() == "RUS" ? "CS_OTHERCOLOR_RU" : "CS_OTHERCOLOR_EN");
    return *picture;
}
