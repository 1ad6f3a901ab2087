/*
 * Checks the book that holds field traverses and hands out point identifiers: its defaults, the
 * order and lookup of its traverses, the ceiling on identifiers, and merging one book into
 * another. A merge should shift each identifier of the incoming points by the receiving book's
 * LastId, move the incoming traverses into the receiving book and point their Book links at it. If
 * the shifted identifiers would pass the largest int32, the merge should change neither book.
 */
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/measure_add_point.h"

#include "platform/system/exceptions.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

TEST(GeodesyBook, NewBook)
{
    TGeodesyBook book;
    EXPECT_EQ(book.GetFieldTraverseCount(), 0);
    EXPECT_EQ(book.LastId, 0);
    EXPECT_EQ(book.SystemAxes, saXup_Yright);
    EXPECT_EQ(book.SystemAxes, 4);
    EXPECT_EQ(book.SystemAxesRotation, 0);
    book.SetSystemAxes(saXright_Yup);
    EXPECT_EQ(book.SystemAxes, saXright_Yup);
}

TEST(GeodesyBook, TraversesInBookOrder)
{
    TGeodesyBook book;
    TFieldTraverse* first = book.AddFieldTraverse();
    TFieldTraverse* second = book.AddFieldTraverse();
    EXPECT_EQ(book.GetFieldTraverse(0), first);
    EXPECT_EQ(book.IndexOfFieldTraverse(second), 1);
    // The traverse is built on the book but never added through AddFieldTraverse, so it is not in
    // the book's list and its index is -1.
    TFieldTraverse loose(&book);
    EXPECT_EQ(book.IndexOfFieldTraverse(&loose), -1);
    // Index 2 is one past the two traverses; an out-of-range index throws instead of giving null.
    EXPECT_THROW(book.GetFieldTraverse(2), Exception);
}

TEST(GeodesyBook, IdentifiersNeverOverflow)
{
    TGeodesyBook book;
    // NextId raises LastId and returns it: from max - 1 it gives max, and the next call throws
    // instead of wrapping round, so LastId stays at max.
    book.LastId = std::numeric_limits<int32_t>::max() - 1;
    EXPECT_EQ(book.NextId(), std::numeric_limits<int32_t>::max());
    EXPECT_THROW(book.NextId(), Exception);
    EXPECT_EQ(book.LastId, std::numeric_limits<int32_t>::max());
}

// A book of one traverse whose seven points hold the identifiers 1 to 7
// (LastId 7), merged into a book whose LastId is 12: every identifier grows by 12 and LastId becomes
// 12 + 7 + 1 = 20.
TEST(GeodesyBook, MergeShiftsIdentifiersAndAdoptsTraverses)
{
    TGeodesyBook book;
    book.AddFieldTraverse();
    book.LastId = 12;

    auto merged = std::make_unique<TGeodesyBook>();
    TFieldTraverse* traverse = merged->AddFieldTraverse();  // four special points and a station: 1..5
    TSurvey* survey = traverse->AddSurvey();
    survey->AddSurveyPoint();                               // 6
    auto* added = static_cast<TMeasureAddPoint*>(
        AppendAdditionalPoint(std::make_unique<TMeasureAddPoint>(traverse, merged.get())));  // 7
    ASSERT_EQ(merged->LastId, 7);
    std::vector<int32_t> before;
    traverse->ForEachPoint([&before](TCustomGeoPoint* point) { before.push_back(point->Id); });
    ASSERT_EQ(before.size(), 7u);

    book.MergeFrom(*merged);
    // Destroying the source book after the merge shows that the book now owns the adopted traverse
    // and its points, since they are still used below.
    merged.reset();

    EXPECT_EQ(book.LastId, 20);
    ASSERT_EQ(book.GetFieldTraverseCount(), 2);
    EXPECT_EQ(book.GetFieldTraverse(1), traverse);
    std::vector<int32_t> after;
    traverse->ForEachPoint([&after](TCustomGeoPoint* point) { after.push_back(point->Id); });
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i] + 12);
    EXPECT_EQ(traverse->Book, &book);
    EXPECT_EQ(survey->Book, &book);
    EXPECT_EQ(added->Book, &book);
    // Editing the merged point walks the book it now belongs to.
    added->SetRangeLinkToPoint(0, book.GetFieldTraverse(0)->BeginPoint.get());
    added->Invalidate();
    EXPECT_TRUE(added->Dirty);
}

TEST(GeodesyBook, MergeRefusesIdentifiersPastTheLargestInteger)
{
    TGeodesyBook book;
    book.LastId = std::numeric_limits<int32_t>::max() - 10;
    TGeodesyBook merged;
    merged.AddFieldTraverse();
    merged.LastId = 10;
    // The identifier is kept so the test can show that a refused merge leaves the source's
    // identifiers unshifted.
    const int32_t firstId = merged.GetFieldTraverse(0)->BeginPoint->Id;

    // The new LastId would be (max - 10) + 10 + 1 = max + 1, so the merge throws before it moves
    // or renumbers anything.
    EXPECT_THROW(book.MergeFrom(merged), Exception);
    EXPECT_EQ(book.LastId, std::numeric_limits<int32_t>::max() - 10);
    EXPECT_EQ(book.GetFieldTraverseCount(), 0);
    EXPECT_EQ(merged.GetFieldTraverseCount(), 1);
    EXPECT_EQ(merged.GetFieldTraverse(0)->BeginPoint->Id, firstId);
}
