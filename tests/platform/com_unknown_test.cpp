/*
 * Checks the reference counting and interface lookup of COM-style objects through ComPtr and the
 * TTestCounter helper. Each test moves references between smart pointers and reads RefCount to
 * follow every AddRef and Release. The fixture's TearDown then requires TTestCounter::Alive to be
 * back at zero, so a test that forgets to drop a reference fails.
 */
#include "platform/com/unknown.h"

#include "com_test_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/interfaced_object.h"

#include <gtest/gtest.h>

namespace {

struct ComUnknownTest : ::testing::Test {
    // Runs after every test body, so a reference leaked anywhere in a test shows up here as a live
    // object.
    void TearDown() override { EXPECT_EQ(TTestCounter::Alive, 0); }
};

} // namespace

TEST_F(ComUnknownTest, TheLastReleaseFreesTheObject)
{
    TTestCounter* raw = new TTestCounter;
    EXPECT_EQ(TTestCounter::Alive, 1);
    EXPECT_EQ(raw->RefCount(), 0u);  // no reference until someone takes one
    ComPtr<ITestCounter> first(raw);
    EXPECT_EQ(raw->RefCount(), 1u);
    {
        const ComPtr<ITestCounter> second = first;
        EXPECT_EQ(raw->RefCount(), 2u);
    }
    EXPECT_EQ(raw->RefCount(), 1u);
    ComPtr<ITestCounter> moved = std::move(first);
    // A moved-from ComPtr is left empty and the count stays at 1, so a move transfers the
    // reference instead of adding one.
    EXPECT_FALSE(first);
    EXPECT_EQ(raw->RefCount(), 1u);
    moved = moved;  // self-assignment keeps the reference
    EXPECT_EQ(raw->RefCount(), 1u);
    moved.Reset();
    EXPECT_EQ(TTestCounter::Alive, 0);
}

TEST_F(ComUnknownTest, AttachAndDetachHandOverAReference)
{
    ComPtr<TTestCounter> owner = MakeComObject<TTestCounter>();
    // Detach hands the temporary's reference out without releasing it, so the count is 2: owner
    // plus the loose pointer. Attach below adopts that reference without an AddRef, so the count
    // stays 2.
    ITestCounter* handedOut = ComPtr<ITestCounter>(owner.Get()).Detach();
    EXPECT_EQ(owner->RefCount(), 2u);
    ComPtr<ITestCounter> adopted = ComPtr<ITestCounter>::Attach(handedOut);
    EXPECT_EQ(owner->RefCount(), 2u);
    owner.Reset();
    EXPECT_EQ(TTestCounter::Alive, 1);
    adopted.Reset();
}

TEST_F(ComUnknownTest, QueryInterfaceAnswersForTheWholeChain)
{
    const ComPtr<TTestCounter> counter = MakeComObject<TTestCounter>();
    const ComPtr<ITestCounterEx> ex = counter;
    const IID answered[] = {IUnknown::Iid, IDispatch::Iid, ITestCounter::Iid, ITestCounterEx::Iid,
                            ISupportErrorInfo::Iid};
    for (const IID& iid : answered) {
        void* p = nullptr;
        EXPECT_EQ(ex->QueryInterface(iid, &p), S_OK) << GUIDToString(iid);
        ASSERT_NE(p, nullptr);
        static_cast<IUnknown*>(p)->Release();
    }
    // Each successful QueryInterface added a reference that the loop released, so only counter and
    // ex remain: 2.
    EXPECT_EQ(counter->RefCount(), 2u);

    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(ex->QueryInterface(IErrorInfo::Iid, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(ex->QueryInterface(IUnknown::Iid, nullptr), E_POINTER);
    EXPECT_FALSE(ex.As<IErrorInfo>());

    // Every interface leads to the same identity.
    const ComPtr<ISupportErrorInfo> support = ex.As<ISupportErrorInfo>();
    EXPECT_EQ(support.As<IUnknown>().Get(), ex.As<IUnknown>().Get());
    EXPECT_EQ(ex.As<IUnknown>().Get(), counter->GetUnknown());
    EXPECT_EQ(support.As<ITestCounter>().Get(), static_cast<ITestCounter*>(ex.Get()));
}
