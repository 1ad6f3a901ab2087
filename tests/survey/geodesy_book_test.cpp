#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <limits>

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
    TFieldTraverse loose(&book);
    EXPECT_EQ(book.IndexOfFieldTraverse(&loose), -1);
    EXPECT_THROW(book.GetFieldTraverse(2), Exception);
}

TEST(GeodesyBook, IdentifiersNeverOverflow)
{
    TGeodesyBook book;
    book.LastId = std::numeric_limits<int32_t>::max() - 1;
    EXPECT_EQ(book.NextId(), std::numeric_limits<int32_t>::max());
    EXPECT_THROW(book.NextId(), Exception);
    EXPECT_EQ(book.LastId, std::numeric_limits<int32_t>::max());
}
