// The lazy position of additional points and the invalidation of the points
// linked to them.

#include "platform/system/exceptions.h"
#include "survey/additional_point_kinds.h"
#include "survey/field_traverse.h"
#include "survey/intersection_add_point.h"
#include "survey/known_add_point.h"
#include "survey/geodesy_book.h"

#include <gtest/gtest.h>

namespace {

// A point linked (by identifier and object) to one other point; Calculate
// counts its runs.
class CountingAddPoint : public TAdditionalPoint {
public:
    // Link is neither owned nor copied; the linked point must outlive this one.
    CountingAddPoint(TFieldTraverse* Traverse, TGeodesyBook* Book, const TCustomGeoPoint* Link)
        : TAdditionalPoint(Traverse, Book)
        , Link(Link)
    {
    }
    // Each run sets X to the run count, so a read of the position shows how many times the
    // calculation has run.
    void Calculate() override
    {
        ++Runs;
        Position = {double(Runs), 0};
    }
    // The link can be found both by identifier and by object, so a test can reach a point through
    // either kind of invalidation.
    bool HasRangeLinkToId(int32_t Id) const override { return Link && Link->Id == Id; }
    bool HasRangeLinkTo(const TCustomGeoPoint* Point) const override { return Link == Point; }
    const TCustomGeoPoint* Link;
    int Runs = 0;
};

// The traverse's list owns the point; the raw pointer stays valid while the traverse keeps it.
CountingAddPoint* Add(TFieldTraverse* t, TGeodesyBook* book, const TCustomGeoPoint* link)
{
    t->AdditionalPoints.push_back(std::make_unique<CountingAddPoint>(t, book, link));
    return static_cast<CountingAddPoint*>(t->AdditionalPoints.back().get());
}

} // namespace

TEST(AdditionalPoint, PositionIsComputedOnceWhenRead)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    CountingAddPoint* a = Add(t, &book, nullptr);
    // A freshly added point is clean.
    EXPECT_FALSE(a->Dirty);
    a->Position = {7, 8};
    // A clean point returns its stored position without running Calculate.
    EXPECT_EQ(a->GetPosition().X, 7);  // clean: the stored position
    a->Invalidate();
    // After Invalidate, the first read runs Calculate once (Runs = 1, X = 1).
    EXPECT_EQ(a->GetPosition().X, 1);
    // Later reads, through any of the three getters, reuse that result; Runs stays 1.
    EXPECT_EQ(a->GetCalcPosition().X, 1);
    EXPECT_EQ(a->GetCorrectedX(), 1);
    EXPECT_EQ(a->Runs, 1);
}

TEST(AdditionalPoint, InvalidationReachesLaterTraversesOnly)
{
    TGeodesyBook book;
    TFieldTraverse* first = book.AddFieldTraverse();
    TFieldTraverse* second = book.AddFieldTraverse();
    // a is in the second traverse. `before` is in the first traverse and links to a by object. b
    // links to a, and c links to b.
    CountingAddPoint* a = Add(second, &book, nullptr);
    CountingAddPoint* before = Add(first, &book, a);
    CountingAddPoint* b = Add(second, &book, a);
    CountingAddPoint* c = Add(second, &book, b);  // through b
    // Invalidate passes along the links within a's own traverse and later ones, so it reaches c
    // through b but not `before`.
    a->Invalidate();
    EXPECT_TRUE(a->Dirty);
    EXPECT_TRUE(b->Dirty);
    EXPECT_TRUE(c->Dirty);
    EXPECT_FALSE(before->Dirty);

    // Reading a recomputes it and marks what links to it.
    b->Dirty = false;
    // With the marks cleared, the next check shows what the recomputation itself marks.
    c->Dirty = false;
    before->Dirty = false;
    a->GetPosition();
    EXPECT_TRUE(b->Dirty);
    EXPECT_TRUE(before->Dirty);  // by object, in any traverse
    EXPECT_TRUE(c->Dirty);
}

TEST(AdditionalPoint, EqualIdentifiersCannotLoopTheInvalidation)
{
    // Points made without a book all carry the identifier -1.
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    // Made in place rather than through Add; it is the same construction.
    t->AdditionalPoints.push_back(std::make_unique<CountingAddPoint>(t, &book, nullptr));
    CountingAddPoint* a = static_cast<CountingAddPoint*>(t->AdditionalPoints.back().get());
    CountingAddPoint* b = Add(t, &book, a);
    a->Link = b;
    // Both points get the same identifier and link to each other. Invalidation must still stop
    // after marking each of them once.
    a->Id = b->Id = -1;
    a->Invalidate();
    EXPECT_TRUE(a->Dirty && b->Dirty);
}

TEST(AdditionalPoint, KindsMakeTheirClasses)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    // Each kind from the known point to the inverse angular one is made in turn and appended in
    // order, so the index of each point in the traverse equals its kind.
    for (int kind = IntersectionKnownPoint; kind <= IntersectionInverseAngular; ++kind) {
        SCOPED_TRACE(kind);
        TAdditionalPoint* point = AppendAdditionalPoint(CreateAdditionalPoint(kind, t, &book));
        EXPECT_EQ(AdditionalPointKind(*point), kind);
        EXPECT_EQ(point->Traverse, t);
        EXPECT_EQ(point->Book, &book);
        EXPECT_EQ(t->GetAdditionalPoint(kind), point);
    }
    EXPECT_NE(dynamic_cast<TKnownAddPoint*>(t->GetAdditionalPoint(0)), nullptr);
    // The crossing kind sits at index 10.
    auto* crossing = static_cast<TIntersectionAddPoint*>(t->GetAdditionalPoint(10));
    EXPECT_EQ(crossing->GetIntersectionType(), 7);
    // Kinds one past the last and one below the first are refused with an exception.
    EXPECT_THROW(CreateAdditionalPoint(12, t, &book), Exception);
    EXPECT_THROW(CreateAdditionalPoint(-1, t, &book), Exception);
}
