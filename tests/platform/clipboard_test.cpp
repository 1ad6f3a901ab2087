/*
 * Tests the clipboard-format layer. RegisterClipboardFormat turns a name into a numeric id, and
 * ClipboardFormatMimeType maps that id to an application MIME type. SetClipboardData and
 * GetClipboardData hold one byte buffer under one format at a time. An id outside the registered
 * range is refused with Exception, and a read under any other format tests false.
 */
#include "platform/system/clipboard.h"

#include <gtest/gtest.h>

#include "platform/system/exceptions.h"

#include "gui_application_environment.h"

TEST(ClipboardFormat, NameBecomesApplicationMimeType)
{
    struct TCase {
        const char* name;
        const char* mime;
    } cases[] = {
        {"KelvoSoft Shape Figures", "application/x-kelvosoft-shape-figures"},
        {"KelvoSurvey TraversePoint", "application/x-kelvosurvey-traversepoint"},
        {"KelvoSurvey SurveyPoint", "application/x-kelvosurvey-surveypoint"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ClipboardFormatMimeType(RegisterClipboardFormat(c.name)), c.mime) << c.name;
}

TEST(ClipboardFormat, SameNameInAnyCaseGivesTheSameId)
{
    TClipboardFormat figures = RegisterClipboardFormat("KelvoSoft Shape Figures");
    // Registered ids lie at 0xC000 or above, so an id just under that, such as 0xBFFF, can never
    // belong to a registered name.
    EXPECT_GE(figures, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("kelvosoft shape figures"), figures);
    EXPECT_NE(RegisterClipboardFormat("KelvoSurvey SurveyPoint"), figures);
}

TEST(ClipboardFormat, UnregisteredIdIsRefused)
{
    EXPECT_THROW(ClipboardFormatMimeType(0xBFFF), Exception);
    EXPECT_THROW(SetClipboardData(0xFFFF, {1}), Exception);
    EXPECT_FALSE(GetClipboardData(0xFFFF));
}

TEST(ClipboardData, PutBytesComeBackUnderTheirFormatOnly)
{
    TClipboardFormat first = RegisterClipboardFormat("Clipboard Test One");
    TClipboardFormat second = RegisterClipboardFormat("Clipboard Test Two");
    // Zero bytes at both ends and bytes with the high bit set check that the data travels as raw
    // bytes and is not cut at a zero as text would be.
    const std::vector<std::uint8_t> bytes{0, 1, 0xFF, 0x80, 0};
    SetClipboardData(first, bytes);
    EXPECT_EQ(GetClipboardData(first), bytes);
    EXPECT_FALSE(GetClipboardData(second));

    // Putting replaces the whole content.
    SetClipboardData(second, {7});
    EXPECT_FALSE(GetClipboardData(first));
    EXPECT_EQ(GetClipboardData(second), std::vector<std::uint8_t>{7});
}
