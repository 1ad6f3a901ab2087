#pragma once
// The automation interfaces of a composition (the view settings that
// several containers share) and of what it keeps: named saved views
// (bookmarks) and the standard scales. Indexes count from 0. They stand
// outside the type library; clients call them through the function table.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/word_bool.h"
#include "typelib/ole_handle.h"

#include <cstdint>
#include <string>

class ICustomContainer;
class IModelPoint;

class IContainerBookmark : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{7771105F-170B-11D7-A13A-0050BF5A903A}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Name(std::u16string* Value) = 0;
    virtual HRESULT Set_Name(const std::u16string& Value) = 0;
    // The flat point the bookmark shows at the centre of the view; the
    // object handed out is a copy.
    virtual HRESULT Get_Center(IModelPoint** Value) = 0;
    virtual HRESULT Set_Center(IModelPoint* Value) = 0;
    virtual HRESULT _Set_Center(IModelPoint** Value) = 0;
    virtual HRESULT Get_Scale(double* Value) = 0;
    virtual HRESULT Set_Scale(double Value) = 0;
    virtual HRESULT Get_Number(int32_t* Value) = 0;

protected:
    ~IContainerBookmark() = default;
};

class IStandardScale : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{77711067-170B-11D7-A13A-0050BF5A903A}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Scale(double* Value) = 0;
    virtual HRESULT Set_Scale(double Value) = 0;
    // 1..9 stand for Ctrl+1..Ctrl+9, 10 for Ctrl+0; others for no shortcut.
    virtual HRESULT Get_HotKey(int32_t* Value) = 0;
    virtual HRESULT Set_HotKey(int32_t Value) = 0;
    virtual HRESULT Get_ShortCut(int32_t* Value) = 0;
    // The scale's display text with its shortcut in parentheses.
    virtual HRESULT Get_Text(std::u16string* Value) = 0;

protected:
    ~IStandardScale() = default;
};

class IComposition : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{77711731-170B-11D7-A13A-0050BF5A903A}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT InvalidateAll() = 0;
    virtual HRESULT ViewChangedAll() = 0;
    virtual HRESULT Get_ContainerCount(int32_t* Value) = 0;
    virtual HRESULT Get_Container(int32_t Index, ICustomContainer** Value) = 0;
    virtual HRESULT Get_StoredFlag2(int32_t* Value) = 0;
    virtual HRESULT Set_StoredFlag2(int32_t Value) = 0;
    virtual HRESULT Get_StoredFlag1(int32_t* Value) = 0;
    virtual HRESULT Set_StoredFlag1(int32_t Value) = 0;
    virtual HRESULT Get_SystemAxes(int32_t* Value) = 0;
    virtual HRESULT Set_SystemAxes(int32_t Value) = 0;
    // Radians.
    virtual HRESULT Get_SystemAxesRotation(double* Value) = 0;
    virtual HRESULT Set_SystemAxesRotation(double Value) = 0;
    virtual HRESULT Get_MainContainer(ICustomContainer** Value) = 0;
    virtual HRESULT Get_MinScale(double* Value) = 0;
    virtual HRESULT Set_MinScale(double Value) = 0;
    virtual HRESULT Get_MaxScale(double* Value) = 0;
    virtual HRESULT Set_MaxScale(double Value) = 0;
    virtual HRESULT Get_ShowScrollBars(WordBool* Value) = 0;
    virtual HRESULT Set_ShowScrollBars(WordBool Value) = 0;
    // Identifies the composition while it lives.
    virtual HRESULT Get_Handle(OLE_HANDLE* Value) = 0;
    // A bookmark of Container's current view.
    virtual HRESULT AddBookmark(ICustomContainer* Container, IContainerBookmark** Value) = 0;
    virtual HRESULT DeleteBookmark(int32_t Index) = 0;
    virtual HRESULT GoToBookmark(ICustomContainer* Container, int32_t Index) = 0;
    virtual HRESULT ClearBookmarks() = 0;
    virtual HRESULT Get_BookmarkCount(int32_t* Value) = 0;
    virtual HRESULT Get_Bookmark(int32_t Index, IContainerBookmark** Value) = 0;
    virtual HRESULT Get_StandardScaleCount(int32_t* Value) = 0;
    virtual HRESULT Get_StandardScale(int32_t Index, IStandardScale** Value) = 0;
    // Appends a scale of 1.0 without a shortcut.
    virtual HRESULT AddStandardScale(IStandardScale** Value) = 0;
    virtual HRESULT DeleteStandardScale(int32_t Index) = 0;
    // A TColor; a put recolours the containers of another colour.
    virtual HRESULT Get_BackColor(int32_t* Value) = 0;
    virtual HRESULT Set_BackColor(int32_t Value) = 0;
    virtual HRESULT Get_UnstoredFlag(int32_t* Value) = 0;
    virtual HRESULT Set_UnstoredFlag(int32_t Value) = 0;

protected:
    ~IComposition() = default;
};
