/*
 * Gives a concrete automation object over ISurveyEditor whose bodies ignore their arguments and
 * never write an out parameter, so a fake derived from it overrides only the members a test
 * reaches and any other call leaves the caller's output as it was. Object-valued properties come
 * as a Get_, a Set_ and a _Set_ member, the last a put by reference taking a pointer to the
 * interface pointer; overriding one of the three leaves the other two failing.
 */
#pragma once
// The editor window's automation interface with every member answering
// E_NOTIMPL: the base of the test fakes, which override what they serve.

#include "platform/com/auto_object.h"
#include "platform/text/wide_string.h"
#include "typelib/book_interface.h"
#include "typelib/editor_interface.h"
#include "typelib/measuring_interfaces.h"

class TUnimplementedSurveyEditor : public TAutoObject<ISurveyEditor> {
public:
    // Nothing is written through the out pointer, so a caller must check the HRESULT before
    // reading the book pointer it passed in.
    HRESULT Get_GeodesyBook(IGeodesyBook**) override { return E_NOTIMPL; }
    HRESULT Set_GeodesyBook(IGeodesyBook*) override { return E_NOTIMPL; }
    HRESULT _Set_GeodesyBook(IGeodesyBook**) override { return E_NOTIMPL; }
    HRESULT Open(WordBool) override { return E_NOTIMPL; }
    HRESULT Close() override { return E_NOTIMPL; }
    HRESULT Get_NumberPrecision(int32_t*) override { return E_NOTIMPL; }
    HRESULT Set_NumberPrecision(int32_t*) override { return E_NOTIMPL; }
    HRESULT Get_AngleMode(AngleModeConstants*) override { return E_NOTIMPL; }
    HRESULT Set_AngleMode(AngleModeConstants) override { return E_NOTIMPL; }
    HRESULT Get_ActiveFieldTraverse(IFieldTraverse**) override { return E_NOTIMPL; }
    HRESULT Set_ActiveFieldTraverse(IFieldTraverse*) override { return E_NOTIMPL; }
    HRESULT _Set_ActiveFieldTraverse(IFieldTraverse**) override { return E_NOTIMPL; }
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
    HRESULT Update() override { return E_NOTIMPL; }
    // AddImportTask, AddExportTask and AddTask share one signature, a name, an integer and a
    // handle; each fails here without looking at any of them.
    HRESULT AddImportTask(const WideString&, int32_t, OLE_HANDLE) override { return E_NOTIMPL; }
    HRESULT AddExportTask(const WideString&, int32_t, OLE_HANDLE) override { return E_NOTIMPL; }
    HRESULT AddTask(const WideString&, int32_t, OLE_HANDLE) override { return E_NOTIMPL; }
    // No handle is written; a test that needs one must use a fake that overrides this getter.
    HRESULT Get_ApplicationHandle(OLE_HANDLE*) override { return E_NOTIMPL; }
    HRESULT ZoomToAll() override { return E_NOTIMPL; }
};
