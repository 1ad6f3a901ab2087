// Range points: coordinates of their own or links to other points of the
// book, the refusal of links that would close a cycle, the lazy recomputation
// along chains of linked additional points, and the point from three points.

#include "survey/range_add_point.h"

#include "platform/system/exceptions.h"
#include "platform/files/memory_stream.h"
#include "survey/field_traverse.h"
#include "survey/from3_add_point.h"
#include "survey/geodesy_book.h"
#include "survey/known_add_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A point from three points that counts its computations.
class CountingFrom3 : public TFrom3AddPoint {
public:
    using TFrom3AddPoint::TFrom3AddPoint;
    void Calculate() override
    {
        ++Runs;
        TFrom3AddPoint::Calculate();
    }
    int Runs = 0;
};

class RangePoints : public testing::Test {
protected:
    TGeodesyBook Book;
    TFieldTraverse* Traverse = Book.AddFieldTraverse();

    template <class T>
    T* Add(const std::string& Number)
    {
        auto* point = static_cast<T*>(AppendAdditionalPoint(std::make_unique<T>(Traverse, &Book)));
        point->SetNumber(Number);
        return point;
    }

    // A point from three points at (0, 0), (1, 0), (5, 5): it lies at (4, 5).
    template <class T = TFrom3AddPoint>
    T* Corner(const std::string& Number)
    {
        T* point = Add<T>(Number);
        point->SetRangePoint(0, {0, 0});
        point->SetRangePoint(1, {1, 0});
        point->SetRangePoint(2, {5, 5});
        return point;
    }

    static std::string CycleMessage(const std::string& Name)
    {
        return "Невозможно установить ссылку на точку " + Name +
               ",\rтак как обнаружена циклическая ссылка";
    }
};

} // namespace

TEST_F(RangePoints, FourthCornerOfTheParallelogram)
{
    TFrom3AddPoint* p = Corner("A");
    EXPECT_EQ(p->RangePointCount(), 3);
    EXPECT_EQ(p->GetPosition().X, 4);
    EXPECT_EQ(p->GetPosition().Y, 5);
    p->SetRangePoint(1, {NaN, 0});
    EXPECT_TRUE(std::isnan(p->GetPosition().X));
}

TEST_F(RangePoints, LinkedRangePointFollowsTheAdjustedPosition)
{
    TFrom3AddPoint* p = Corner("A");
    TTraversePoint* station = Traverse->BeginPoint.get();
    station->Position = {10, 10};
    p->GetPosition();
    p->SetRangeLinkToPoint(2, station);
    EXPECT_EQ(p->GetRangeLinkToPoint(2), station);
    EXPECT_TRUE(p->Dirty);
    EXPECT_EQ(p->GetPosition().X, 9);
    // The adjusted coordinates win once the adjustment made them.
    station->CorrectedX = 20;
    station->CorrectedY = 30;
    p->Invalidate();
    EXPECT_EQ(p->GetRangePoint(2).X, 20);
    EXPECT_EQ(p->GetPosition().Y, 30);
    // Unlinking keeps the coordinates the range point stored.
    p->SetRangeLinkToPoint(2, nullptr);
    EXPECT_EQ(p->GetRangeLinkToPoint(2), nullptr);
    EXPECT_EQ(p->GetRangePoint(2).X, 10);
    EXPECT_EQ(p->GetPosition().X, 9);
}

TEST_F(RangePoints, RemovingLinksKeepsTheRemovedPointsPosition)
{
    TFrom3AddPoint* p = Corner("A");
    TTraversePoint* station = Traverse->BeginPoint.get();
    station->Position = {10, 10};
    p->SetRangeLinkToPoint(0, station);
    p->SetRangeLinkToPoint(1, station);
    station->Position = {12, 11};
    p->RemoveRangeLinksTo(station);
    EXPECT_EQ(p->GetRangeLinkToPoint(0), nullptr);
    EXPECT_EQ(p->GetRangeLinkToPoint(1), nullptr);
    EXPECT_EQ(p->GetRangePoint(0).X, 12);
    EXPECT_EQ(p->GetRangePoint(1).Y, 11);
    EXPECT_FALSE(p->HasRangeLinkTo(station));
}

TEST_F(RangePoints, LinksThatCloseACycleAreRefused)
{
    TFrom3AddPoint* a = Corner("A");
    TFrom3AddPoint* b = Corner("B");
    TFrom3AddPoint* c = Corner("C");
    TKnownAddPoint* known = Add<TKnownAddPoint>("K");
    a->SetRangeLinkToPoint(0, b);
    b->SetRangeLinkToPoint(2, known);
    struct Case {
        TRangeAddPoint* Holder;
        int Index;
        TCustomGeoPoint* Target;
        const char* Name;
    };
    // B -> A closes A -> B; C -> A closes A -> B -> C once B links C; A -> A
    // is a cycle of its own.
    b->SetRangeLinkToPoint(1, c);
    const Case cases[] = {{b, 0, a, "A"}, {c, 0, a, "A"}, {c, 1, b, "B"}, {a, 1, a, "A"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        TCustomGeoPoint* before = k.Holder->GetRangeLinkToPoint(k.Index);
        try {
            k.Holder->SetRangeLinkToPoint(k.Index, k.Target);
            FAIL();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, CycleMessage(k.Name));
        }
        EXPECT_EQ(k.Holder->GetRangeLinkToPoint(k.Index), before);
    }
    // Links to points without range points, or along the chain, are fine.
    EXPECT_NO_THROW(c->SetRangeLinkToPoint(0, known));
    EXPECT_NO_THROW(a->SetRangeLinkToPoint(1, c));
    EXPECT_NO_THROW(a->SetRangeLinkToPoint(0, b));  // the current link again
}

TEST_F(RangePoints, IndexOutsideTheRangePointsIsAListError)
{
    TFrom3AddPoint* p = Corner("A");
    EXPECT_THROW(p->GetRangePoint(3), EListError);
    EXPECT_THROW(p->SetRangePoint(-1, {0, 0}), EListError);
    EXPECT_THROW(p->GetRangeLinkToPoint(3), EListError);
    EXPECT_THROW(p->SetRangeLinkToPoint(3, nullptr), EListError);
}

TEST_F(RangePoints, ChainOfLinkedPointsIsComputedOnceWhenRead)
{
    CountingFrom3* a = Corner<CountingFrom3>("A");
    CountingFrom3* b = Corner<CountingFrom3>("B");
    b->SetRangeLinkToPoint(2, a);  // B = A + (-1, 0)
    EXPECT_EQ(b->GetPosition().X, 3);
    a->Runs = b->Runs = 0;

    a->SetRangePoint(2, {15, 5});
    EXPECT_TRUE(a->Dirty);
    EXPECT_TRUE(b->Dirty);
    EXPECT_EQ(b->GetPosition().X, 13);
    EXPECT_EQ(b->GetPosition().X, 13);
    EXPECT_EQ(a->GetPosition().X, 14);
    EXPECT_EQ(a->Runs, 1);
    EXPECT_EQ(b->Runs, 1);
}

TEST_F(RangePoints, GivenPositionMovesThePointsLinkedToIt)
{
    TKnownAddPoint* known = Add<TKnownAddPoint>("K");
    known->SetPosition({1, 1});
    TFrom3AddPoint* p = Corner("A");
    p->SetRangeLinkToPoint(2, known);
    EXPECT_EQ(p->GetPosition().X, 0);
    known->SetPosition({7, 1});
    EXPECT_TRUE(p->Dirty);
    EXPECT_FALSE(known->Dirty);
    EXPECT_EQ(p->GetPosition().X, 6);
}

TEST_F(RangePoints, StoredLinksResolveAfterReading)
{
    TFrom3AddPoint* a = Corner("A");
    TFrom3AddPoint* b = Corner("B");
    TTraversePoint* station = Traverse->BeginPoint.get();
    a->SetRangeLinkToPoint(0, station);
    a->SetRangeLinkToPoint(1, b);
    // Another point reads the record of A: positions, then identifiers.
    TFrom3AddPoint copy(Traverse, nullptr);
    {
        TMemoryStream stream;
        a->SaveToStream(stream);
        stream.SetPosition(0);
        copy.LoadFromStream(stream);
    }
    const auto lookup = [&](int32_t id) -> TCustomGeoPoint* {
        if (id == station->Id)
            return station;
        if (id == b->Id)
            return b;
        return nullptr;
    };
    copy.ResolveStoredLinks(lookup);
    EXPECT_EQ(copy.GetRangeLinkToPoint(0), station);
    EXPECT_EQ(copy.GetRangeLinkToPoint(1), b);
    EXPECT_EQ(copy.GetRangeLinkToPoint(2), nullptr);
    EXPECT_FALSE(copy.Dirty);
    // Resolved again, nothing is left to resolve.
    copy.SetRangeLinkToPoint(1, nullptr);
    copy.ResolveStoredLinks(lookup);
    EXPECT_EQ(copy.GetRangeLinkToPoint(1), nullptr);
}

TEST_F(RangePoints, StoredLinkThatClosesACycleFailsTheResolution)
{
    TFrom3AddPoint* x = Corner("X");
    TFrom3AddPoint* y = Corner("Y");
    y->SetRangeLinkToPoint(0, x);
    TFrom3AddPoint copy(Traverse, nullptr);
    {
        TMemoryStream stream;
        y->SaveToStream(stream);
        stream.SetPosition(0);
        copy.LoadFromStream(stream);
    }
    // X links the copy while the copy's own link is still an identifier.
    x->SetRangeLinkToPoint(1, &copy);
    try {
        copy.ResolveStoredLinks(
            [&](int32_t id) -> TCustomGeoPoint* { return id == x->Id ? x : nullptr; });
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, CycleMessage("X"));
    }
    x->SetRangeLinkToPoint(1, nullptr);
}
