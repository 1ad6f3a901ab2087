#pragma once
// The automation objects of a composition and of what it keeps: a bookmark
// (TCContainerBookmark, IContainerBookmark), a standard scale
// (TCStandardScale, IStandardScale) and the composition itself
// (TCComposition, IComposition). Each is made by its object on the first
// request for its interface and keeps a plain link back; whichever goes
// first clears the other's. Once the object is gone (a bookmark or scale
// deleted, the lists cleared or loaded anew, the composition destroyed)
// every member succeeds with a neutral value: 1.0 for a scale, $FFFFFF for
// the background colour, else 0, false, nil or an empty text.

#include "foundation/automation/com_object_link.h"
#include "platform/com/auto_object.h"
#include "typelib/composition_interfaces.h"

class TComposition;
class TContainerBookmark;
class TStandardScale;

// The members' common shape: Body runs on the wrapped object while it
// lives; a reading member first stores its neutral value.
template <class I, class TModel>
class TCompanionObject : public TAutoObject<I> {
public:
    explicit TCompanionObject(TModel* Model) : link_(this->GetUnknown(), Model) {}

    TModel* Model() const { return link_.Get(); }

protected:
    template <class Body>
    HRESULT Act(Body&& body)
    {
        return this->SafeCall([&] {
            if (TModel* model = Model())
                body(*model);
        });
    }
    template <class T, class Body>
    HRESULT Read(T* Value, T Neutral, Body&& body)
    {
        if (Value == nullptr)
            return E_POINTER;
        *Value = Neutral;
        return Act([&](TModel& m) { *Value = body(m); });
    }
    template <class J, class Body>
    HRESULT ReadObject(J** Value, Body&& body)
    {
        if (Value == nullptr)
            return E_POINTER;
        *Value = nullptr;
        return Act([&](TModel& m) { *Value = ComPtr<J>(body(m)).Detach(); });
    }

private:
    TModelLink<TModel> link_;
};

class TCContainerBookmark final : public TCompanionObject<IContainerBookmark, TContainerBookmark> {
public:
    using TCompanionObject::TCompanionObject;

    HRESULT Get_Name(std::u16string* Value) override;
    HRESULT Set_Name(const std::u16string& Value) override;
    // A detached copy of the centre.
    HRESULT Get_Center(IModelPoint** Value) override;
    HRESULT Set_Center(IModelPoint* Value) override;
    HRESULT _Set_Center(IModelPoint** Value) override;
    HRESULT Get_Scale(double* Value) override;
    // Stored as it is.
    HRESULT Set_Scale(double Value) override;
    HRESULT Get_Number(int32_t* Value) override;
};

class TCStandardScale final : public TCompanionObject<IStandardScale, TStandardScale> {
public:
    using TCompanionObject::TCompanionObject;

    HRESULT Get_Scale(double* Value) override;
    HRESULT Set_Scale(double Value) override;
    HRESULT Get_HotKey(int32_t* Value) override;
    HRESULT Set_HotKey(int32_t Value) override;
    HRESULT Get_ShortCut(int32_t* Value) override;
    HRESULT Get_Text(std::u16string* Value) override;
};

class TCComposition : public TCompanionObject<IComposition, TComposition> {
public:
    using TCompanionObject::TCompanionObject;

    HRESULT InvalidateAll() override;
    HRESULT ViewChangedAll() override;
    HRESULT Get_ContainerCount(int32_t* Value) override;
    HRESULT Get_Container(int32_t Index, ICustomContainer** Value) override;
    HRESULT Get_StoredFlag2(int32_t* Value) override;
    HRESULT Set_StoredFlag2(int32_t Value) override;
    HRESULT Get_StoredFlag1(int32_t* Value) override;
    HRESULT Set_StoredFlag1(int32_t Value) override;
    HRESULT Get_SystemAxes(int32_t* Value) override;
    HRESULT Set_SystemAxes(int32_t Value) override;
    HRESULT Get_SystemAxesRotation(double* Value) override;
    HRESULT Set_SystemAxesRotation(double Value) override;
    HRESULT Get_MainContainer(ICustomContainer** Value) override;
    HRESULT Get_MinScale(double* Value) override;
    HRESULT Set_MinScale(double Value) override;
    HRESULT Get_MaxScale(double* Value) override;
    HRESULT Set_MaxScale(double Value) override;
    HRESULT Get_ShowScrollBars(WordBool* Value) override;
    HRESULT Set_ShowScrollBars(WordBool Value) override;
    HRESULT Get_Handle(OLE_HANDLE* Value) override;
    HRESULT AddBookmark(ICustomContainer* Container, IContainerBookmark** Value) override;
    HRESULT DeleteBookmark(int32_t Index) override;
    HRESULT GoToBookmark(ICustomContainer* Container, int32_t Index) override;
    HRESULT ClearBookmarks() override;
    HRESULT Get_BookmarkCount(int32_t* Value) override;
    HRESULT Get_Bookmark(int32_t Index, IContainerBookmark** Value) override;
    HRESULT Get_StandardScaleCount(int32_t* Value) override;
    HRESULT Get_StandardScale(int32_t Index, IStandardScale** Value) override;
    HRESULT AddStandardScale(IStandardScale** Value) override;
    HRESULT DeleteStandardScale(int32_t Index) override;
    HRESULT Get_BackColor(int32_t* Value) override;
    // Recolours and redraws the containers of another colour only.
    HRESULT Set_BackColor(int32_t Value) override;
    HRESULT Get_UnstoredFlag(int32_t* Value) override;
    HRESULT Set_UnstoredFlag(int32_t Value) override;
};
