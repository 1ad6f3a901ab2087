#pragma once
// IGeodesyBook: a survey book as an automation object; where every client
// starts. It loads and saves the book file, lists, finds, adds and deletes
// field traverses, recalculates the book and opens it in the editor window.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/word_bool.h"
#include "platform/text/wide_string.h"
#include "typelib/library_ids.h"
#include "typelib/ole_handle.h"

#include <cstdint>

class IFieldTraverse;
class ISurveyEditor;

class IGeodesyBook : public IDispatch {
public:
    static constexpr GUID Iid = IID_IGeodesyBook;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    // Filename is optional (empty: the book's own name, else a file dialog).
    virtual HRESULT SaveToFile(const WideString& Filename) = 0;
    virtual HRESULT LoadFromFile(const WideString& Filename) = 0;
    // Modal is optional (false); the result is the editor window's interface.
    virtual HRESULT OpenEditor(WordBool Modal, ISurveyEditor** Value) = 0;
    virtual HRESULT Get_FieldTraverseCount(int32_t* Value) = 0;
    virtual HRESULT Get_FieldTraverses(int32_t Index, IFieldTraverse** Value) = 0;
    // Nil when no traverse has the name.
    virtual HRESULT FieldTraverseByName(const WideString& Name, IFieldTraverse** Value) = 0;
    virtual HRESULT AddFieldTraverse(IFieldTraverse** Value) = 0;
    virtual HRESULT DeleteFieldTraverse(int32_t Index) = 0;
    virtual HRESULT RemoveFieldTraverse(IFieldTraverse* FieldTraverse) = 0;
    virtual HRESULT Get_Modified(WordBool* Value) = 0;
    virtual HRESULT Set_Modified(WordBool Value) = 0;
    virtual HRESULT Get_Filename(WideString* Value) = 0;
    virtual HRESULT Recalculate() = 0;
    // Identifies the book while it lives; 0 for a detached object.
    virtual HRESULT Get_Handle(OLE_HANDLE* Value) = 0;

protected:
    ~IGeodesyBook() = default;
};
