#pragma once
// A closed traverse of six legs with a picket survey and intersections on
// its stations, for the tests that change it and check that the book stays
// settled (settled_book.h).

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/intersection_add_point.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

#include "angle_units.h"

#include <initializer_list>
#include <memory>
#include <string>

// A closed traverse (it returns to its begin point B with B's orientation
// on A0): a hexagon of 100 m sides, with 12" too much at S2 and 4 cm too
// much on the leg into S3, so that each closure moves every station.
// Right-hand angles: 210 degrees at B, 120 at S1 to S5, 270 at the end.
inline TFieldTraverse* AddHexagon(TGeodesyBook& Book, const std::string& Name)
{
    TFieldTraverse* t = Book.AddFieldTraverse();
    t->Name = Name;
    t->SetFieldTraverseType(FieldTraverseClosed);
    for (int i = 0; i < 5; ++i)
        t->AddStation();
    t->AimingBeginPoint->Position = {1000, 800};
    t->BeginPoint->Position = {1000, 1000};
    t->BeginPoint->Height = 100;
    TTraversePoint* standing = t->BeginPoint.get();
    for (int i = 0; i < 6; ++i) {
        TTraversePoint* s = t->Stations[i].get();
        if (i < 5)
            s->SetNumber(std::to_string(i + 1));
        s->HorzAngle = i == 0 ? Deg(210) : i == 2 ? Deg(120, 0, 12) : Deg(120);
        s->Length = i == 2 ? 100.04 : 100;
        s->VertAngle = Deg(0, 10 * i, 0);
        s->VaneHeight = 1.5;
        standing->InstrumentHeight = 1.45;
        standing = s;
    }
    t->AimingEndPoint->HorzAngle = Deg(270);
    return t;
}

// A picket survey standing on Standing, oriented on Aiming, with two pickets.
inline TSurvey* AddPicketSurvey(TFieldTraverse& Traverse, TCustomGeoPoint* Standing, TCustomGeoPoint* Aiming)
{
    TSurvey* survey = Traverse.AddSurvey();
    survey->SetFromStation(Standing);
    survey->AimingStation = Aiming;
    survey->InstrumentHeight = 1.5;
    const double pickets[][3] = {{45, 30.5, 1}, {300, 12.25, -2}};
    for (const auto& p : pickets) {
        TSurveyPoint* picket = survey->AddSurveyPoint();
        picket->HorzAngle = Deg(p[0]);
        picket->Length = p[1];
        picket->VertAngle = Deg(p[2]);
        picket->VaneHeight = 2;
    }
    return survey;
}

// An additional point of Traverse of the intersection kind Kind on the given
// stations, with its two parameters.
inline void AddIntersection(TFieldTraverse& Traverse, int Kind, std::initializer_list<TCustomGeoPoint*> On,
                     double Param1, double Param2)
{
    auto point = std::make_unique<TIntersectionAddPoint>(Kind, &Traverse, Traverse.Book);
    int i = 0;
    for (TCustomGeoPoint* station : On)
        point->SetRangeLinkToPoint(i++, station);
    point->SetParam1(Param1);
    point->SetParam2(Param2);
    AppendAdditionalPoint(std::move(point));
}

// The hexagon as the first traverse of Book with a survey on S2 oriented
// on S1, a forward intersection on S3 and S4 and a resection on S1, S3 and
// S5; nothing computed yet.
inline TFieldTraverse* AddPicketedHexagon(TGeodesyBook& Book, const std::string& Name)
{
    TFieldTraverse* t = AddHexagon(Book, Name);
    AddPicketSurvey(*t, t->Stations[1].get(), t->Stations[0].get());
    AddIntersection(*t, 2, {t->Stations[2].get(), t->Stations[3].get()}, Deg(40), Deg(50));
    AddIntersection(*t, 8, {t->Stations[0].get(), t->Stations[2].get(), t->Stations[4].get()}, Deg(120), Deg(120));
    return t;
}
