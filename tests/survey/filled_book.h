#pragma once
// A book with something of every kind a book file stores, for tests that
// save and load whole books.

#include "survey/field_traverse.h"
#include "survey/from3_add_point.h"
#include "survey/geodesy_book.h"
#include "survey/intersection_add_point.h"
#include "survey/known_add_point.h"
#include "survey/measure_add_point.h"

#include <memory>

// Two traverses with links across them, surveys, every class of additional
// point, Cyrillic texts and empty values.
inline void FillBook(TGeodesyBook& Book)
{
    TFieldTraverse* first = Book.AddFieldTraverse();
    first->Date = 45123.25;
    first->AbsLengthDiscrepancy = -0.0;
    first->BeginPoint->SetNumber("Пп 12");
    first->BeginPoint->Position = {6000000.5, 400000.25};
    first->BeginPoint->KindDescription = "Пункт полигонометрии";
    first->AddStation();
    first->AddStation();
    first->GetStation(0)->Length = 123.456;
    first->GetStation(0)->Fa = -1e-5;
    first->SetFieldTraverseType(FieldTraverseLocked);
    TSurvey* survey = first->AddSurvey();
    survey->Name = "Съемка";
    survey->SetFromStation(first->GetStation(0));
    survey->AimingStation = first->BeginPoint.get();
    survey->AddSurveyPoint()->SetNumber("пикет 1");
    survey->AddSurveyPoint()->Height = 12.5;

    TFieldTraverse* second = Book.AddFieldTraverse();
    second->Color = 0x80000005;  // a system colour code stays as it is
    second->BeginPoint->SetLinkedPoint(first->GetStation(1));
    TSurvey* linked = second->AddSurvey();
    linked->SetFromStation(survey->GetSurveyPoint(1));
    AppendAdditionalPoint(std::make_unique<TKnownAddPoint>(second, &Book))->SetNumber("Известная");
    auto* measured = static_cast<TMeasureAddPoint*>(
        AppendAdditionalPoint(std::make_unique<TMeasureAddPoint>(second, &Book)));
    measured->SetRangeLinkToPoint(1, survey->GetSurveyPoint(0));
    measured->Length = 7.5;
    auto* from3 = static_cast<TFrom3AddPoint*>(AppendAdditionalPoint(std::make_unique<TFrom3AddPoint>(second, &Book)));
    from3->SetRangeLinkToPoint(0, measured);
    auto* intersection = static_cast<TIntersectionAddPoint*>(
        AppendAdditionalPoint(std::make_unique<TIntersectionAddPoint>(8, second, &Book)));
    intersection->Param1 = 2.5;
}
