#pragma once
// The large field book of the benchmarks: a chain of opened traverses of 10
// station elements each, every one starting on the end of the one before,
// with one picket survey of 100 points on each (1,000 traverses hold
// 100,000 pickets and 114,000 points), recalculated once; and a scratch
// folder for the files a benchmark writes.

#include "foundation/geometry/angles.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace large_book {

constexpr int StationElements = 10;
constexpr int PicketsPerSurvey = 100;
constexpr double LegLength = 100;
constexpr double Degree = M_PI / 180;

// Lays each traverse out due east: straight angles, legs of 100 m, its
// end given a few centimetres off where the legs land.
inline void AddTraverse(TGeodesyBook& Book, TFieldTraverse* Before, int Index)
{
    TFieldTraverse* t = Book.AddFieldTraverse();
    while (t->GetStationCount() < StationElements)
        t->AddStation();
    const double y0 = Index * StationElements * LegLength;
    if (Before) {
        t->BeginPoint->SetLinkedPoint(Before->EndPoint.get());
        t->AimingBeginPoint->SetLinkedPoint(Before->Stations[StationElements - 2].get());
    } else {
        t->AimingBeginPoint->Position = {0, y0 - LegLength};
        t->BeginPoint->Position = {0, y0};
        t->BeginPoint->Height = 150;
    }
    t->BeginPoint->InstrumentHeight = 1.5;
    for (int i = 0; i < StationElements; ++i) {
        TTraversePoint* s = t->Stations[i].get();
        s->HorzAngle = Pi + (i % 3 - 1) * 10 / 3600.0 * Degree;
        s->Length = LegLength + (i % 5) * 0.001;
        s->VertAngle = (i % 4 - 1.5) * 0.5 * Degree;
        s->VaneHeight = 1.7;
        s->InstrumentHeight = 1.5;
    }
    const double yEnd = y0 + StationElements * LegLength;
    t->EndPoint->Position = {0.03, yEnd + 0.02};
    t->EndPoint->Height = 150.05;
    t->AimingEndPoint->Position = {0.03, yEnd + LegLength};
    t->AimingEndPoint->HorzAngle = Pi;

    TSurvey* survey = t->AddSurvey();
    survey->SetFromStation(t->Stations[4].get());
    survey->AimingStation = t->Stations[3].get();
    survey->InstrumentHeight = 1.45;
    for (int k = 0; k < PicketsPerSurvey; ++k) {
        TSurveyPoint* p = survey->AddSurveyPoint();
        p->SetNumber(std::to_string(k + 1));
        p->HorzAngle = k * 3.6 * Degree;
        p->Length = 20 + k % 40;
        p->VertAngle = (k % 7 - 3) * 0.25 * Degree;
        p->VaneHeight = 2;
    }
}

inline std::unique_ptr<TGeodesyBook> BuildBook(int Traverses)
{
    auto book = std::make_unique<TGeodesyBook>();
    TFieldTraverse* before = nullptr;
    for (int i = 0; i < Traverses; ++i) {
        AddTraverse(*book, before, i);
        before = book->FieldTraverses.back().get();
    }
    TFieldTraverse* first = book->GetFieldTraverse(0);
    first->Recalculate(first->BeginPoint.get());
    return book;
}

inline int PointCount(TGeodesyBook& Book)
{
    int count = 0;
    for (const auto& t : Book.FieldTraverses)
        t->ForEachPoint([&count](TCustomGeoPoint*) { ++count; });
    return count;
}

// A scratch folder of its own, removed with its files.
class TScratchFolder {
public:
    TScratchFolder()
    {
        char name[] = "/tmp/kelvo-bench-XXXXXX";
        if (!::mkdtemp(name))
            std::abort();
        FPath = name;
    }
    ~TScratchFolder() { std::filesystem::remove_all(FPath); }
    std::string File(const std::string& Name) const { return (FPath / Name).string(); }

private:
    std::filesystem::path FPath;
};

} // namespace large_book
