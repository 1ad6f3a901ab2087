#pragma once
// What depends on each point of a book: the surveys that stand on or aim at
// it and the additional points with a range point linked to it. Points are
// matched by Id, as the recalculation matches them.
//
// A recalculation asks this for every point it moves; walking the whole
// book for every such question made a recalculation take time growing with
// the square of the book. The index answers each question by a look-up
// instead. It is built from the book's links when a scope opens and serves
// every question asked while the scope lasts, so nothing may change a link,
// a list of points or an identifier while a scope is open: recalculations
// and the lazy positions of additional points only move points. Code that
// reads many additional points without changing links (drawing, exports)
// may open a scope around the reading so that they share one index.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TAdditionalPoint;
class TFieldTraverse;
class TGeodesyBook;
class TSurvey;

class TBookDependents {
public:
    explicit TBookDependents(const TGeodesyBook& Book);

    // A survey and its place: the index of its traverse in the book and its
    // own index in that traverse.
    struct TSurveyPlace {
        TSurvey* Survey;
        int TraverseIndex;
        int SurveyIndex;
    };

    // The index of Traverse in the book; -1 when it is not there.
    int IndexOf(const TFieldTraverse* Traverse);
    // The surveys whose standing or aiming point has the identifier Id,
    // each once, in book order.
    const std::vector<TSurveyPlace>& SurveysOn(int32_t Id);
    // Calls Proc for every additional point of the traverses from index
    // First on that has a range point linked to a point with the identifier
    // Id (as its HasRangeLinkToId answers), each once, in no set order.
    void ForEachRangePointOn(int32_t Id, int First, const std::function<void(TAdditionalPoint*)>& Proc);

private:
    // An additional point and the index of its traverse.
    struct TRangePlace {
        TAdditionalPoint* Point;
        int TraverseIndex;
    };
    // What depends on the points with one identifier.
    struct TDependents {
        std::vector<TSurveyPlace> Surveys;
        std::vector<TRangePlace> RangePoints;  // those that list their links
    };

    // Built on the first question; the traverses on the first question
    // about a traverse.
    void IndexLinks();
    void IndexTraverses();
    // What depends on Id; nullptr for nothing.
    const TDependents* Find(int32_t Id);

    const TGeodesyBook& FBook;
    bool FLinksIndexed = false;
    bool FTraversesIndexed = false;
    std::unordered_map<int32_t, TDependents> FDependents;
    // One bit per identifier modulo the filter's size, set for those with
    // dependents: most points have none, and a bit answers that faster than
    // the map.
    std::vector<uint64_t> FFilter;
    uint32_t FFilterMask = 0;
    // The additional points that cannot list their range links, asked one
    // by one.
    std::vector<TRangePlace> FUnlisted;
    std::unordered_map<const TFieldTraverse*, int> FTraverses;
    // The last question of each kind and its answer: a recalculation asks
    // about the points of one survey, and about each point twice.
    int32_t FLastId = 0;
    const TDependents* FLast = nullptr;
    const TFieldTraverse* FLastTraverse = nullptr;
    int FLastIndex = -1;
};

// Opens a scope on a book for as long as it lives: the first scope on a book
// builds the index, scopes opened while it lasts share it. A scope on no
// book (nullptr) has no index and must not be asked for one.
class TDependentsScope {
public:
    explicit TDependentsScope(TGeodesyBook* Book);
    ~TDependentsScope();
    TDependentsScope(const TDependentsScope&) = delete;
    TDependentsScope& operator=(const TDependentsScope&) = delete;

    TBookDependents& Dependents() { return *FDependents; }

private:
    TGeodesyBook* FBook;
    std::unique_ptr<TBookDependents> FOwn;  // set in the scope that built the index
    TBookDependents* FDependents;
};
