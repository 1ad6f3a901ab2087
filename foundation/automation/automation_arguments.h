#pragma once
// Checks of the arguments an automation member is handed: objects that are
// required, and automation objects of the model that must be the program's
// own, alive and of the right class. Each check raises the error the member
// then fails with.

#include "foundation/automation/automation_errors.h"
#include "foundation/automation/com_object_link.h"
#include "foundation/automation/handle_table.h"
#include "platform/system/exceptions.h"

// Object itself; raises "COM object is empty" when it is nil.
template <class I>
I& RequireObject(I* Object)
{
    if (Object == nullptr)
        RaiseComObjectEmpty();
    return *Object;
}

// The live model object Handle names, whose root class is TModel. Raises for
// 0 and for an id that names no live object, and the class-cast error for a
// model object of another root class.
template <class TModel>
TModel& ModelFromHandle(OLE_HANDLE Handle)
{
    const TComObjectLink* link = AutomationHandles().Find(Handle);
    if (link == nullptr)
        RaiseUnknownHandle(Handle);
    TModel* model = link->Owner<TModel>();
    if (model == nullptr)
        RaiseInvalidCast();
    return *model;
}

// The model object behind Argument, found through its Handle. Raises for a
// nil argument, for an object that is not one of the program's own model
// automation objects, for a detached one, and as ModelFromHandle does.
// The caller then tests the model object's class.
template <class TModel>
TModel& ArgumentModel(IUnknown* Argument)
{
    const ComPtr<IUnknown> identity = QueryAs<IUnknown>(&RequireObject(Argument));
    const TModelLinkBase* link = FindModelLink(identity.Get());
    if (link == nullptr)
        RaiseForeignAutomationObject();
    const OLE_HANDLE handle = link->Handle();
    if (handle == 0)
        RaiseDetachedAutomationObject();
    return ModelFromHandle<TModel>(handle);
}

// Raises unless the two books are the same one: a link stored in a model
// object must stay within its book.
template <class TBook>
void CheckSameBook(const TBook* Book, const TBook* OtherBook)
{
    if (Book != OtherBook)
        RaiseObjectOfAnotherBook();
}
