#pragma once
// ISurveyEditor: the survey editor window as an automation object. The
// window's automation class implements it; the book's OpenEditor returns it
// and plug-ins receive it when they start.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/word_bool.h"
#include "platform/text/wide_string.h"
#include "typelib/enums.h"
#include "typelib/library_ids.h"
#include "typelib/ole_handle.h"

#include <cstdint>

class IAdditionalPoint;
class IFieldTraverse;
class IGeodesyBook;
class IGeoPoint;
class ISurvey;
class ISurveyPoint;

class ISurveyEditor : public IDispatch {
public:
    static constexpr GUID Iid = IID_ISurveyEditor;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    // The book the window shows; a replaced book is freed by the window.
    virtual HRESULT Get_GeodesyBook(IGeodesyBook** Value) = 0;
    virtual HRESULT Set_GeodesyBook(IGeodesyBook* Value) = 0;
    virtual HRESULT _Set_GeodesyBook(IGeodesyBook** Value) = 0;
    // Modal is optional (0); any non-zero value counts as true.
    virtual HRESULT Open(WordBool Modal) = 0;
    virtual HRESULT Close() = 0;
    virtual HRESULT Get_NumberPrecision(int32_t* Value) = 0;
    // Unlike every other put of the library, this one takes its value by
    // reference.
    virtual HRESULT Set_NumberPrecision(int32_t* Value) = 0;
    virtual HRESULT Get_AngleMode(AngleModeConstants* Value) = 0;
    virtual HRESULT Set_AngleMode(AngleModeConstants Value) = 0;
    virtual HRESULT Get_ActiveFieldTraverse(IFieldTraverse** Value) = 0;
    virtual HRESULT Set_ActiveFieldTraverse(IFieldTraverse* Value) = 0;
    virtual HRESULT _Set_ActiveFieldTraverse(IFieldTraverse** Value) = 0;
    virtual HRESULT Get_ActiveFieldTraversePoint(IGeoPoint** Value) = 0;
    virtual HRESULT Set_ActiveFieldTraversePoint(IGeoPoint* Value) = 0;
    virtual HRESULT _Set_ActiveFieldTraversePoint(IGeoPoint** Value) = 0;
    virtual HRESULT Get_ActiveSurvey(ISurvey** Value) = 0;
    virtual HRESULT Set_ActiveSurvey(ISurvey* Value) = 0;
    virtual HRESULT _Set_ActiveSurvey(ISurvey** Value) = 0;
    virtual HRESULT Get_ActiveSurveyPoint(ISurveyPoint** Value) = 0;
    virtual HRESULT Set_ActiveSurveyPoint(ISurveyPoint* Value) = 0;
    virtual HRESULT _Set_ActiveSurveyPoint(ISurveyPoint** Value) = 0;
    virtual HRESULT Get_ActiveAdditionalPoint(IAdditionalPoint** Value) = 0;
    virtual HRESULT Set_ActiveAdditionalPoint(IAdditionalPoint* Value) = 0;
    virtual HRESULT _Set_ActiveAdditionalPoint(IAdditionalPoint** Value) = 0;
    virtual HRESULT Get_ActivePage(SurveyEditorPageConstants* Value) = 0;
    virtual HRESULT Set_ActivePage(SurveyEditorPageConstants Value) = 0;
    // Refills the window from its book.
    virtual HRESULT Update() = 0;
    // Commands of a plug-in: Name is the menu caption, CommandID what the
    // plug-in is called back with, Instance the plug-in's module.
    virtual HRESULT AddImportTask(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance) = 0;
    virtual HRESULT AddExportTask(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance) = 0;
    virtual HRESULT AddTask(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance) = 0;
    virtual HRESULT Get_ApplicationHandle(OLE_HANDLE* Value) = 0;
    virtual HRESULT ZoomToAll() = 0;

protected:
    ~ISurveyEditor() = default;
};
