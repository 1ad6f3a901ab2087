#pragma once
// The editor window as an importer sees it, over a real book: an
// ISurveyEditor that records what the importer asks of it (Update,
// ZoomToAll, the active traverse, import commands) and can fail any of its
// members with error information, as a failing host does.

#include "platform/com/auto_object.h"
#include "platform/exceptions.h"
#include "platform/wide_string.h"
#include "typelib/book_interface.h"
#include "typelib/editor_interface.h"
#include "typelib/measuring_interfaces.h"

#include <map>
#include <string>
#include <vector>

class TTestSurveyEditor : public TAutoObject<ISurveyEditor> {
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
    HRESULT Set_GeodesyBook(IGeodesyBook*) override { return E_NOTIMPL; }
    HRESULT _Set_GeodesyBook(IGeodesyBook**) override { return E_NOTIMPL; }
    HRESULT Open(WordBool) override { return E_NOTIMPL; }
    HRESULT Close() override { return E_NOTIMPL; }
    HRESULT Get_NumberPrecision(int32_t*) override { return E_NOTIMPL; }
    HRESULT Set_NumberPrecision(int32_t*) override { return E_NOTIMPL; }
    HRESULT Get_AngleMode(AngleModeConstants*) override { return E_NOTIMPL; }
    HRESULT Set_AngleMode(AngleModeConstants) override { return E_NOTIMPL; }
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
    HRESULT Get_ActiveFieldTraversePoint(IGeoPoint**) override { return E_NOTIMPL; }
    HRESULT Set_ActiveFieldTraversePoint(IGeoPoint*) override { return E_NOTIMPL; }
    HRESULT _Set_ActiveFieldTraversePoint(IGeoPoint**) override { return E_NOTIMPL; }
    HRESULT Get_ActiveSurvey(ISurvey**) override { return E_NOTIMPL; }
    HRESULT Set_ActiveSurvey(ISurvey*) override { return E_NOTIMPL; }
    HRESULT _Set_ActiveSurvey(ISurvey**) override { return E_NOTIMPL; }
    HRESULT Get_ActiveSurveyPoint(ISurveyPoint**) override { return E_NOTIMPL; }
    HRESULT Set_ActiveSurveyPoint(ISurveyPoint*) override { return E_NOTIMPL; }
    HRESULT _Set_ActiveSurveyPoint(ISurveyPoint**) override { return E_NOTIMPL; }
    HRESULT Get_ActiveAdditionalPoint(IAdditionalPoint**) override { return E_NOTIMPL; }
    HRESULT Set_ActiveAdditionalPoint(IAdditionalPoint*) override { return E_NOTIMPL; }
    HRESULT _Set_ActiveAdditionalPoint(IAdditionalPoint**) override { return E_NOTIMPL; }
    HRESULT Get_ActivePage(SurveyEditorPageConstants*) override { return E_NOTIMPL; }
    HRESULT Set_ActivePage(SurveyEditorPageConstants) override { return E_NOTIMPL; }
    HRESULT Update() override { return Member("Update", [] {}); }
    HRESULT AddImportTask(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance) override
    {
        return Member("AddImportTask", [&] { ImportTasks.push_back({WideToUtf8(Name), CommandID, Instance}); });
    }
    HRESULT AddExportTask(const WideString&, int32_t, OLE_HANDLE) override { return E_NOTIMPL; }
    HRESULT AddTask(const WideString&, int32_t, OLE_HANDLE) override { return E_NOTIMPL; }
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
