/*
 * Keeps the two sides of a model/automation link pointing at each other, plus a process-wide table
 * from automation identity to link. Each constructor and destructor on either side first clears or
 * resets the peer's pointer, so neither side keeps a pointer to a destroyed partner. The identity
 * table is what FindModelLink consults. Handles enter the shared handle table only when first
 * asked for.
 */
#include "foundation/automation/com_object_link.h"

#include "foundation/automation/handle_table.h"
#include "foundation/collections/pointer_map.h"

namespace {

// The program's own model automation objects alive, by identity. A flat
// table: objects are made and freed on every automation get, and a node
// per entry would double the allocations.
TPointerMap<TModelLinkBase*>& LiveModelObjects()
{
    static TPointerMap<TModelLinkBase*> objects;
    return objects;
}

} // namespace

TComObjectLink::~TComObjectLink()
{
    // Clearing the peer's back-pointer detaches the automation object, so its TModelLink then
    // returns null.
    if (FPeer != nullptr)
        FPeer->FModelSide = nullptr;
    // A handle of 0 was never given out, so there is nothing to remove.
    if (FHandle != 0)
        AutomationHandles().Remove(FHandle);
}

ComPtr<IUnknown> TComObjectLink::Object() const
{
    return FPeer != nullptr ? ComPtr<IUnknown>(FPeer->FObject) : nullptr;
}

ComPtr<IUnknown> TComObjectLink::Object(const std::function<ComPtr<IUnknown>()>& Make)
{
    if (FPeer != nullptr)
        return Object();
    // Make's object sets FPeer from its TModelLink constructor, so later calls return that object
    // while it lives.
    return Make();
}

OLE_HANDLE TComObjectLink::Handle()
{
    if (FHandle == 0)
        FHandle = AutomationHandles().Add(this);
    return FHandle;
}

TModelLinkBase::TModelLinkBase(IUnknown* Object, TComObjectLink& ModelSide) : FObject(Object), FModelSide(&ModelSide)
{
    // An earlier automation object is detached before this one takes the model side, so only one
    // peer refers to it.
    if (ModelSide.FPeer != nullptr)
        ModelSide.FPeer->FModelSide = nullptr;
    ModelSide.FPeer = this;
    TPointerMap<TModelLinkBase*>& objects = LiveModelObjects();
    // An entry under the same identity is replaced, not inserted again, so the table holds one
    // link per identity.
    if (TModelLinkBase** entry = objects.Find(Object))
        *entry = this;
    else
        objects.Insert(Object, this);
}

TModelLinkBase::~TModelLinkBase()
{
    if (FModelSide != nullptr)
        FModelSide->FPeer = nullptr;
    LiveModelObjects().Erase(FObject);
}

OLE_HANDLE TModelLinkBase::Handle() const { return FModelSide != nullptr ? FModelSide->Handle() : 0; }

TModelLinkBase* FindModelLink(IUnknown* Identity)
{
    TModelLinkBase** entry = LiveModelObjects().Find(Identity);
    return entry ? *entry : nullptr;
}
