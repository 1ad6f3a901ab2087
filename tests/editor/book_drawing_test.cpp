// The book drawn on a 200 x 200 image at one pixel per unit (device point =
// model point), checked pixel by pixel.

#include "editor/plan_profile/book_drawing.h"
#include "editor/plan_profile/point_label.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/canvas.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"

#include "gui_application_environment.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <string>

namespace {

constexpr TColor Blue = 0xFF0000;
constexpr TColor Purple = 0x800080;
constexpr TColor Olive = 0x008080;
constexpr TColor Maroon = 0x000080;
constexpr TColor Green = 0x00FF00;

void Place(TTraversePoint* P, double X, double Y, const char* Number = "")
{
    P->Position = {X, Y};
    P->SetNumber(Number);
}

// Four traverses in their own corners of the image:
//  A (current, opened, blue): begin (10, 40) aimed at (10, 10), stations
//    "1" (40, 40) and "2" (70, 40), the last element at (100, 70), end
//    (130, 40) aimed at (160, 40), a survey from the aiming begin point with a picket;
//  B (hanging, purple): begin (20, 100), station "1" (50, 100), the last
//    element at (90, 100);
//  C (olive): begin (20, 150), station "1" (50, 150), last element (80, 150),
//    end (120, 150), its links taken off so only its type decides;
//  D (maroon): begin (150, 120) aimed by the direction angle 90 degrees.
struct DrawingScene {
    TGeodesyBook Book;
    TFieldTraverse* A = Book.AddFieldTraverse();
    TFieldTraverse* B = Book.AddFieldTraverse();
    TFieldTraverse* C = Book.AddFieldTraverse();
    TFieldTraverse* D = Book.AddFieldTraverse();
    TBitmap Image;
    TBookDrawing Drawing;

    explicit DrawingScene(FieldTraverseConstants TypeOfC)
    {
        A->Color = Blue;
        A->AddStation();
        A->AddStation();
        Place(A->AimingBeginPoint.get(), 10, 10);
        Place(A->BeginPoint.get(), 10, 40, "Пп1");
        Place(A->GetStation(0), 40, 40, "1");
        Place(A->GetStation(1), 70, 40, "2");
        Place(A->GetStation(2), 100, 70);
        Place(A->EndPoint.get(), 130, 40, "Пп2");
        Place(A->AimingEndPoint.get(), 160, 40);
        TSurvey* survey = A->AddSurvey();
        survey->SetFromStation(A->AimingBeginPoint.get());
        survey->AddSurveyPoint()->Position = {40, 80};
        survey->GetSurveyPoint(0)->SetNumber("п1");

        B->Color = Purple;
        B->SetFieldTraverseType(FieldTraverseHanging);
        B->AddStation();
        Place(B->BeginPoint.get(), 20, 100);
        Place(B->GetStation(0), 50, 100, "1");
        Place(B->GetStation(1), 90, 100);

        C->Color = Olive;
        C->SetFieldTraverseType(TypeOfC);
        C->EndPoint->SetLinkedPoint(nullptr);
        C->AimingEndPoint->SetLinkedPoint(nullptr);
        C->AddStation();
        Place(C->BeginPoint.get(), 20, 150);
        Place(C->GetStation(0), 50, 150, "1");
        Place(C->GetStation(1), 80, 150);
        Place(C->EndPoint.get(), 120, 150);

        D->Color = Maroon;
        D->IsAimingDirAngle = true;
        Place(D->BeginPoint.get(), 150, 120);
        D->AimingBeginPoint->DirAngle = M_PI / 2;

        Image.SetSize(200, 200);
        Image.Canvas().Brush.Color = clWhite;
        Image.Canvas().FillRect({0, 0, 200, 200});
        Drawing.Book = &Book;
        Drawing.CurrentTraverse = A;
        Drawing.Label = [](TCustomGeoPoint& P) { return FormatPointLabel(P, LabelNumber, 2); };
        Drawing.ToDevice = [](const TModelPoint& P, TPoint& Device) {
            Device = {int(std::lround(P.X)), int(std::lround(P.Y))};
            return true;
        };
    }

    void Draw(const char* Png)
    {
        DrawBook(Image.Canvas(), Drawing);
        // Four times the size, for the eye.
        Image.Image().scaled(800, 800, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(PicturePath(Png));
    }
    TColor At(int X, int Y) { return Image.Canvas().GetPixels(X, Y); }
    bool Blank(int Left, int Top, int Right, int Bottom)
    {
        for (int y = Top; y < Bottom; ++y)
            for (int x = Left; x < Right; ++x)
                if (At(x, y) != clWhite)
                    return false;
        return true;
    }
    bool Holds(TColor Color)
    {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (At(x, y) == Color)
                    return true;
        return false;
    }
};

TEST(BookDrawing, StationsHaveAWhiteCentreAndARingAndTheLastElementNone)
{
    DrawingScene s(FieldTraverseOpened);
    s.Draw("book_drawing_stations.png");
    // Station "2" at (70, 40): the ring from (67, 37) to (73, 43), white inside.
    EXPECT_EQ(s.At(70, 37), Blue);
    EXPECT_EQ(s.At(70, 43), Blue);
    EXPECT_EQ(s.At(73, 40), Blue);
    EXPECT_EQ(s.At(70, 39), clWhite);  // inside the adjusted course's hollow circle
    EXPECT_EQ(s.At(69, 41), clWhite);
    EXPECT_TRUE(s.Blank(71, 44, 74, 46));
    // The last element at (100, 70) is reached by its leg but has no symbol.
    EXPECT_EQ(s.At(85, 55), Green);  // the adjusted course over the leg
    EXPECT_EQ(s.At(100, 67), clWhite);
    EXPECT_EQ(s.At(97, 70), clWhite);
    EXPECT_TRUE(s.Blank(101, 60, 120, 66));
    // The end point's circle with its cross, and its aiming square at
    // (160, 40) reached by the dash-dot-dot line.
    EXPECT_EQ(s.At(130, 37), Blue);
    EXPECT_EQ(s.At(132, 42), Blue);
    EXPECT_EQ(s.At(158, 38), Blue);
    EXPECT_EQ(s.At(162, 42), Blue);
    EXPECT_EQ(s.At(160, 40), clWhite);
    // The end point's label lies over that line and lets it show.
    int dashes = 0;
    for (int x = 136; x < 156; ++x)
        dashes += s.At(x, 40) == Blue;
    EXPECT_GT(dashes, 5);
    // The standing point of the current row: none chosen, so station "1"
    // keeps its white centre.
    EXPECT_EQ(s.At(40, 39), clWhite);
}

TEST(BookDrawing, TheCurrentRowsStandingPointIsFilledInTheTraverseColour)
{
    DrawingScene s(FieldTraverseOpened);
    s.Drawing.ActiveStation = s.A->GetStation(1);
    s.Draw("book_drawing_active.png");
    for (int x = 37; x <= 44; ++x)
        EXPECT_EQ(s.At(x, 39), Blue) << x;
    EXPECT_EQ(s.At(35, 39), clWhite);
    EXPECT_EQ(s.At(45, 39), clWhite);
}

TEST(BookDrawing, AHangingTraverseDrawsNoLegToItsLastElement)
{
    DrawingScene s(FieldTraverseOpened);
    s.Draw("book_drawing_hanging.png");
    EXPECT_EQ(s.At(35, 100), Purple);  // the leg from the begin point to "1"
    EXPECT_EQ(s.At(50, 97), Purple);
    EXPECT_TRUE(s.Blank(62, 99, 89, 101));  // right of the label "1", where the leg would run
}

TEST(BookDrawing, ALockedTraverseDrawsNoEndSide)
{
    for (FieldTraverseConstants type : {FieldTraverseOpened, FieldTraverseLocked}) {
        DrawingScene s(type);
        s.Draw(type == FieldTraverseLocked ? "book_drawing_locked.png" : "book_drawing_opened.png");
        const bool drawn = type != FieldTraverseLocked;
        EXPECT_EQ(s.At(120, 147) == Olive, drawn) << type;
        EXPECT_EQ(s.At(117, 150) == Olive, drawn) << type;
    }
}

// A hidden current traverse draws nothing, also not the mark of the
// stations grid's current row nor its adjusted course.
TEST(BookDrawing, TheAdjustedCourseOfTheCurrentTraverseOnlyWhileItIsVisible)
{
    DrawingScene visible(FieldTraverseOpened);
    visible.Draw("book_drawing_course.png");
    EXPECT_EQ(visible.At(25, 40), Green);
    EXPECT_EQ(visible.At(55, 40), Green);
    EXPECT_EQ(visible.At(70, 38), Green);  // the hollow circle at station "2"
    EXPECT_EQ(visible.At(85, 55), Green);

    DrawingScene hidden(FieldTraverseOpened);
    hidden.A->Visible = false;
    hidden.Drawing.ActiveStation = hidden.A->GetStation(1);
    hidden.Draw("book_drawing_hidden.png");
    EXPECT_FALSE(hidden.Holds(Green));
    EXPECT_FALSE(hidden.Holds(Blue));
    EXPECT_TRUE(hidden.Holds(Purple));
}

TEST(BookDrawing, ADirectionAimingDrawsAFortyPixelStubWithoutSquareOrLabel)
{
    DrawingScene s(FieldTraverseOpened);
    s.Draw("book_drawing_direction.png");
    int shown = 0;
    for (int y = 124; y < 160; ++y)
        shown += s.At(150, y) == Maroon;
    EXPECT_GT(shown, 10);  // dash-dot-dot: dashes and dots with gaps
    EXPECT_LT(shown, 36);
    EXPECT_TRUE(s.Blank(140, 160, 200, 200));
    EXPECT_TRUE(s.Blank(146, 124, 150, 160));
}

} // namespace
