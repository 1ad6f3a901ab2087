/*
 * Checks the program's cursor table. Named cursor identifiers must keep fixed numbers, and
 * start-up registration must give each installed cursor in 100..299 its own non-empty 32x32
 * picture. Registering a resource that does not exist must throw and install nothing. The table is
 * process-wide, so registering a cursor changes what IsCursorImageSet and CursorImage report for
 * that identifier from then on.
 */
#include "foundation/cursors/cursors.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <map>

#include "platform/system/cursor_table.h"
#include "platform/system/exceptions.h"

namespace {

// Pins a sample of identifiers to their numbers, so renumbering the enum fails here; crNone and
// crSizeAll are negative values outside the 100..299 range that the next test scans.
TEST(Cursors, IdentifiersKeepTheirValues)
{
    const struct {
        TCursor Id;
        int Value;
    } cases[] = {
        {CursorPan, 100},          {CursorZoomIn, 102},         {CursorHotLink, 106},
        {CursorSelectNextLayer, 131}, {CursorVideoRow, 140},    {CursorMeasureAngle, 149},
        {CursorAddPointXyz, 152},  {CursorNoneCustom, 163},     {CursorText, 167},
        {CursorFillRectangle, 181}, {CursorRotateLeftTop, 190}, {CursorFingerTips, 202},
        {CursorClipArea, 208},     {CursorClipPolygonXor, 227}, {CursorShearTopRight, 233},
        {CursorAimDelete, 246},    {CursorCrossing, 250},       {CursorNumber1, 291},
        {CursorNumber9, 299},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Id, c.Value);
    EXPECT_EQ(crNone, -1);
    EXPECT_EQ(crSizeAll, -22);
}

TEST(Cursors, StartUpInstallsEveryCursorWithItsOwnPicture)
{
    RegisterProgramCursors();
    int installed = 0;
    std::map<QByteArray, int> pictures;  // picture -> first cursor with it
    // Scans the whole program range and skips identifiers with no picture; the count and the list
    // of gaps after the loop check which numbers are left empty.
    for (int id = 100; id <= 299; ++id) {
        if (!IsCursorImageSet(TCursor(id)))
            continue;
        ++installed;
        const QImage image = CursorImage(TCursor(id));
        EXPECT_EQ(image.size(), QSize(32, 32)) << id;
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                opaque += qAlpha(image.pixel(x, y)) > 0;
        // Only CursorNoneCustom may be fully transparent; every other picture needs at least one
        // pixel with non-zero alpha.
        EXPECT_EQ(opaque > 0, id != CursorNoneCustom) << id;
        // Pictures are compared by their raw pixel bytes, so two cursors sharing a picture make
        // emplace report no insertion, and the message names the earlier identifier.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
        const auto [first, added] = pictures.emplace(bytes, id);
        EXPECT_TRUE(added) << id << " looks like " << first->second;
    }
    // 149 of the 200 numbers in 100..299 carry a picture; the listed numbers are sampled gaps that
    // must stay empty.
    EXPECT_EQ(installed, 149);
    for (int id : {138, 139, 168, 169, 206, 207, 228, 229, 247, 249, 251, 290})
        EXPECT_FALSE(IsCursorImageSet(TCursor(id))) << id;
}

TEST(Cursors, AMissingPictureIsReported)
{
    try {
        // The resource name gets a CURSOR_ prefix, as the expected message shows; the lookup must
        // throw before the call returns and reaches FAIL.
        RegisterCursor(400, "NO_SUCH");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Курсор \"CURSOR_NO_SUCH\" в ресурсе отсутствует.");
    }
    // The failed registration leaves 400 without a picture; registering an existing resource under
    // 400 afterwards yields an image equal to CursorZoomIn's.
    EXPECT_FALSE(IsCursorImageSet(400));
    RegisterCursor(CursorZoomIn, "ZOOM_IN");
    RegisterCursor(400, "ZOOM_IN");
    EXPECT_EQ(CursorImage(400), CursorImage(CursorZoomIn));
}

} // namespace
