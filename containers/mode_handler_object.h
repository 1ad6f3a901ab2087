#pragma once
// TCContainerModeHandler: the automation object of a container's mode
// handler (IContainerModeHandler), built-in or outside. The handler makes
// it on the first request for its interface and keeps a plain link to it;
// whichever goes first clears the other's. Once the handler is gone the
// members answer neutral values (-1 for GroupIndex and ItemIndex) with
// success.

#include "foundation/automation/com_object_link.h"
#include "platform/com/auto_object.h"
#include "typelib/container_mode_interfaces.h"

class TContainerModeHandler;

class TCContainerModeHandler : public TAutoObject<IContainerModeHandler> {
public:
    explicit TCContainerModeHandler(TContainerModeHandler* Handler);

    // The handler; null once it is gone.
    TContainerModeHandler* Handler() const { return link_.Get(); }

    HRESULT Get_GroupIndex(int32_t* Value) override;
    HRESULT Get_ItemIndex(int32_t* Value) override;
    HRESULT GetDescription(std::u16string* Caption, std::u16string* Hint, std::u16string* TwoLineCaption,
                           int32_t* ImageIndex, WordBool* Enabled, int32_t* ShortCut, int32_t* Group,
                           int32_t* Order) override;
    HRESULT Get_ItemGroupCount(int32_t* Value) override;
    HRESULT GetItemGroup(int32_t Group, std::u16string* Caption, int32_t* ItemCount, int32_t* ImageIndex) override;
    HRESULT GetItem(int32_t Group, int32_t Index, std::u16string* Caption, int32_t* ImageIndex, WordBool* Enabled,
                    int32_t* ShortCut) override;
    HRESULT Get_IsItemChecked(WordBool* Value) override;
    HRESULT DrawItemImage(int32_t Group, int32_t Index, HDC DC, int32_t Left, int32_t Top, int32_t Right,
                          int32_t Bottom) override;
    HRESULT GetGroupAndOrder(int32_t* Group, int32_t* Order) override;
    HRESULT Get_HasItems(WordBool* Value) override;
    HRESULT Get_IsCurrent(WordBool* Value) override;
    HRESULT Get_Name(std::u16string* Value) override;
    HRESULT Get_Events(IContainerModeEvents** Value) override;
    HRESULT Get_Handle(OLE_HANDLE* Value) override;

private:
    TModelLink<TContainerModeHandler> link_;

    template <class Body>
    HRESULT Act(Body&& body);
    template <class T, class Body>
    HRESULT Read(T* Value, T Neutral, Body&& body);
};
