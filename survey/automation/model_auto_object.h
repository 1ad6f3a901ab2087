#pragma once
// TModelAutoObject<I, TModel>: the base of the automation objects of the
// survey model (points, measurings, the book). It holds the plain link to
// the model object (com_object_link.h) and gives the members the two shapes
// they all share:
//
//   HRESULT Get_Length(double* Value) override
//   {
//       return ReadModel<TCustomSurveyPoint>(Value, [](TCustomSurveyPoint& p) { return p.Length; });
//   }
//   HRESULT Set_Length(double Value) override
//   {
//       return ChangeModel<TCustomSurveyPoint>([&](TCustomSurveyPoint& p) { p.SetLength(Value); });
//   }
//
// Both run inside the failure convention (TAutoObject::SafeCall). A detached
// object (its model object is gone) succeeds without running the work: a
// get answers the empty value of its type (0, false, "", nil), a put or
// method changes nothing. A get given no place for its result fails with
// E_POINTER and does nothing.
//
// ComObjectAs<J>(Model) gives a model object's automation object as the
// interface J a member declares, or nil for no model object.

#include "foundation/automation/com_object_link.h"
#include "platform/com/auto_object.h"
#include "platform/com/com_ptr.h"
#include "platform/system/exceptions.h"
#include "typelib/ole_handle.h"

#include <optional>
#include <type_traits>
#include <typeinfo>

template <class I, class TModel>
class TModelAutoObject : public TAutoObject<I> {
public:
    // An object without a model object, as a class factory makes it: it is
    // detached from the start.
    TModelAutoObject() = default;
    // The automation object of Model, which from now on hands this object out.
    explicit TModelAutoObject(TModel* Model) { BindModel(Model); }

protected:
    // Links this object to Model (once, in a constructor).
    void BindModel(TModel* Model) { FModel.emplace(this->GetUnknown(), Model); }

    // The model object; null when detached.
    TModel* Model() const { return FModel ? FModel->Get() : nullptr; }
    // The model object as M; null when detached. Raises the class-cast
    // error when the model object is no M.
    template <class M>
    M* ModelAs() const
    {
        TModel* model = Model();
        if (model == nullptr)
            return nullptr;
        M* m = CastModel<M>(model);
        if (m == nullptr)
            RaiseInvalidCast();
        return m;
    }
    // The model object as M; null when detached or when it is no M.
    template <class M>
    M* ModelOrNull() const
    {
        TModel* model = Model();
        return model != nullptr ? CastModel<M>(model) : nullptr;
    }
    // The model object's handle; 0 when detached.
    OLE_HANDLE ModelHandle() const { return FModel ? FModel->Handle() : 0; }
    // The Handle get: *Value := ModelHandle.
    HRESULT ReadHandle(OLE_HANDLE* Value)
    {
        if (Value == nullptr)
            return E_POINTER;
        return this->SafeCall([&] { *Value = ModelHandle(); });
    }

    // A get: *Value := Read (the model object as M), or the empty value when
    // detached. Read may return a ComPtr, whose reference goes to the caller.
    template <class M = TModel, class T, class F>
    HRESULT ReadModel(T* Value, F&& Read)
    {
        if (Value == nullptr)
            return E_POINTER;
        return this->SafeCall([&] {
            *Value = T{};
            M* m = ModelAs<M>();
            if (m == nullptr)
                return;
            if constexpr (std::is_pointer_v<T>)
                *Value = Read(*m).Detach();
            else
                *Value = Read(*m);
        });
    }

    // A put or method: Change (the model object as M); nothing when detached.
    template <class M = TModel, class F>
    HRESULT ChangeModel(F&& Change)
    {
        return this->SafeCall([&] {
            if (M* m = ModelAs<M>())
                Change(*m);
        });
    }

private:
    // Model as M, or null. The model object stays the same while linked,
    // so the cast found for the class last asked for is kept: every member
    // call asks for it again.
    template <class M>
    M* CastModel(TModel* Model) const
    {
        if constexpr (std::is_same_v<M, TModel>) {
            return Model;
        } else {
            if (FCastClass == &typeid(M))
                return static_cast<M*>(FCast);
            M* m = dynamic_cast<M*>(Model);
            if (m != nullptr) {
                FCastClass = &typeid(M);
                FCast = m;
            }
            return m;
        }
    }

    std::optional<TModelLink<TModel>> FModel;
    mutable const std::type_info* FCastClass = nullptr;
    mutable void* FCast = nullptr;
};

// The automation object of Model as J (Model declares GetComObject); nil for
// a null Model. Raises the class-cast error when the object lacks J.
template <class J, class TModel>
ComPtr<J> ComObjectAs(TModel* Model)
{
    if (Model == nullptr)
        return nullptr;
    ComPtr<J> object;
    // GetComObject gives the object as its own interface already.
    if constexpr (std::is_same_v<decltype(Model->GetComObject()), ComPtr<J>>)
        object = Model->GetComObject();
    else
        object = Model->GetComObject().template As<J>();
    if (!object)
        RaiseInvalidCast();
    return object;
}
