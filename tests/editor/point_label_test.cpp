// The label of a point on the plan, flag by flag.

#include "editor/plan_profile/point_label.h"
#include "platform/text/locale_format.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class PointLabel : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparatorOverride("."); }
    void TearDown() override { SetDecimalSeparatorOverride(std::nullopt); }

    TGeodesyBook Book;
    TFieldTraverse* Traverse = Book.AddFieldTraverse();
    TSurveyPoint* Point = Traverse->AddSurvey()->AddSurveyPoint();
};

struct LabelCase {
    const char* Number;
    double X, Y, H;
    uint8_t Flags;
    int Precision;
    const char* Expected;
};

TEST_F(PointLabel, JoinsTheAskedPartsAndDropsUndefinedOnes)
{
    const double nan = NAN;
    const LabelCase cases[] = {
        {"7", 1.5, 2, 12.3456, 4, 2, "12.35"},
        {"7", 1.5, 2, 12.3456, 5, 2, "7; H = 12.35"},
        {"7", 1.5, 2, 12.3456, 3, 2, "7; X = 1.50; Y = 2.00"},
        {"7", 1.5, 2, 12.3456, 7, 2, "7; X = 1.50; Y = 2.00; H = 12.35"},
        {"", 5, 6, nan, 2, 0, "X =    5; Y =    6"},
        {"", 5, 6, 1, 3, 1, "X =  5.0; Y =  6.0"},
        {"7", nan, 2, 12.3456, 3, 2, "7"},
        {"7", 1.5, nan, nan, 7, 2, "7"},
        {"7", 1.5, 2, nan, 4, 2, ""},
        {"", nan, nan, 3, 5, 3, "3.000"},
        {"12", 1, 2, 3, 0, 2, ""},
    };
    for (const LabelCase& c : cases) {
        Point->Number = c.Number;
        Point->Position = {c.X, c.Y};
        Point->Height = c.H;
        EXPECT_EQ(FormatPointLabel(*Point, c.Flags, c.Precision), c.Expected)
            << "number '" << c.Number << "', flags " << int(c.Flags);
    }
}

TEST_F(PointLabel, NamesUnnamedBeginAndEndPointsBySide)
{
    struct RoleCase {
        TCustomGeoPoint* Point;
        const char* Expected;
    };
    const RoleCase cases[] = {
        {Traverse->BeginPoint.get(), "I"},
        {Traverse->EndPoint.get(), "II"},
        {Traverse->AimingBeginPoint.get(), ""},
        {Traverse->AimingEndPoint.get(), ""},
        {Traverse->Stations[0].get(), ""},
        {Point, ""},
    };
    for (const RoleCase& c : cases)
        EXPECT_EQ(FormatPointLabel(*c.Point, LabelNumber, 2), c.Expected);
    Traverse->BeginPoint->SetNumber("Пп 5");
    EXPECT_EQ(FormatPointLabel(*Traverse->BeginPoint, LabelNumber, 2), "Пп 5");
}

TEST_F(PointLabel, UsesTheUsersDecimalSeparator)
{
    SetDecimalSeparatorOverride(",");
    Point->Position = {1.25, 2};
    EXPECT_EQ(FormatPointLabel(*Point, LabelCoordinates, 2), "X = 1,25; Y = 2,00");
}

} // namespace
