/*
 * Tests the class factories used for creation by ProgID and CLSID. SetUpTestSuite registers three
 * classes: an ordinary counter, one marked ciInternal, and one whose constructor throws.
 * TearDownTestSuite removes them again. ComServer counts objects made for clients together with
 * server locks, and it calls OnLastRelease when that count returns to zero. SetUp demands a zero
 * count, and TearDown checks the count and the live TTestCounter number, then drops the handler so
 * that it cannot outlive a test's captured locals.
 */
#include "platform/com/class_factory.h"

#include "com_test_object.h"
#include "platform/com/com_server.h"
#include "platform/com/dispatch_client.h"

#include <gtest/gtest.h>

namespace {

// A class the program makes for itself only.
struct TInternalCounter : TTestCounter {};

// A class whose construction fails.
struct TBrokenCounter : TTestCounter {
    // The constructor throws before any object exists, and its message must still reach the
    // client.
    TBrokenCounter() { throw Exception("Нет лицензии"); }
};

// ciInternal hides this class from creation by ProgID or CLSID, while the program can still reach
// its factory.
const TComClassInfo InternalCounterClass{GuidLiteral("{5A1C0004-0000-4000-8000-00000000C0DE}"),
                                         "KelvoTest.InternalCounter", "InternalCounter", "", ITestCounterEx::Iid,
                                         ciInternal, tmBoth, {}};
const TComClassInfo BrokenCounterClass{GuidLiteral("{5A1C0005-0000-4000-8000-00000000C0DE}"),
                                       "KelvoTest.BrokenCounter", "BrokenCounter", "", ITestCounterEx::Iid,
                                       ciMultiInstance, tmBoth, {}};

class ComFactoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterAutoObjectFactory<TTestCounter>(TestCounterClass);
        RegisterAutoObjectFactory<TInternalCounter>(InternalCounterClass);
        RegisterAutoObjectFactory<TBrokenCounter>(BrokenCounterClass);
    }
    static void TearDownTestSuite()
    {
        for (const TComClassInfo* c : {&TestCounterClass, &InternalCounterClass, &BrokenCounterClass})
            ComClassManager().RemoveFactory(c->ClassID);
    }
    void SetUp() override { ASSERT_EQ(ComServer().ObjectCount(), 0); }
    void TearDown() override
    {
        EXPECT_EQ(TTestCounter::Alive, 0);
        EXPECT_EQ(ComServer().ObjectCount(), 0);
        ComServer().OnLastRelease = nullptr;
    }
};

// Runs the call and returns the code of any EOleSysError it throws, or S_OK if it throws nothing.
// Any other exception passes through.
HRESULT FailureOf(auto&& call)
{
    try {
        call();
    } catch (const EOleSysError& e) {
        return e.ErrorCode;
    }
    return S_OK;
}

} // namespace

TEST_F(ComFactoryTest, ClientsCreateByProgIDAndCLSID)
{
    {
        const ComPtr<IDispatch> counter = CreateOleObject("KelvoTest.Counter");
        ASSERT_TRUE(counter);
        DispatchPut(counter.Get(), "Value", OleVariant(21));
        EXPECT_EQ(DispatchGet(counter.Get(), "Twice").AsInt32(), 42);
        // ProgIDs are matched without regard to case, as in the registry.
        const ComPtr<IDispatch> second = CreateOleObject("kelvotest.COUNTER");
        // Each creation makes a new object, so the two clients hold two objects, and the server
        // counts both.
        EXPECT_EQ(TTestCounter::Alive, 2);
        EXPECT_EQ(ComServer().ObjectCount(), 2);

        const ComPtr<IUnknown> third = CreateComObject(TestCounterClass.ClassID);
        EXPECT_TRUE(third.As<ITestCounter>());
        EXPECT_EQ(ComServer().ObjectCount(), 3);
    }
    // Leaving the block releases all three references, which frees every object.
    EXPECT_EQ(TTestCounter::Alive, 0);

    CLSID classId;
    EXPECT_EQ(CLSIDFromProgID("KelvoTest.Counter", &classId), S_OK);
    EXPECT_EQ(classId, TestCounterClass.ClassID);
    std::string progId;
    EXPECT_EQ(ProgIDFromCLSID(TestCounterClass.ClassID, &progId), S_OK);
    EXPECT_EQ(progId, "KelvoTest.Counter");
}

TEST_F(ComFactoryTest, InternalClassesAreNotCreatableFromOutside)
{
    try {
        CreateOleObject("KelvoTest.InternalCounter");
        ADD_FAILURE() << "an internal class was created by ProgID";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode, CO_E_CLASSSTRING);
        EXPECT_EQ(e.Message, "Invalid class string");
    }
    // From outside, the internal class looks unregistered by CLSID and unknown by ProgID, the same
    // as a name that was never registered.
    EXPECT_EQ(FailureOf([] { CreateComObject(InternalCounterClass.ClassID); }), REGDB_E_CLASSNOTREG);
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(InternalCounterClass.ClassID, nullptr, IUnknown::Iid, &object), REGDB_E_CLASSNOTREG);
    CLSID classId;
    EXPECT_EQ(CLSIDFromProgID("KelvoTest.InternalCounter", &classId), CO_E_CLASSSTRING);
    EXPECT_EQ(FailureOf([] { CreateOleObject("KelvoTest.Nothing"); }), CO_E_CLASSSTRING);

    // The program itself still finds the factory.
    TComObjectFactory* factory = ComClassManager().GetFactoryFromProgID("KelvoTest.InternalCounter");
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory, ComClassManager().GetFactoryFromClass(typeid(TInternalCounter)));
    ASSERT_EQ(factory->CreateInstance(nullptr, ITestCounter::Iid, &object), S_OK);
    // CreateInstance hands back a reference that the test must release itself.
    static_cast<ITestCounter*>(object)->Release();
}

TEST_F(ComFactoryTest, FactoriesRefuseAggregationAndUnknownInterfaces)
{
    TComObjectFactory* factory = ComClassManager().GetFactoryFromClassID(TestCounterClass.ClassID);
    ASSERT_NE(factory, nullptr);
    const ComPtr<TTestCounter> outer = MakeComObject<TTestCounter>();
    // Starts non-null to show that the factory clears the out pointer when it refuses.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->CreateInstance(outer->GetUnknown(), IUnknown::Iid, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IErrorInfo::Iid, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // Only outer is alive; the object made for the refused interface request was freed again.
    EXPECT_EQ(TTestCounter::Alive, 1);  // the refused object is gone again
}

TEST_F(ComFactoryTest, AFailingConstructionReportsItsMessage)
{
    try {
        CreateOleObject("KelvoTest.BrokenCounter");
        ADD_FAILURE() << "the broken class was created";
    } catch (const EOleException& e) {
        // The constructor's exception arrives as E_UNEXPECTED, with its message and the class's
        // ProgID as source.
        EXPECT_EQ(e.ErrorCode, E_UNEXPECTED);
        EXPECT_EQ(e.Message, "Нет лицензии");
        EXPECT_EQ(e.Source, "KelvoTest.BrokenCounter");
    }
}

TEST_F(ComFactoryTest, OnlyObjectsCreatedForClientsCount)
{
    // An object made directly with MakeComObject is not one the server counts.
    const ComPtr<TTestCounter> own = MakeComObject<TTestCounter>();
    EXPECT_EQ(ComServer().ObjectCount(), 0);
    ComPtr<IDispatch> client = CreateOleObject("KelvoTest.Counter");
    EXPECT_EQ(ComServer().ObjectCount(), 1);
    client.Reset();
    EXPECT_EQ(ComServer().ObjectCount(), 0);
}

TEST_F(ComFactoryTest, LocksAndObjectsKeepTheServer)
{
    int lastReleases = 0;
    ComServer().OnLastRelease = [&] { ++lastReleases; };
    TComObjectFactory* factory = ComClassManager().GetFactoryFromClassID(TestCounterClass.ClassID);
    ASSERT_NE(factory, nullptr);

    EXPECT_EQ(factory->LockServer(true), S_OK);
    // A lock counts in ObjectCount as well as in LockCount.
    EXPECT_EQ(ComServer().ObjectCount(), 1);
    EXPECT_EQ(ComServer().LockCount(), 1);
    ComPtr<IDispatch> client = CreateOleObject("KelvoTest.Counter");
    EXPECT_EQ(ComServer().ObjectCount(), 2);
    EXPECT_EQ(factory->LockServer(false), S_OK);
    EXPECT_EQ(ComServer().ObjectCount(), 1);
    // The client's object still holds the server, so OnLastRelease has not fired.
    EXPECT_EQ(lastReleases, 0);
    client.Reset();
    EXPECT_EQ(ComServer().ObjectCount(), 0);
    // Releasing the last client object brings the count to zero and fires OnLastRelease once.
    EXPECT_EQ(lastReleases, 1);

    // An unlock without a lock is refused and cannot drive the count below 0.
    EXPECT_EQ(factory->LockServer(false), E_UNEXPECTED);
    EXPECT_EQ(ComServer().ObjectCount(), 0);
    EXPECT_EQ(lastReleases, 1);
}

TEST_F(ComFactoryTest, ARegisteredIdentifierCannotBeTakenAgain)
{
    TComClassInfo sameId = InternalCounterClass;
    sameId.ProgID = "KelvoTest.Other";
    // The same CLSID under another ProgID is refused.
    EXPECT_THROW(RegisterAutoObjectFactory<TTestCounter>(sameId), Exception);
    TComClassInfo sameProgId = InternalCounterClass;
    sameProgId.ClassID = GuidLiteral("{5A1C0006-0000-4000-8000-00000000C0DE}");
    sameProgId.ProgID = "KELVOTEST.COUNTER";
    // A ProgID differing only in case counts as taken too.
    EXPECT_THROW(RegisterAutoObjectFactory<TTestCounter>(sameProgId), Exception);
    // The refused registrations left no factory behind.
    EXPECT_EQ(ComClassManager().GetFactoryFromProgID("KelvoTest.Other"), nullptr);
}
