#pragma once
// The exports' host for tests: a real book, its current traverse and the
// plan's extent set by the test; the editing operations work on the book
// directly. ExportFixture adds a scratch folder, the program's settings in
// it, the scripted responder and a recording of the progress operations.

#include "gui_application_environment.h"
#include "scratch_folder.h"
#include "scripted_responder.h"

#include "exchange/exchange_host.h"
#include "foundation/progress.h"
#include "foundation/storage/storage_manager.h"
#include "platform/system/registry.h"
#include "survey/additional_point.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/traverse_point.h"

#include <memory>

class TExportTestHost : public TExchangeHost {
public:
    TExportTestHost() : Book(std::make_unique<TGeodesyBook>()) {}

    std::unique_ptr<TGeodesyBook> Book;
    TFieldTraverse* Active = nullptr;
    TSurvey* ActiveSurvey = nullptr;
    TFlatRect PlanExtent = EmptyFlatRect;

    TGeodesyBook* GetGeodesyBook() const override { return Book.get(); }
    TStorage* GetStorage() const override { return nullptr; }
    TFieldTraverse* GetActiveFieldTraverse() const override { return Active; }
    TSurvey* GetActiveSurvey() const override { return ActiveSurvey; }
    void SetActiveSurvey(TSurvey* Survey) override { ActiveSurvey = Survey; }
    void AddFieldTraverseExecute(TObject*) override { Active = Book->AddFieldTraverse(); }
    void DelFieldTraverseExecute(TObject*) override
    {
        const int index = Book->IndexOfFieldTraverse(Active);
        Book->DeleteFieldTraverse(index);
        Active = index > 0 ? Book->GetFieldTraverse(index - 1) : nullptr;
    }
    void AddTraversePointExecute(TObject*) override { Active->AddStation(); }
    void ShowFieldTraverse(int) override {}
    void FillSurveysList() override {}
    void UpdateStationGrids(TFieldTraverse*, bool) override {}
    void SetModified(bool Value) override { Book->SetModified(Value); }
    TFlatRect GetPlanFullExtent() override { return PlanExtent; }
};

// A point's place and height set without the model's back-computation.
inline void Place(TCustomGeoPoint& Point, const std::string& Number, double X, double Y, double H = NaN)
{
    Point.Number = Number;
    Point.Position = {X, Y};
    Point.Height = H;
}

class ExportFixture : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user/registry.ini"));
        SetRegistryFileOverride(TRegistryHive::LocalMachine, Path("machine/registry.ini"));
        Manager = std::make_unique<TStorageManager>(nullptr);
        ProgressHooks().OnBegin = [this](int32_t Max, const std::string& Caption, bool AbortEnabled) {
            ProgressMax = Max;
            ProgressCaption = Caption;
            ProgressAbortEnabled = AbortEnabled;
        };
        ProgressHooks().OnPosition = [this](int32_t Position) { LastPosition = Position; };
    }
    void TearDown() override
    {
        ProgressHooks().OnBegin = nullptr;
        ProgressHooks().OnPosition = nullptr;
        Manager.reset();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        SetRegistryFileOverride(TRegistryHive::LocalMachine, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // The answers of one export: the options dialog with OK after Adjust
    // has set its controls, then the save dialog with FileName.
    template <class TOptionsForm>
    void Answer(const std::string& FileName, std::function<void(TOptionsForm&)> Adjust = {})
    {
        Responder.BeforeAnswer = [Adjust](const TModalRequest& Request) {
            if (Request.Kind == TModalKind::Form && Adjust)
                Adjust(*ShownForm<TOptionsForm>());
        };
        Responder.Answers.push_back({mrOk, {}});
        Responder.Answers.push_back({mrOk, {{"FileName", FileName}}});
    }

    TExportTestHost Host;
    TScriptedResponder Responder;
    std::unique_ptr<TStorageManager> Manager;
    int32_t ProgressMax = -1;
    std::string ProgressCaption;
    bool ProgressAbortEnabled = false;
    int32_t LastPosition = -1;
};
