#pragma once
// The editor window as an importer sees it, over a real book: an
// ISurveyEditor that records what the importer asks of it (Update,
// ZoomToAll, the active traverse, import commands) and can fail any of its
// members with error information, as a failing host does.

#include "platform/system/exceptions.h"
#include "tests/unimplemented_survey_editor.h"

#include <map>
#include <string>
#include <vector>

class TTestSurveyEditor : public TUnimplementedSurveyEditor {
public:
    struct TImportTask {
        std::string Name;
        int32_t CommandID;
        OLE_HANDLE Instance;
    };

    explicit TTestSurveyEditor(ComPtr<IGeodesyBook> Book) : FBook(std::move(Book)) {}

    // Member Name ("Update", "GeodesyBook", ...) fails with Message from its
    // Call-th call on (1: at once).
    void FailMember(const std::string& Name, const std::string& Message, int Call = 1)
    {
        FFailures[Name] = {Message, Call};
    }
    // How often member Name was called.
    int Calls(const std::string& Name) const
    {
        const auto found = FCalls.find(Name);
        return found == FCalls.end() ? 0 : found->second;
    }

    ComPtr<IGeodesyBook> Book() const { return FBook; }
    ComPtr<IFieldTraverse> Active;
    std::vector<TImportTask> ImportTasks;
    OLE_HANDLE ApplicationHandle = 4711;

    HRESULT Get_GeodesyBook(IGeodesyBook** Value) override
    {
        return Member("GeodesyBook", [&] { *Value = ComPtr<IGeodesyBook>(FBook).Detach(); });
    }
    HRESULT Get_ActiveFieldTraverse(IFieldTraverse** Value) override
    {
        return Member("ActiveFieldTraverse", [&] { *Value = ComPtr<IFieldTraverse>(Active).Detach(); });
    }
    HRESULT Set_ActiveFieldTraverse(IFieldTraverse* Value) override
    {
        return Member("ActiveFieldTraverse", [&] { Active = Value; });
    }
    HRESULT _Set_ActiveFieldTraverse(IFieldTraverse** Value) override
    {
        return Set_ActiveFieldTraverse(Value != nullptr ? *Value : nullptr);
    }
    HRESULT Update() override { return Member("Update", [] {}); }
    HRESULT AddImportTask(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance) override
    {
        return Member("AddImportTask", [&] { ImportTasks.push_back({WideToUtf8(Name), CommandID, Instance}); });
    }
    HRESULT Get_ApplicationHandle(OLE_HANDLE* Value) override
    {
        return Member("ApplicationHandle", [&] { *Value = ApplicationHandle; });
    }
    HRESULT ZoomToAll() override { return Member("ZoomToAll", [] {}); }

private:
    struct TFailure {
        std::string Message;
        int Call;
    };

    // One member: counted, then failed when asked to, else Work.
    template <class F>
    HRESULT Member(const std::string& Name, F&& Work)
    {
        return SafeCall([&] {
            const int call = ++FCalls[Name];
            if (const auto failure = FFailures.find(Name); failure != FFailures.end() && call >= failure->second.Call)
                throw Exception(failure->second.Message);
            Work();
        });
    }

    ComPtr<IGeodesyBook> FBook;
    std::map<std::string, int> FCalls;
    std::map<std::string, TFailure> FFailures;
};
