// The drawn points and the snapping tree built from them: which points the
// tree holds and which one a search picks.

#include "editor/plan_profile/drawn_points.h"
#include "editor/plan_profile/geo_point_tree.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/known_add_point.h"
#include "survey/survey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Two traverses of three elements, each with a survey of two points and a
// known additional point; every point has its own position.
struct DrawnBook {
    // Book is declared before First and Second so that it is built before their initialisers call
    // Book.AddFieldTraverse(); moving it below them would add traverses to an unconstructed book.
    TGeodesyBook Book;
    TFieldTraverse* First = Book.AddFieldTraverse();
    TFieldTraverse* Second = Book.AddFieldTraverse();

    DrawnBook()
    {
        // One counter runs across both traverses, so every point of the book gets a distinct
        // position: the first visited is at (0, 0), the next at (10, 20), and so on.
        double x = 0;
        for (TFieldTraverse* t : {First, Second}) {
            // With the two added stations a traverse has three, as the tests' count of 7 traverse
            // points (four special points plus three stations) shows.
            t->AddStation();
            t->AddStation();
            TSurvey* survey = t->AddSurvey();
            survey->AddSurveyPoint();
            survey->AddSurveyPoint();
            t->AdditionalPoints.push_back(std::make_unique<TKnownAddPoint>(t, &Book));
            t->ForEachPoint([&](TCustomGeoPoint* p) {
                p->Position = {x, 2 * x};
                x += 10;
            });
        }
    }
    // Gives the traverse points in the order the drawn-points walk is expected to yield them, the
    // four special points and then the stations; without AllStations the last station is left out,
    // so a three-station traverse gives stations 0 and 1.
    static std::vector<TCustomGeoPoint*> PointsOf(TFieldTraverse* T, bool AllStations)
    {
        std::vector<TCustomGeoPoint*> list{T->AimingBeginPoint.get(), T->BeginPoint.get(), T->EndPoint.get(),
                                           T->AimingEndPoint.get()};
        for (int i = 0; i < T->GetStationCount() - (AllStations ? 0 : 1); ++i)
            list.push_back(T->GetStation(i));
        return list;
    }
    // Collects the points in visiting order, so comparisons check the order as well as which
    // points are drawn.
    std::vector<TCustomGeoPoint*> Drawn(const TDrawnPointsView& View, bool AllStations) const
    {
        std::vector<TCustomGeoPoint*> list;
        ForEachDrawnPoint(Book, View, [&](TCustomGeoPoint* p) { list.push_back(p); }, AllStations);
        return list;
    }
};

// Takes A by value and appends B, so expected lists can be written as sums while keeping their
// order.
std::vector<TCustomGeoPoint*> operator+(std::vector<TCustomGeoPoint*> A, const std::vector<TCustomGeoPoint*>& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

// Needs the traverse's first survey with two points and one additional point, as DrawnBook builds
// them.
std::vector<TCustomGeoPoint*> SurveyAndAdditional(TFieldTraverse* T)
{
    return {T->Surveys[0]->SurveyPoints[0].get(), T->Surveys[0]->SurveyPoints[1].get(),
            T->AdditionalPoints[0].get()};
}

TEST(DrawnPoints, FollowTheSwitchesTheVisibilityAndTheActiveTraverse)
{
    DrawnBook b;
    // The default switches draw everything, as the first two expectations show; each later block
    // turns one switch or visibility off, checks, then restores it so the next block starts from
    // the full set.
    TDrawnPointsView view{.Switches = {}, .ActiveTraverse = b.Second, .ActiveSurvey = b.Second->Surveys[0].get()};
    EXPECT_EQ(b.Drawn(view, true), DrawnBook::PointsOf(b.First, true) + SurveyAndAdditional(b.First) +
                                       DrawnBook::PointsOf(b.Second, true) + SurveyAndAdditional(b.Second));
    EXPECT_EQ(b.Drawn(view, false), DrawnBook::PointsOf(b.First, false) + SurveyAndAdditional(b.First) +
                                        DrawnBook::PointsOf(b.Second, false) + SurveyAndAdditional(b.Second));

    // A hidden traverse loses all its points, its survey and additional points included.
    b.First->Visible = false;
    EXPECT_EQ(b.Drawn(view, true), DrawnBook::PointsOf(b.Second, true) + SurveyAndAdditional(b.Second));
    b.First->Visible = true;

    // With AllSurveyPoints off only the active survey's points stay; the first traverse keeps just
    // its additional point.
    view.Switches.AllSurveyPoints = false;
    EXPECT_EQ(b.Drawn(view, true), DrawnBook::PointsOf(b.First, true) + std::vector<TCustomGeoPoint*>{
                                       b.First->AdditionalPoints[0].get()} + DrawnBook::PointsOf(b.Second, true) +
                                       SurveyAndAdditional(b.Second));
    view.Switches.AllSurveyPoints = true;
    // Hiding the active survey leaves 2 × 7 traverse points, the first traverse's three survey and
    // additional points and the second's additional point, 18 in all.
    b.Second->Surveys[0]->Visible = false;
    EXPECT_EQ(b.Drawn(view, true).size(), 2 * 7 + 3 + 1u);
    b.Second->Surveys[0]->Visible = true;

    // SurveyPoints off removes the additional points along with the survey points.
    view.Switches.SurveyPoints = false;
    EXPECT_EQ(b.Drawn(view, true), DrawnBook::PointsOf(b.First, true) + DrawnBook::PointsOf(b.Second, true));
    view.Switches.SurveyPoints = true;

    view.Switches.AllTraverses = false;
    EXPECT_EQ(b.Drawn(view, true), DrawnBook::PointsOf(b.Second, true) + SurveyAndAdditional(b.Second));

    // AllTraverses is still off here, so with Traverses off nothing at all is drawn.
    view.Switches.Traverses = false;
    EXPECT_TRUE(b.Drawn(view, true).empty());
}

TEST(DrawnPoints, ATraverseOfOneElementShowsNoStationWithoutAllStations)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    std::vector<TCustomGeoPoint*> list;
    // A fresh traverse has a single station, which is dropped without AllStations, leaving only
    // the four special points.
    ForEachDrawnPoint(book, {}, [&](TCustomGeoPoint* p) { list.push_back(p); }, false);
    EXPECT_EQ(list, DrawnBook::PointsOf(t, false));
    EXPECT_EQ(list.size(), 4u);
}

// A tree over a handful of points at given places around the origin.
struct SnapScene {
    TGeodesyBook Book;
    TFieldTraverse* T = Book.AddFieldTraverse();
    TSurvey* S = T->AddSurvey();
    TGeoPointTree Tree;

    // Each helper sets the position before adding the point, because the tree takes positions when
    // a point is added.
    TCustomGeoPoint* Station(double X, double Y)
    {
        TTraversePoint* p = T->AddStation();
        p->Position = {X, Y};
        Tree.AddPoint(p);
        return p;
    }
    TCustomGeoPoint* Picket(double X, double Y)
    {
        TSurveyPoint* p = S->AddSurveyPoint();
        p->Position = {X, Y};
        Tree.AddPoint(p);
        return p;
    }
};

// Snap radius shared by all the tree tests.
constexpr double R = 2.0;

TEST(GeoPointTree, SearchesTheSquareAroundTheQuery)
{
    SnapScene s;
    // Both pickets lie outside the square of half-side R around the origin, so the first search
    // finds nothing.
    s.Picket(1.1 * R, 0);
    s.Picket(0, -1.01 * R);
    EXPECT_EQ(s.Tree.FindNearest({0, 0}, R), nullptr);
    // At 0.95 R on both axes the distance is about 1.34 R, yet the point is found: the search
    // covers the square, not the circle.
    TCustomGeoPoint* corner = s.Picket(0.95 * R, 0.95 * R);  // in the square, beyond R
    EXPECT_EQ(s.Tree.FindNearest({0, 0}, R), corner);
    EXPECT_EQ(s.Tree.FindNearest({100, 100}, R), nullptr);
}

TEST(GeoPointTree, ATraversePointWithinTheRadiusWinsOverNearerSurveyPoints)
{
    // Both insertion orders are tried, so the station's precedence cannot come from the order of
    // adding.
    for (bool stationFirst : {true, false}) {
        SnapScene s;
        TCustomGeoPoint* station = nullptr;
        TCustomGeoPoint* picket = nullptr;
        if (stationFirst) {
            station = s.Station(0.9 * R, 0);
            picket = s.Picket(0, 0.1 * R);
        } else {
            picket = s.Picket(0, 0.1 * R);
            station = s.Station(0.9 * R, 0);
        }
        EXPECT_EQ(s.Tree.FindNearest({0, 0}, R), station);
        // Beyond the radius (though in the square) the station has no
        // precedence: the picket at 0.85 R is nearer than it at 1.34 R.
        EXPECT_EQ(s.Tree.FindNearest({-0.05 * R, 0.95 * R}, R), picket) << stationFirst;
    }
    // Of two stations within R the nearer one, at 0.3 R, wins, although the picket at about 0.14 R
    // is nearer still.
    SnapScene s;
    TCustomGeoPoint* near = s.Station(0.3 * R, 0);
    s.Station(0, 0.5 * R);
    s.Picket(0.1 * R, 0.1 * R);
    EXPECT_EQ(s.Tree.FindNearest({0, 0}, R), near);
}

TEST(GeoPointTree, KeepsPositionsFromTheFillAndSkipsUndefinedOnes)
{
    SnapScene s;
    TCustomGeoPoint* p = s.Picket(1, 1);
    // A point whose position has a NaN coordinate is not added, hence a count of 1.
    s.Picket(NAN, 0);
    EXPECT_EQ(s.Tree.Count(), 1);
    // Moving the point after it was added does not move it in the tree: the search near (1, 1)
    // still finds it.
    p->Position = {50, 50};
    EXPECT_EQ(s.Tree.FindNearest({1, 1}, R), p);
    s.Tree.Clear();
    EXPECT_TRUE(s.Tree.IsEmpty());
    EXPECT_EQ(s.Tree.FindNearest({1, 1}, R), nullptr);
}

} // namespace
