#pragma once
// The link pair between a model object and its automation object.
//
// The model object holds a TComObjectLink (its field ComObject): a weak link
// that does not keep the automation object alive. The automation object
// holds a TModelLink: a plain link to the model object. Whichever side is
// destroyed first clears the other's link; an automation object whose model
// object is gone is detached (its members then succeed and change nothing).
//
// The model side also owns the model object's Handle (handle_table.h), and
// the automation side makes the object recognisable as one of the program's
// own: FindModelLink finds it by its identity, so an argument that some
// other implementation of an interface hands in is told apart without
// trusting anything it says.
//
// A model object declares, with its root class as TModel:
//   TComObjectLink ComObject{this};
// chooses the class of its automation object (its class map entry):
//   TComClass<TMeasuring> GetComClass() { return &MakeModelComObject<TCSurvey, TMeasuring>; }
// and makes that object on the first request:
//   ComObject.Object([&] { return GetComClass()(this); })
// where TCSurvey's constructor binds its TModelLink to the model object.

#include "platform/com/com_ptr.h"
#include "platform/com/interfaced_object.h"
#include "platform/com/unknown.h"
#include "typelib/ole_handle.h"

#include <functional>
#include <typeindex>
#include <typeinfo>

class TModelLinkBase;

// The model side.
class TComObjectLink {
public:
    // Owner: the model object holding this link, as its root class TModel;
    // handles resolve to owners of exactly that class (ModelFromHandle).
    template <class TModel>
    explicit TComObjectLink(TModel* Owner) : FOwner(Owner), FOwnerClass(typeid(TModel))
    {
    }
    TComObjectLink(const TComObjectLink&) = delete;
    TComObjectLink& operator=(const TComObjectLink&) = delete;
    // Detaches the automation object and gives up the handle.
    ~TComObjectLink();

    // The automation object while it lives (its identity), else null.
    ComPtr<IUnknown> Object() const;
    // The living automation object, or the one Make creates; Make's object
    // binds itself to this link through its TModelLink.
    ComPtr<IUnknown> Object(const std::function<ComPtr<IUnknown>()>& Make);

    // The owner's handle, given out on the first request and the same until
    // the owner dies.
    OLE_HANDLE Handle();

    // The owner when its root class is TModel, else null.
    template <class TModel>
    TModel* Owner() const
    {
        return FOwnerClass == typeid(TModel) ? static_cast<TModel*>(FOwner) : nullptr;
    }

private:
    friend class TModelLinkBase;

    void* FOwner;
    std::type_index FOwnerClass;
    TModelLinkBase* FPeer = nullptr;
    OLE_HANDLE FHandle = 0;
};

// The automation side, without the model object's type.
class TModelLinkBase {
public:
    TModelLinkBase(const TModelLinkBase&) = delete;
    TModelLinkBase& operator=(const TModelLinkBase&) = delete;

    // True once the model object is gone.
    bool Detached() const { return FModelSide == nullptr; }
    // The model object's handle; 0 when detached.
    OLE_HANDLE Handle() const;

protected:
    // Object: the identity of the automation object that holds this link.
    // A model object that still had an automation object leaves that one
    // detached.
    TModelLinkBase(IUnknown* Object, TComObjectLink& ModelSide);
    // Clears the model object's ComObject.
    ~TModelLinkBase();

private:
    friend class TComObjectLink;

    IUnknown* FObject;
    TComObjectLink* FModelSide;
};

// The automation side: the plain link to a model object of class TModel (it
// declares its TComObjectLink as the field ComObject).
template <class TModel>
class TModelLink : public TModelLinkBase {
public:
    TModelLink(IUnknown* Object, TModel* Model) : TModelLinkBase(Object, Model->ComObject), FModel(Model) {}

    // The model object; null when detached.
    TModel* Get() const { return Detached() ? nullptr : FModel; }

private:
    TModel* FModel;
};

// How a model object of root class TModel makes its automation object: the
// class map entry it chooses.
template <class TModel>
using TComClass = ComPtr<IUnknown> (*)(TModel* Model);

// A new automation object of class T for Model (T's constructor takes the
// model object and binds its TModelLink), as its identity; not counted for
// the server's lifetime.
template <class T, class TModel>
ComPtr<IUnknown> MakeModelComObject(TModel* Model)
{
    const ComPtr<T> object = MakeComObject<T>(Model);
    return ComPtr<IUnknown>(object->GetUnknown());
}

// The automation link of one of the program's own model automation objects,
// found by the object's identity (its IUnknown); null for any other object.
TModelLinkBase* FindModelLink(IUnknown* Identity);
