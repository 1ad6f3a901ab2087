/*
 * Checks how cursor identifiers map to QCursor values: standard identifiers give fixed Qt shapes,
 * while another number gives the arrow until SetCursorImage installs an image for it, after which
 * it gives a bitmap cursor with the given hot spot.
 */
#include "platform/system/cursor_table.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include "gui_application_environment.h"

namespace {

TEST(CursorTable, StandardIdentifiersGiveTheSystemShapes)
{
    // Several identifiers share a shape: crDefault and crArrow both give the arrow, crNoDrop and
    // crNo the forbidden sign, crSizeAll and crSize the four-way size cursor.
    const struct {
        TCursor Id;
        Qt::CursorShape Shape;
    } cases[] = {
        {crDefault, Qt::ArrowCursor},      {crNone, Qt::BlankCursor},          {crArrow, Qt::ArrowCursor},
        {crCross, Qt::CrossCursor},        {crIBeam, Qt::IBeamCursor},         {crSizeNESW, Qt::SizeBDiagCursor},
        {crSizeNS, Qt::SizeVerCursor},     {crSizeNWSE, Qt::SizeFDiagCursor},  {crSizeWE, Qt::SizeHorCursor},
        {crUpArrow, Qt::UpArrowCursor},    {crHourGlass, Qt::WaitCursor},      {crNoDrop, Qt::ForbiddenCursor},
        {crHSplit, Qt::SplitHCursor},      {crVSplit, Qt::SplitVCursor},       {crNo, Qt::ForbiddenCursor},
        {crAppStart, Qt::BusyCursor},      {crHelp, Qt::WhatsThisCursor},      {crHandPoint, Qt::PointingHandCursor},
        {crSizeAll, Qt::SizeAllCursor},    {crSize, Qt::SizeAllCursor},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CursorById(c.Id).shape(), c.Shape) << c.Id;
}

TEST(CursorTable, InstalledImagesAndUnknownIdentifiers)
{
    // 1234 has no installed image and is not a standard identifier, so it falls back to the arrow
    // with a null image.
    EXPECT_FALSE(IsCursorImageSet(1234));
    EXPECT_EQ(CursorById(1234).shape(), Qt::ArrowCursor);
    EXPECT_TRUE(CursorImage(1234).isNull());

    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    SetCursorImage(1234, image, QPoint(3, 5));
    EXPECT_TRUE(IsCursorImageSet(1234));
    EXPECT_EQ(CursorImage(1234), image);
    const QCursor cursor = CursorById(1234);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(3, 5));
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));

    image.fill(Qt::blue);
    SetCursorImage(1234, image, QPoint(0, 0));  // replaces the earlier one
    // The hot spot and the pixels both come from the newer call.
    EXPECT_EQ(CursorById(1234).hotSpot(), QPoint(0, 0));
    EXPECT_EQ(CursorImage(1234).pixel(1, 1), QColor(Qt::blue).rgb());
}

} // namespace
