/*
 * Checks the geometry defaults (adjust-point colours and style, ellipse vertex count) and that the
 * shape-figures clipboard format id is stable and tied to its registered name and MIME type.
 */
#include "foundation/geometry/geometry_settings.h"

#include <gtest/gtest.h>

TEST(GeometrySettings, Defaults)
{
    // Grey, white, red, white, white as 0x00BBGGRR.
    const TColor expected[5] = {0x808080, 0xFFFFFF, 0x0000FF, 0xFFFFFF, 0xFFFFFF};
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(AdjustPointColors[kind], expected[kind]) << kind;
    EXPECT_EQ(AdjustPointStyle, 0);
    EXPECT_EQ(EllipseVertexCount, 90);
}

TEST(GeometrySettings, ShapeFiguresClipboardFormat)
{
    const TClipboardFormat format = ShapeFiguresClipboardFormat();
    // A second call returns the same id, and registering the name again yields it too.
    EXPECT_EQ(ShapeFiguresClipboardFormat(), format);
    EXPECT_EQ(RegisterClipboardFormat("KelvoSoft Shape Figures"), format);
    EXPECT_EQ(ClipboardFormatMimeType(format), "application/x-kelvosoft-shape-figures");
}
