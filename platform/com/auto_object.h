#pragma once
// TAutoObject<I>: the base of the program's automation objects. It
// implements IUnknown, IDispatch over the dispatch tables of I and of the
// interfaces I extends (dispatch_table.h), and ISupportErrorInfo; the derived
// class implements I's own functions, each as
//
//   HRESULT TCPoint::Get_X(int32_t* Value)
//   {
//       return SafeCall([&] { *Value = FPoint.X; });
//   }
//
// so that an exception raised by the work becomes the member's failure
// result with error information, the source being the ProgID and the
// interface the default interface of the class's factory (found by the
// object's C++ class). An object counts for the server's lifetime only when
// a class factory made it for a client.

#include "platform/com/class_factory.h"
#include "platform/com/com_server.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/com/interfaced_object.h"
#include "platform/com/safe_call.h"

#include <exception>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

template <class I>
class TAutoObject : public TInterfacedObject<I, ISupportErrorInfo> {
    static_assert(std::is_base_of_v<IDispatch, I>, "an automation object implements a dispatch interface");

public:
    using DefaultInterface = I;

    HRESULT GetTypeInfoCount(uint32_t* count) override
    {
        if (count == nullptr)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }

    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo** info) override
    {
        if (info != nullptr)
            *info = nullptr;
        return E_NOTIMPL;
    }

    HRESULT GetIDsOfNames(const IID& iid, const char16_t* const* names, uint32_t count, LCID,
                          DISPID* dispIds) override
    {
        return DispatchTableGetIDsOfNames(DispatchTablesOf<I>(), iid, names, count, dispIds);
    }

    HRESULT Invoke(DISPID dispId, const IID& iid, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* excepInfo, uint32_t* argErr) override
    {
        return DispatchTableInvoke(DispatchTablesOf<I>(), static_cast<I*>(this), dispId, iid, flags, params,
                                   result, excepInfo, argErr);
    }

    HRESULT InterfaceSupportsErrorInfo(const IID& iid) override
    {
        return FindInterfaceInChain<I>(this, iid) != nullptr ? S_OK : S_FALSE;
    }

    // Makes the object count for the server's lifetime, once.
    void CountForServer()
    {
        if (!FCounted) {
            FCounted = true;
            ComServer().CountObject(true);
        }
    }

    // The factory registered for the object's class; null when there is none.
    const TComObjectFactory* Factory() const { return ComClassManager().GetFactoryFromClass(typeid(*this)); }

protected:
    TAutoObject() = default;
    ~TAutoObject() override
    {
        if (FCounted)
            ComServer().CountObject(false);
    }

    // Runs Body (the work of one automation member): S_OK when it returns
    // normally, else the failure result of SafeCallException.
    template <class Body>
    HRESULT SafeCall(Body&& body) noexcept
    {
        try {
            body();
            return S_OK;
        } catch (...) {
            return SafeCallException(std::current_exception());
        }
    }

    // Turns an exception that escaped a member into its result and error
    // information (HandleSafeCallException with the class's factory data).
    virtual HRESULT SafeCallException(std::exception_ptr error)
    {
        const TComObjectFactory* f = Factory();
        if (f == nullptr)
            return HandleSafeCallException(error, IIDOf<I>(), {}, {});
        return HandleSafeCallException(error, f->Info().ErrorIID, f->ProgID(), f->Info().HelpFile);
    }

private:
    bool FCounted = false;
};
