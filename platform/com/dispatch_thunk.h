#pragma once
// Inner workings of the dispatch tables (dispatch_table.h): the generated
// function that unpacks Invoke's variants into a member function's
// parameters, calls it and packs its result. Included by dispatch_table.h
// once TDispatchCall is defined; include that header instead.

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace dispatch_detail {

template <class F>
struct TMemberTraits;

template <class I, class... P>
struct TMemberTraits<HRESULT (I::*)(P...)> {
    using Interface = I;
    using Params = std::tuple<P...>;
    static constexpr uint32_t Arity = sizeof...(P);
};

template <class T>
constexpr bool IsInterface = std::is_class_v<T> && std::is_base_of_v<IUnknown, T>;

// The variant type a value of T travels as.
template <class T>
constexpr VARTYPE VariantTypeOf()
{
    if constexpr (std::is_same_v<T, int16_t>)
        return VT_I2;
    else if constexpr (std::is_same_v<T, int32_t>)
        return VT_I4;
    else if constexpr (std::is_same_v<T, uint8_t>)
        return VT_UI1;
    else if constexpr (std::is_same_v<T, float>)
        return VT_R4;
    else if constexpr (std::is_same_v<T, double>)
        return VT_R8;
    else if constexpr (std::is_same_v<T, WordBool>)
        return VT_BOOL;
    else if constexpr (std::is_same_v<T, DATE>)
        return VT_DATE;
    else if constexpr (std::is_same_v<T, std::u16string>)
        return VT_BSTR;
    else if constexpr (std::is_same_v<T, OleVariant>)
        return VT_VARIANT;
    else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == 4, "automation enumerations are 32-bit");
        return VT_I4;
    } else
        static_assert(sizeof(T) == 0, "this parameter type cannot cross IDispatch");
}

template <class T>
HRESULT FromVariant(const OleVariant& arg, T& out)
{
    if constexpr (std::is_same_v<T, OleVariant>) {
        out = arg.Dereferenced();
        return S_OK;
    } else {
        OleVariant v;
        const HRESULT hr = VariantChangeType(v, arg, VariantTypeOf<T>());
        if (FAILED(hr))
            return hr;
        // V now holds exactly the type, so these reads cannot fail.
        if constexpr (std::is_same_v<T, int16_t>)
            out = v.AsInt16();
        else if constexpr (std::is_same_v<T, int32_t>)
            out = v.AsInt32();
        else if constexpr (std::is_same_v<T, uint8_t>)
            out = v.AsByte();
        else if constexpr (std::is_same_v<T, float>)
            out = v.AsSingle();
        else if constexpr (std::is_same_v<T, double>)
            out = v.AsDouble();
        else if constexpr (std::is_same_v<T, WordBool>)
            out = v.AsWordBool();
        else if constexpr (std::is_same_v<T, DATE>)
            out = v.AsDate();
        else if constexpr (std::is_same_v<T, std::u16string>)
            out = v.AsString();
        else
            out = static_cast<T>(v.AsInt32());
        return S_OK;
    }
}

template <class T>
OleVariant ToVariant(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return OleVariant(static_cast<int32_t>(value));
    else
        return OleVariant(value);
}

// Sets *Out to Arg's interface Iid (null for an empty variant or a null
// reference); DISP_E_TYPEMISMATCH when Arg holds no interface or the object
// lacks Iid.
HRESULT InterfaceFromVariant(const OleVariant& arg, const IID& iid, void** out);

// FromVariant and ToVariant for interface parameters.
template <class J>
HRESULT FromVariant(const OleVariant& arg, ComPtr<J>& out)
{
    void* p = nullptr;
    const HRESULT hr = InterfaceFromVariant(arg, IIDOf<J>(), &p);
    out = ComPtr<J>::Attach(static_cast<J*>(p));
    return hr;
}

template <class J>
OleVariant ToVariant(const ComPtr<J>& value)
{
    return OleVariant(value.Get());
}

// A parameter passed by value (or const reference).
template <class T>
struct TValueArg {
    T Value{};
    HRESULT Load(const OleVariant& arg) { return FromVariant(arg, Value); }
    const T& Pass() const { return Value; }
    HRESULT Store(const OleVariant&) const { return S_OK; }
};

// A parameter passed by reference (T*), or a result.
template <class T>
struct TValueRefArg {
    T Value{};
    HRESULT Load(const OleVariant& arg) { return FromVariant(arg, Value); }
    T* Pass() { return &Value; }
    HRESULT Store(const OleVariant& arg) const { return arg.IsByRef() ? arg.SetReferenced(Result()) : S_OK; }
    OleVariant Result() const { return ToVariant(Value); }
};

// An interface parameter (J*).
template <class J>
struct TInterfaceArg : TValueArg<ComPtr<J>> {
    J* Pass() const { return this->Value.Get(); }
};

// An interface passed by reference (J**), or an interface result: the
// callee may replace the reference it finds.
template <class J>
struct TInterfaceRefArg : TValueRefArg<ComPtr<J>> {
    J** Pass() { return this->Value.GetAddressOf(); }
};

// A safe array parameter (TSafeArray*): the array the variant holds, null
// for an empty or null variant; any other value does not convert.
struct TSafeArrayArg {
    OleVariant Holder;
    HRESULT Load(const OleVariant& arg)
    {
        Holder = arg.Dereferenced();
        return Holder.IsArray() || Holder.IsEmpty() || Holder.IsNull() ? S_OK : DISP_E_TYPEMISMATCH;
    }
    TSafeArray* Pass() { return Holder.Array(); }
    HRESULT Store(const OleVariant&) const { return S_OK; }
};

template <class P, class = void>
struct TParamFor {
    using Type = TValueArg<std::remove_cvref_t<P>>;
};
template <class J>
struct TParamFor<J*, std::enable_if_t<IsInterface<J>>> {
    using Type = TInterfaceArg<J>;
};
template <class J>
struct TParamFor<J**, std::enable_if_t<IsInterface<J>>> {
    using Type = TInterfaceRefArg<J>;
};
template <class T>
struct TParamFor<T*, std::enable_if_t<!IsInterface<T> && !std::is_pointer_v<T>>> {
    using Type = TValueRefArg<T>;
};

template <>
struct TParamFor<TSafeArray*, void> {
    using Type = TSafeArrayArg;
};

template <class P>
using TParam = typename TParamFor<P>::Type;

template <class I>
void CollectTables(std::vector<const TDispatchTable*>& tables)
{
    if constexpr (!std::is_same_v<I, IDispatch>) {
        static_assert(std::is_base_of_v<IDispatch, I>, "dispatch tables belong to dispatch interfaces");
        const TDispatchTable* own = &I::DispatchTable();
        bool known = false;
        for (const TDispatchTable* t : tables)
            known = known || t == own;
        if (!known)
            tables.push_back(own);
        CollectTables<typename I::BaseInterface>(tables);
    }
}

// Calls Step(argument, its variant) for each argument in turn; stops at the
// first that fails, noting it.
template <class Tuple, class Step, size_t... K>
HRESULT ForEachArg(Tuple& args, TDispatchCall& call, Step step, std::index_sequence<K...>)
{
    HRESULT hr = S_OK;
    [[maybe_unused]] const auto visit = [&](auto& arg, size_t index) {
        if (SUCCEEDED(hr) && FAILED(hr = step(arg, *call.Args[index])))
            call.ArgError = static_cast<uint32_t>(index);
    };
    (visit(std::get<K>(args), K), ...);
    return hr;
}

// Converts the call's arguments, calls Fn on Object and converts back.
template <auto Fn, bool HasResult>
HRESULT DispatchThunk(IDispatch* object, TDispatchCall& call)
{
    using Traits = TMemberTraits<decltype(Fn)>;
    using I = typename Traits::Interface;
    constexpr uint32_t ArgCount = Traits::Arity - (HasResult ? 1 : 0);
    using Indices = std::make_index_sequence<ArgCount>;
    return [&]<size_t... K>(std::index_sequence<K...>) -> HRESULT {
        std::tuple<TParam<std::tuple_element_t<K, typename Traits::Params>>...> args;
        HRESULT hr = ForEachArg(
            args, call, [](auto& arg, const OleVariant& v) { return arg.Load(v); }, Indices{});
        if (FAILED(hr))
            return hr;
        I* self = static_cast<I*>(object);
        if constexpr (HasResult) {
            TParam<std::tuple_element_t<ArgCount, typename Traits::Params>> result;
            hr = (self->*Fn)(std::get<K>(args).Pass()..., result.Pass());
            if (SUCCEEDED(hr) && call.Result != nullptr)
                *call.Result = result.Result();
        } else {
            hr = (self->*Fn)(std::get<K>(args).Pass()...);
        }
        if (FAILED(hr)) {
            call.MemberFailed = true;
            return hr;
        }
        return ForEachArg(
            args, call, [](const auto& arg, const OleVariant& v) { return arg.Store(v); }, Indices{});
    }(Indices{});
}

// A table entry calling Fn; with HasResult, Fn's last parameter is the
// result, which callers do not pass.
template <auto Fn, bool HasResult>
TDispatchMember MemberEntry(std::string_view name, DISPID dispId, TDispatchKind kind,
                            std::string_view help, std::vector<OleVariant> defaults = {})
{
    constexpr uint32_t ParamCount = TMemberTraits<decltype(Fn)>::Arity - (HasResult ? 1 : 0);
    return {name, dispId, kind, ParamCount, std::move(defaults), &DispatchThunk<Fn, HasResult>, help, 0};
}

} // namespace dispatch_detail
