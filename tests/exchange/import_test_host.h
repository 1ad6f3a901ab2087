/*
 * Stands in for the book window as the text import's host. It owns a geodesy book and a settings
 * storage, and hands them out with the active traverse and survey. The traverse and station
 * commands act on that book directly. The refresh requests only bump counters, so a test can check
 * how often the import asked for a shown traverse, a survey list refill or a grid update.
 */
#pragma once
// The text import's host for tests: a real book whose traverse and survey
// commands work as the book window's do, with a settings storage, counting
// the refreshes the import asks for.

#include "exchange/exchange_host.h"
#include "foundation/storage/storage.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"
#include "survey/traverse_point.h"

#include <charconv>
#include <memory>
#include <string>

class TImportTestHost : public TExchangeHost {
public:
    TImportTestHost() : Book(std::make_unique<TGeodesyBook>()), Storage(std::make_unique<TStorage>(nullptr)) {}

    std::unique_ptr<TGeodesyBook> Book;
    std::unique_ptr<TStorage> Storage;
    // Null until a traverse is added; the add and delete commands move it.
    TFieldTraverse* Active = nullptr;
    TSurvey* ActiveSurvey = nullptr;
    int Shown = 0;
    int GridUpdates = 0;
    int SurveyListFills = 0;

    TGeodesyBook* GetGeodesyBook() const override { return Book.get(); }
    TStorage* GetStorage() const override { return Storage.get(); }
    TFieldTraverse* GetActiveFieldTraverse() const override { return Active; }
    TSurvey* GetActiveSurvey() const override { return ActiveSurvey; }
    void SetActiveSurvey(TSurvey* Survey) override { ActiveSurvey = Survey; }
    void AddFieldTraverseExecute(TObject*) override
    {
        Active = Book->AddFieldTraverse();
        // Numbered by the book's traverse count after the add, so a book then holding three names
        // it "Ход № 3".
        Active->Name = "Ход № " + std::to_string(Book->GetFieldTraverseCount());
        ActiveSurvey = nullptr;
    }
    void DelFieldTraverseExecute(TObject*) override
    {
        // The index is taken before deleting; then the traverse before it turns active, or none
        // when the first was deleted, and the active survey is dropped.
        const int index = Book->IndexOfFieldTraverse(Active);
        Active->RemoveReferences(Book.get());
        Book->DeleteFieldTraverse(index);
        Active = index > 0 ? Book->GetFieldTraverse(index - 1) : nullptr;
        ActiveSurvey = nullptr;
    }
    // A station after the last element, which the previous last one leads
    // into, numbered from its predecessor's number + 1.
    void AddTraversePointExecute(TObject*) override
    {
        TTraversePoint* added = Active->AddStation();
        auto* previous = static_cast<TTraversePoint*>(added->GetSourceStation());
        auto* before = dynamic_cast<TTraversePoint*>(previous->GetSourceStation());
        int number = 0;
        // Only a station with a point before it is renumbered. from_chars reads the leading
        // digits, so a display name "12" gives previous the number "13", and a name with no
        // leading digit leaves it as it was.
        if (before && previous->Role == prStation) {
            const std::string text = before->GetDisplayName();
            if (std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc())
                previous->SetNumber(std::to_string(number + 1));
        }
    }
    void ShowFieldTraverse(int) override { ++Shown; }
    void FillSurveysList() override { ++SurveyListFills; }
    void UpdateStationGrids(TFieldTraverse*, bool) override { ++GridUpdates; }
    void SetModified(bool Value) override { Book->SetModified(Value); }
    TFlatRect GetPlanFullExtent() override { return EmptyFlatRect; }
};
