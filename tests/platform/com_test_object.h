/*
 * Declares two dispatch interfaces, each with a static table that maps member names and DISPIDs
 * onto its vtable functions, and TTestCounter, which implements both through TAutoObject. Each
 * member except _Set_Child, which forwards to Set_Child, runs its body in SafeCall. A thrown
 * Exception or EOleSysError therefore comes back as an HRESULT with error information instead of
 * leaving the member. TestCounterClass gives the class its CLSID, ProgID and interface for the
 * factory tests.
 */
#pragma once
// A small automation class for the COM tests: a counter with properties of
// the common types, an indexed property, an interface property, a function
// with an optional parameter, a method with by-reference parameters and
// members that fail. ITestCounterEx extends ITestCounter by one property, so
// that the interface chain is exercised too.

#include "platform/com/auto_object.h"
#include "platform/com/dispatch_table.h"
#include "platform/system/exceptions.h"
#include "platform/com/ole_errors.h"
#include "platform/text/wide_string.h"

#include <array>

class ITestCounter : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{5A1C0001-0000-4000-8000-00000000C0DE}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Value(int32_t* Value) = 0;
    virtual HRESULT Set_Value(int32_t Value) = 0;
    virtual HRESULT Get_Name(std::u16string* Value) = 0;
    virtual HRESULT Set_Name(const std::u16string& Value) = 0;
    virtual HRESULT Get_Flag(WordBool* Value) = 0;
    virtual HRESULT Set_Flag(WordBool Value) = 0;
    virtual HRESULT Get_Item(int32_t Index, double* Value) = 0;
    virtual HRESULT Set_Item(int32_t Index, double Value) = 0;
    virtual HRESULT Get_Child(ITestCounter** Value) = 0;
    virtual HRESULT Set_Child(ITestCounter* Value) = 0;
    // The PUTREF form receives the interface pointer by address.
    virtual HRESULT _Set_Child(ITestCounter** Value) = 0;
    virtual HRESULT Add(double X, double Y, double* Result) = 0;
    virtual HRESULT Swap(int32_t* A, int32_t* B) = 0;
    virtual HRESULT Fail(const std::u16string& Message) = 0;
    virtual HRESULT FailWithCode(int32_t Code) = 0;
    virtual HRESULT Echo(const OleVariant& Value, OleVariant* Result) = 0;

protected:
    // Protected, so an object cannot be deleted through an interface pointer.
    ~ITestCounter() = default;
};

class ITestCounterEx : public ITestCounter {
public:
    static constexpr GUID Iid = GuidLiteral("{5A1C0002-0000-4000-8000-00000000C0DE}");
    using BaseInterface = ITestCounter;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Twice(int32_t* Value) = 0;

protected:
    ~ITestCounterEx() = default;
};

inline const TDispatchTable& ITestCounter::DispatchTable()
{
    // Entries that share a DISPID form one property, and DispGet, DispPut and DispPutRef pick
    // which Invoke flag each entry answers. Add's trailing {10.0} is the value Y takes when
    // missing, so 1.5 alone gives 11.5.
    static const TDispatchTable table{Iid, {
        DispGet<&ITestCounter::Get_Value>("Value", 1),
        DispPut<&ITestCounter::Set_Value>("Value", 1),
        DispGet<&ITestCounter::Get_Name>("Name", 2),
        DispPut<&ITestCounter::Set_Name>("Name", 2),
        DispGet<&ITestCounter::Get_Flag>("Flag", 3),
        DispPut<&ITestCounter::Set_Flag>("Flag", 3),
        DispGet<&ITestCounter::Get_Item>("Item", 4),
        DispPut<&ITestCounter::Set_Item>("Item", 4),
        DispGet<&ITestCounter::Get_Child>("Child", 5),
        DispPut<&ITestCounter::Set_Child>("Child", 5),
        DispPutRef<&ITestCounter::_Set_Child>("Child", 5),
        DispFunction<&ITestCounter::Add>("Add", 6, "X + Y", {10.0}),
        DispMethod<&ITestCounter::Swap>("Swap", 7),
        DispMethod<&ITestCounter::Fail>("Fail", 8),
        DispMethod<&ITestCounter::FailWithCode>("FailWithCode", 9),
        DispFunction<&ITestCounter::Echo>("Echo", 10),
    }};
    return table;
}

inline const TDispatchTable& ITestCounterEx::DispatchTable()
{
    static const TDispatchTable table{Iid, {
        DispGet<&ITestCounterEx::Get_Twice>("Twice", 0x101),
    }};
    return table;
}

// Used by the tests that register a factory. ciMultiInstance lets each creation make a new object.
inline const TComClassInfo TestCounterClass{
    GuidLiteral("{5A1C0003-0000-4000-8000-00000000C0DE}"), "KelvoTest.Counter", "Counter", "Test counter",
    ITestCounterEx::Iid, ciMultiInstance, tmBoth, {}};

class TTestCounter : public TAutoObject<ITestCounterEx> {
public:
    TTestCounter() { ++Alive; }
    ~TTestCounter() override { --Alive; }

    // Objects of the class alive, for the tests of freeing.
    static inline int Alive = 0;

    HRESULT Get_Value(int32_t* Value) override { return SafeCall([&] { *Value = FValue; }); }
    HRESULT Set_Value(int32_t Value) override { return SafeCall([&] { FValue = Value; }); }
    HRESULT Get_Name(std::u16string* Value) override { return SafeCall([&] { *Value = FName; }); }
    HRESULT Set_Name(const std::u16string& Value) override { return SafeCall([&] { FName = Value; }); }
    HRESULT Get_Flag(WordBool* Value) override { return SafeCall([&] { *Value = FFlag; }); }
    // Any nonzero WordBool becomes true. Get_Flag hands it back as a WordBool, which the dispatch
    // shows as -1.
    HRESULT Set_Flag(WordBool Value) override { return SafeCall([&] { FFlag = bool(Value); }); }
    HRESULT Get_Item(int32_t Index, double* Value) override
    {
        // CheckedIndex throws first for anything outside 0..2, with the index in the message, such
        // as "(5)", so at() itself is only reached with a valid index.
        return SafeCall([&] { *Value = FItems.at(CheckedIndex(Index)); });
    }
    HRESULT Set_Item(int32_t Index, double Value) override
    {
        return SafeCall([&] { FItems.at(CheckedIndex(Index)) = Value; });
    }
    HRESULT Get_Child(ITestCounter** Value) override
    {
        // The temporary ComPtr takes a new reference to FChild, and Detach passes that reference
        // to the caller, who then owns it. A null child gives null.
        return SafeCall([&] { *Value = ComPtr<ITestCounter>(FChild).Detach(); });
    }
    HRESULT Set_Child(ITestCounter* Value) override { return SafeCall([&] { FChild = Value; }); }
    // Forwards the pointed-to interface to Set_Child, so put and putref store the child the same
    // way.
    HRESULT _Set_Child(ITestCounter** Value) override { return Set_Child(*Value); }
    HRESULT Add(double X, double Y, double* Result) override { return SafeCall([&] { *Result = X + Y; }); }
    HRESULT Swap(int32_t* A, int32_t* B) override { return SafeCall([&] { std::swap(*A, *B); }); }
    HRESULT Fail(const std::u16string& Message) override
    {
        return SafeCall([&] { throw Exception(WideToUtf8(Message)); });
    }
    // Code becomes the HRESULT. When it is no failure code, such as 5, SafeCall reports
    // E_UNEXPECTED instead.
    HRESULT FailWithCode(int32_t Code) override { return SafeCall([&] { throw EOleSysError(Code); }); }
    HRESULT Echo(const OleVariant& Value, OleVariant* Result) override
    {
        return SafeCall([&] { *Result = Value; });
    }
    HRESULT Get_Twice(int32_t* Value) override { return SafeCall([&] { *Value = 2 * FValue; }); }

private:
    static size_t CheckedIndex(int32_t index)
    {
        if (index < 0 || index > 2)
            throw Exception("Индекс списка слишком велик (" + std::to_string(index) + ")");
        return static_cast<size_t>(index);
    }

    int32_t FValue = 0;
    std::u16string FName;
    bool FFlag = false;
    std::array<double, 3> FItems{};
    // Holds a reference to the child until it is replaced or this object is destroyed.
    ComPtr<ITestCounter> FChild;
};
