/*
 * Exercises the IDispatch side of the automation framework against a fresh TTestCounter in each
 * test. It covers name lookup, property get and put, indexed and interface properties, optional
 * and by-reference parameters, and refused calls. It also covers how exceptions thrown inside
 * members become HRESULTs, per-thread error information and EXCEPINFO. ComDispatchTest holds the
 * object both as its class and as IDispatch, builds DISPPARAMS in Call, and checks in TearDown
 * that dropping both references frees it. ComErrorTest also registers the class factory for its
 * suite and clears the thread's error slot before each test.
 */
#include "platform/com/dispatch.h"

#include "com_test_object.h"
#include "platform/com/dispatch_client.h"
#include "platform/com/error_info.h"
#include "platform/com/safe_array.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// An object that answers only IUnknown, so a put that needs ITestCounter has something to refuse.
struct TUnknownOnlyObject : TInterfacedObject<IUnknown> {};

// What one raw Invoke gave.
struct TInvokeResult {
    HRESULT hr = S_OK;
    OleVariant result;
    EXCEPINFO excepInfo;
    // Starts at a value no argument index here reaches, so an index that Invoke wrote stands out.
    uint32_t argErr = 12345;
};

class ComDispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FCounter = MakeComObject<TTestCounter>();
        FDispatch = FCounter.As<IDispatch>();
    }
    void TearDown() override
    {
        FDispatch.Reset();
        FCounter.Reset();
        // Alive counts live TTestCounter objects. Zero here means the two references just reset
        // were the last ones, so no test leaked the object or a child stored in it.
        EXPECT_EQ(TTestCounter::Alive, 0);
    }

    DISPID IdOf(const char16_t* name)
    {
        DISPID id = 0;
        // A failed lookup marks the test as failed but still returns whatever id was written, so
        // the test goes on.
        EXPECT_EQ(FDispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
        return id;
    }

    // Invoke with Args in natural order; PutValue, when given, as the named
    // DISPID_PROPERTYPUT argument.
    TInvokeResult Call(DISPID id, uint16_t flags, std::vector<OleVariant> args, const OleVariant* putValue = nullptr)
    {
        // Invoke expects arguments last to first, with the named put value at index 0. For
        // example, Call(4, PUT, {1}, &half) builds rgvarg = {2.5, 1}, and the single named id
        // marks index 0 as DISPID_PROPERTYPUT.
        std::vector<OleVariant> rgvarg;
        if (putValue)
            rgvarg.push_back(*putValue);
        rgvarg.insert(rgvarg.end(), args.rbegin(), args.rend());
        // Declared in this frame so that the pointer placed in params stays valid for the whole
        // Invoke call.
        DISPID named = DISPID_PROPERTYPUT;
        // The DISPPARAMS fields in order are the argument array, the named ids, the argument count
        // and the named count. Only a put supplies a named id.
        DISPPARAMS params{rgvarg.data(), putValue ? &named : nullptr, static_cast<uint32_t>(rgvarg.size()),
                          putValue ? 1u : 0u};
        TInvokeResult r;
        r.hr = FDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &r.result, &r.excepInfo,
                                 &r.argErr);
        return r;
    }

    ComPtr<TTestCounter> FCounter;
    ComPtr<IDispatch> FDispatch;
};

class ComErrorTest : public ComDispatchTest {
protected:
    // Registering the factory gives the class a ProgID that error information can name as its
    // source. TearDownTestSuite removes it so that later suites start without it.
    static void SetUpTestSuite() { RegisterAutoObjectFactory<TTestCounter>(TestCounterClass); }
    static void TearDownTestSuite() { ComClassManager().RemoveFactory(TestCounterClass.ClassID); }
    void SetUp() override
    {
        ComDispatchTest::SetUp();
        // Empties this thread's error slot so that information left over from an earlier test
        // cannot pass as this test's.
        SetErrorInfo(0, nullptr);
    }
};

} // namespace

TEST_F(ComDispatchTest, NamesMatchWithoutRegardToCase)
{
    struct Case {
        const char16_t* name;
        DISPID id;
    };
    // These are DISPIDs from the test class's tables: Value 1, Name 2 and Add 6 come from
    // ITestCounter, and Twice 0x101 comes from the extending interface. All are found through the
    // same IDispatch.
    for (const Case& c : {Case{u"Value", 1}, Case{u"value", 1}, Case{u"VALUE", 1}, Case{u"nAmE", 2},
                          Case{u"add", 6}, Case{u"tWiCe", 0x101}})
        EXPECT_EQ(IdOf(c.name), c.id) << WideToUtf8(c.name);

    // A prefix, a longer word, the empty string, a Cyrillic word and a trailing blank all fail.
    // The match is on the whole name and ignores only case.
    for (const char16_t* unknown : {u"Valu", u"Valuex", u"", u"Значение", u"Value "}) {
        DISPID id = 0;
        EXPECT_EQ(FDispatch->GetIDsOfNames(IID_NULL, &unknown, 1, 0, &id), DISP_E_UNKNOWNNAME) << WideToUtf8(unknown);
        EXPECT_EQ(id, DISPID_UNKNOWN);
    }
    // Parameter names are not known: the member is found, the parameter not.
    const char16_t* names[] = {u"Add", u"X"};
    DISPID ids[2] = {0, 0};
    // With several names, the first is the member and the rest are its parameters. The member's id
    // is still filled in, the unknown parameter gets DISPID_UNKNOWN, and the call as a whole
    // fails.
    EXPECT_EQ(FDispatch->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 6);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    // Only IID_NULL is accepted as the interface argument; a real interface id is refused.
    EXPECT_EQ(FDispatch->GetIDsOfNames(ITestCounter::Iid, names, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);

    uint32_t count = 7;
    // No type information is offered, so the count is written as 0, overwriting the 7 it started
    // with.
    EXPECT_EQ(FDispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
}

TEST_F(ComDispatchTest, PropertiesGetAndPut)
{
    const OleVariant text42(u"42");
    // The text "42" is converted for the int property and reads back as VT_I4 42. The direct
    // vtable call then sees the same value, so Invoke and the function table share the object's
    // state.
    ASSERT_EQ(Call(1, DISPATCH_PROPERTYPUT, {}, &text42).hr, S_OK);
    TInvokeResult r = Call(1, DISPATCH_PROPERTYGET, {});
    ASSERT_EQ(r.hr, S_OK);
    EXPECT_EQ(r.result.Type(), VT_I4);
    EXPECT_EQ(r.result.AsInt32(), 42);
    int32_t value = 0;
    EXPECT_EQ(FCounter->Get_Value(&value), S_OK);
    EXPECT_EQ(value, 42);
    // A script client asks for "method or get".
    EXPECT_EQ(Call(1, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}).result.AsInt32(), 42);
    // The member of the extending interface.
    EXPECT_EQ(Call(0x101, DISPATCH_PROPERTYGET, {}).result.AsInt32(), 84);

    const OleVariant name(u"Геодезический журнал");
    ASSERT_EQ(Call(2, DISPATCH_PROPERTYPUT, {}, &name).hr, S_OK);
    EXPECT_EQ(Call(2, DISPATCH_PROPERTYGET, {}).result.AsUtf8(), "Геодезический журнал");

    const OleVariant five(int32_t(5));
    ASSERT_EQ(Call(3, DISPATCH_PROPERTYPUT, {}, &five).hr, S_OK);
    r = Call(3, DISPATCH_PROPERTYGET, {});
    // Flag is a WordBool, so the put of 5 becomes true. It reads back as VT_BOOL, whose true value
    // is -1.
    EXPECT_EQ(r.result.Type(), VT_BOOL);
    EXPECT_EQ(r.result.AsInt32(), -1);

    // An indexed property: the index comes before the put's value.
    const OleVariant half(2.5);
    ASSERT_EQ(Call(4, DISPATCH_PROPERTYPUT, {OleVariant(1)}, &half).hr, S_OK);
    // The index may come as the text "1" and is converted. Index 0 was never set, so it reads 0.0
    // from the zero-initialized array.
    EXPECT_EQ(Call(4, DISPATCH_PROPERTYGET, {OleVariant(u"1")}).result.AsDouble(), 2.5);
    EXPECT_EQ(Call(4, DISPATCH_PROPERTYGET, {OleVariant(0)}).result.AsDouble(), 0.0);
}

TEST_F(ComDispatchTest, InterfacePropertiesPutAndPutRef)
{
    const ComPtr<TTestCounter> child = MakeComObject<TTestCounter>();
    child->Set_Value(7);
    const OleVariant childRef(static_cast<ITestCounterEx*>(child.Get()));
    // The child is put by reference with PUTREF. Its get returns VT_DISPATCH, and a late-bound
    // DispatchGet reads the child's Value of 7 through it.
    ASSERT_EQ(Call(5, DISPATCH_PROPERTYPUTREF, {}, &childRef).hr, S_OK);
    TInvokeResult r = Call(5, DISPATCH_PROPERTYGET, {});
    ASSERT_EQ(r.result.Type(), VT_DISPATCH);
    EXPECT_EQ(DispatchGet(r.result.AsDispatch().Get(), "Value").AsInt32(), 7);

    const OleVariant empty;
    // A plain put of an empty variant clears the child. The get still yields VT_DISPATCH, but with
    // a null pointer.
    ASSERT_EQ(Call(5, DISPATCH_PROPERTYPUT, {}, &empty).hr, S_OK);
    r = Call(5, DISPATCH_PROPERTYGET, {});
    EXPECT_EQ(r.result.Type(), VT_DISPATCH);
    EXPECT_FALSE(r.result.AsDispatch());

    // An object that lacks the interface is refused.
    const ComPtr<TUnknownOnlyObject> plain = MakeComObject<TUnknownOnlyObject>();
    const OleVariant foreign(plain->GetUnknown());
    r = Call(5, DISPATCH_PROPERTYPUT, {}, &foreign);
    EXPECT_EQ(r.hr, DISP_E_TYPEMISMATCH);
    // argErr 0 points at rgvarg[0], where Call puts the put value.
    EXPECT_EQ(r.argErr, 0u);
}

TEST_F(ComDispatchTest, OptionalParametersTakeTheirDefaults)
{
    // Add takes Y = 10.0 when Y is not given: 1.5 + 2 = 3.5, while 1.5 alone or with a missing Y
    // gives 11.5. Through DispatchCall the text "0.5" converts, giving 0.5 + 10 = 10.5.
    EXPECT_EQ(Call(6, DISPATCH_METHOD, {OleVariant(1.5), OleVariant(2)}).result.AsDouble(), 3.5);
    EXPECT_EQ(Call(6, DISPATCH_METHOD, {OleVariant(1.5)}).result.AsDouble(), 11.5);
    EXPECT_EQ(Call(6, DISPATCH_METHOD, {OleVariant(1.5), OleVariant::Missing()}).result.AsDouble(), 11.5);
    EXPECT_EQ(DispatchCall(FDispatch.Get(), "Add", {OleVariant(u"0.5")}).AsDouble(), 10.5);

    // No arguments is too few because X has no default, and three are too many.
    EXPECT_EQ(Call(6, DISPATCH_METHOD, {}).hr, DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(6, DISPATCH_METHOD, {OleVariant(1), OleVariant(2), OleVariant(3)}).hr, DISP_E_BADPARAMCOUNT);
    // A missing X is refused because only Y is optional.
    TInvokeResult r = Call(6, DISPATCH_METHOD, {OleVariant::Missing(), OleVariant(2)});
    EXPECT_EQ(r.hr, DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(r.argErr, 1u);  // rgvarg index of the first argument
    r = Call(6, DISPATCH_METHOD, {OleVariant(u"x"), OleVariant(2)});
    EXPECT_EQ(r.hr, DISP_E_TYPEMISMATCH);
    EXPECT_EQ(r.argErr, 1u);
    r = Call(6, DISPATCH_METHOD, {OleVariant(1), OleVariant(u"y")});
    EXPECT_EQ(r.hr, DISP_E_TYPEMISMATCH);
    // Y lies at rgvarg index 0 because the arguments are reversed.
    EXPECT_EQ(r.argErr, 0u);
}

TEST_F(ComDispatchTest, ByReferenceArgumentsAreWrittenBack)
{
    int32_t a = 1, b = 2;
    // Swap writes through the by-reference pointers, so the caller's own ints are exchanged.
    ASSERT_EQ(Call(7, DISPATCH_METHOD, {OleVariant::ByRef(&a), OleVariant::ByRef(&b)}).hr, S_OK);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);

    // Converted on the way in and on the way back.
    std::u16string text = u"7";
    int32_t number = 3;
    // The text "7" is converted to an int for the call, and the int 3 is written back into the
    // string as "3".
    ASSERT_EQ(Call(7, DISPATCH_METHOD, {OleVariant::ByRef(&text), OleVariant::ByRef(&number)}).hr, S_OK);
    EXPECT_EQ(text, u"3");
    EXPECT_EQ(number, 7);

    // Arguments passed by value stay as they were.
    const OleVariant one(1), two(2);
    EXPECT_EQ(Call(7, DISPATCH_METHOD, {one, two}).hr, S_OK);
    EXPECT_EQ(one.AsInt32(), 1);

    OleVariant holder(u"5");
    // Swap returns nothing, so the late-bound call yields VT_EMPTY.
    EXPECT_EQ(DispatchCall(FDispatch.Get(), "Swap", {OleVariant::ByRef(&holder), OleVariant::ByRef(&a)}).Type(),
              VT_EMPTY);
    EXPECT_EQ(holder.Type(), VT_I4);  // the variant takes the new value with its type
    EXPECT_EQ(holder.AsInt32(), 2);
    EXPECT_EQ(a, 5);
}

TEST_F(ComDispatchTest, VariantParametersPassAnything)
{
    const OleVariant list = VarArrayOf({OleVariant(1), OleVariant(u"a")});
    const TInvokeResult r = Call(10, DISPATCH_METHOD, {list});
    ASSERT_EQ(r.hr, S_OK);
    // Echo passes a variant through unchanged, so an array of variants and a null keep their
    // types.
    EXPECT_EQ(r.result.Type(), VT_ARRAY | VT_VARIANT);
    EXPECT_EQ(Call(10, DISPATCH_METHOD, {OleVariant::Null()}).result.Type(), VT_NULL);
}

TEST_F(ComDispatchTest, WrongCallsAreRefused)
{
    const OleVariant one(1);
    // A put passes its value as the named argument DISPID_PROPERTYPUT.
    EXPECT_EQ(Call(1, DISPATCH_PROPERTYPUT, {one}).hr, DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(Call(0x101, DISPATCH_PROPERTYPUT, {}, &one).hr, DISP_E_MEMBERNOTFOUND);  // read-only
    EXPECT_EQ(Call(6, DISPATCH_PROPERTYGET, {one}).hr, DISP_E_MEMBERNOTFOUND);         // a method
    EXPECT_EQ(Call(1, DISPATCH_METHOD, {}).hr, DISP_E_MEMBERNOTFOUND);                 // a property
    // DISPID 99 is in neither table, whatever flags are given.
    EXPECT_EQ(Call(99, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}).hr, DISP_E_MEMBERNOTFOUND);
    // Value takes no index, so a get with one argument has the wrong count.
    EXPECT_EQ(Call(1, DISPATCH_PROPERTYGET, {one}).hr, DISP_E_BADPARAMCOUNT);

    OleVariant arg(1);
    DISPID named = 0;
    // The only named argument taken is DISPID_PROPERTYPUT on a put, so naming id 0 for a method is
    // refused.
    DISPPARAMS params{&arg, &named, 1, 1};
    OleVariant result;
    EXPECT_EQ(FDispatch->Invoke(6, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
              DISP_E_NONAMEDARGS);
    DISPPARAMS none{};
    EXPECT_EQ(FDispatch->Invoke(1, ITestCounter::Iid, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
    // A null DISPPARAMS pointer is refused with E_INVALIDARG rather than being read.
    EXPECT_EQ(FDispatch->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, &result, nullptr, nullptr),
              E_INVALIDARG);

    try {
        DispatchGet(FDispatch.Get(), "Nope");
        ADD_FAILURE() << "an unknown name was accepted";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode, DISP_E_UNKNOWNNAME);
        // The client helper turns a failed name lookup into EOleSysError, with a message naming
        // the member.
        EXPECT_EQ(e.Message, "Method 'Nope' not supported by automation object");
    }
    try {
        DispatchCall(FDispatch.Get(), "Add");
        ADD_FAILURE() << "a missing argument was accepted";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode, DISP_E_BADPARAMCOUNT);
    }
}

TEST_F(ComErrorTest, AnExceptionInAMemberBecomesItsFailureWithErrorInformation)
{
    // Through the function table.
    EXPECT_EQ(FCounter->Fail(u"Неверное значение угла: abc"), E_UNEXPECTED);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
    std::u16string text;
    GUID guid;
    uint32_t helpContext = 99;
    info->GetDescription(&text);
    EXPECT_EQ(WideToUtf8(text), "Неверное значение угла: abc");
    info->GetSource(&text);
    EXPECT_EQ(text, u"KelvoTest.Counter");
    info->GetGUID(&guid);
    // The reported GUID is ITestCounterEx's, although Fail is declared on ITestCounter.
    EXPECT_EQ(guid, ITestCounterEx::Iid);
    info->GetHelpContext(&helpContext);
    EXPECT_EQ(helpContext, 0u);
    // Taking the information empties the thread's slot.
    EXPECT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_FALSE);
    EXPECT_FALSE(info);

    // Through Invoke.
    const TInvokeResult r = Call(4, DISPATCH_PROPERTYGET, {OleVariant(5)});
    EXPECT_EQ(r.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(r.excepInfo.scode, E_UNEXPECTED);
    EXPECT_EQ(WideToUtf8(r.excepInfo.bstrDescription), "Индекс списка слишком велик (5)");
    EXPECT_EQ(r.excepInfo.bstrSource, u"KelvoTest.Counter");

    // Through the late-bound client.
    try {
        // DispatchCall turns DISP_E_EXCEPTION and its EXCEPINFO into EOleException carrying the
        // message, code and source.
        DispatchCall(FDispatch.Get(), "Fail", {OleVariant(u"boom")});
        ADD_FAILURE() << "the failure did not arrive";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message, "boom");
        EXPECT_EQ(e.ErrorCode, E_UNEXPECTED);
        EXPECT_EQ(e.Source, "KelvoTest.Counter");
    }
}

TEST_F(ComErrorTest, AnOleSystemErrorKeepsItsCode)
{
    // An EOleSysError thrown inside a member keeps its own code as the result. OleCheck then finds
    // error information set and throws EOleException with the system text for that code and the
    // class's source.
    EXPECT_EQ(FCounter->FailWithCode(E_INVALIDARG), E_INVALIDARG);
    try {
        OleCheck(E_INVALIDARG);
        ADD_FAILURE();
    } catch (const EOleException& e) {
        EXPECT_EQ(e.ErrorCode, E_INVALIDARG);
        EXPECT_EQ(e.Message, "The parameter is incorrect.");
        EXPECT_EQ(e.Source, "KelvoTest.Counter");
    }
    // A code that is no failure does not count as one.
    EXPECT_EQ(FCounter->FailWithCode(5), E_UNEXPECTED);
    // With the slot emptied, OleCheck finds no error information and throws the plain EOleSysError
    // instead of EOleException.
    SetErrorInfo(0, nullptr);
    try {
        OleCheck(E_FAIL);
        ADD_FAILURE();
    } catch (const EOleException&) {
        ADD_FAILURE() << "no error information was set";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode, E_FAIL);
        EXPECT_EQ(e.Message, "Unspecified error");
    }
    // A success code, S_FALSE included, comes back unchanged and throws nothing.
    EXPECT_EQ(OleCheck(S_FALSE), S_FALSE);
}

TEST_F(ComErrorTest, AClassWithoutFactoryReportsItsInterfaceOnly)
{
    // The derived class has no registered factory, so the source comes back empty, overwriting the
    // "?" it started with, while the GUID is still set.
    struct TUnregisteredCounter : TTestCounter {};
    const ComPtr<TUnregisteredCounter> other = MakeComObject<TUnregisteredCounter>();
    EXPECT_EQ(other->Fail(u"x"), E_UNEXPECTED);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
    std::u16string source = u"?";
    GUID guid;
    info->GetSource(&source);
    info->GetGUID(&guid);
    EXPECT_EQ(source, u"");
    EXPECT_EQ(guid, ITestCounterEx::Iid);
}

TEST_F(ComErrorTest, ObjectsSayWhichInterfacesReportErrors)
{
    const ComPtr<ISupportErrorInfo> support = FCounter.As<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    // Both interfaces of the chain report errors, and an unrelated interface gets S_FALSE.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(ITestCounter::Iid), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(ITestCounterEx::Iid), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IErrorInfo::Iid), S_FALSE);
}

TEST_F(ComErrorTest, EachThreadHasItsOwnErrorInformation)
{
    EXPECT_EQ(FCounter->Fail(u"main thread"), E_UNEXPECTED);
    HRESULT seenByOther = S_OK;
    // The other thread sees no error information, and what it sets stays in its own slot, leaving
    // the main thread's "main thread" text intact.
    std::thread other([&] {
        ComPtr<IErrorInfo> info;
        seenByOther = GetErrorInfo(0, info.ReleaseAndGetAddressOf());
        ComPtr<ICreateErrorInfo> own;
        CreateErrorInfo(own.ReleaseAndGetAddressOf());
        own->SetDescription(u"other thread");
        SetErrorInfo(0, own.As<IErrorInfo>().Get());
    });
    other.join();
    EXPECT_EQ(seenByOther, S_FALSE);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
    std::u16string text;
    info->GetDescription(&text);
    EXPECT_EQ(text, u"main thread");
}
