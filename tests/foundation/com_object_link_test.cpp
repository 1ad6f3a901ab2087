/*
 * Checks how a model object is linked to its automation object. TComObjectLink makes the
 * automation object through a factory on the first request and serves the same one while a client
 * holds it. It holds no object once that one is released, and it gives the model object a handle
 * that outlives any one automation object. TCFakeItem reaches its model through TModelLink, which
 * turns empty once the model is destroyed, so a detached object answers 0 and ignores writes.
 * Handles and interface arguments are resolved back to model objects, and refusals are checked by
 * their messages. TearDown requires every TCFakeItem to be destroyed after each test.
 */
#include "foundation/automation/com_object_link.h"

#include "foundation/automation/automation_arguments.h"
#include "foundation/automation/owner_callback.h"
#include "platform/com/auto_object.h"
#include "platform/com/dispatch_table.h"

#include "exception_message.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A model object's automation interface, as the survey objects have them.
class IFakeItem : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{5A1C0101-0000-4000-8000-00000000C0DE}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Value(int32_t* Value) = 0;
    virtual HRESULT Set_Value(int32_t Value) = 0;
    virtual HRESULT Get_Handle(OLE_HANDLE* Value) = 0;

protected:
    ~IFakeItem() = default;
};

const TDispatchTable& IFakeItem::DispatchTable()
{
    // Dispatch id 1 maps to both the getter and the setter of Value, and id 2 maps to the Handle
    // getter.
    static const TDispatchTable table{Iid,
                                      {
                                          DispGet<&IFakeItem::Get_Value>("Value", 1),
                                          DispPut<&IFakeItem::Set_Value>("Value", 1),
                                          DispGet<&IFakeItem::Get_Handle>("Handle", 2),
                                      }};
    return table;
}

// A model object; its automation object is made on the first request.
struct TFakeItem {
    TComObjectLink ComObject{this};
    int32_t Value = 0;

    ComPtr<IFakeItem> GetComObject();
};

// Another model root class, whose handles must not pass for items.
struct TOtherModel {
    // Its handle resolves only as this class, so asking for a TFakeItem from it fails with a class
    // error.
    TComObjectLink ComObject{this};
};

// The automation object of a TFakeItem; detached, it answers 0 and ignores puts.
class TCFakeItem : public TAutoObject<IFakeItem> {
public:
    // Alive counts live instances for the check in TearDown.
    explicit TCFakeItem(TFakeItem* Item) : FItem(GetUnknown(), Item) { ++Alive; }
    ~TCFakeItem() override { --Alive; }

    static inline int Alive = 0;

    HRESULT Get_Value(int32_t* Value) override
    {
        // FItem.Get() is null once the model is gone, so a detached object gives 0.
        return SafeCall([&] { *Value = FItem.Get() ? FItem.Get()->Value : 0; });
    }
    HRESULT Set_Value(int32_t Value) override
    {
        return SafeCall([&] {
            if (TFakeItem* item = FItem.Get())
                item->Value = Value;
        });
    }
    // The handle comes from FItem, so it is the model's handle and not one owned by this object.
    HRESULT Get_Handle(OLE_HANDLE* Value) override { return SafeCall([&] { *Value = FItem.Handle(); }); }

    // A write-back target for handed-out objects.
    void Changed(int32_t Code) { LastCode = Code; }
    // Starts at -1 so a test can tell whether a callback ran.
    int32_t LastCode = -1;

private:
    TModelLink<TFakeItem> FItem;
};

ComPtr<IFakeItem> TFakeItem::GetComObject()
{
    // The link calls the factory only when it holds no live object, and the result is cast to
    // IFakeItem.
    const TComClass<TFakeItem> comClass = &MakeModelComObject<TCFakeItem, TFakeItem>;
    return ComObject.Object([&] { return comClass(this); }).As<IFakeItem>();
}

// Some other implementation of the interface: it even claims the handle of
// a live item.
class TForeignItem : public TAutoObject<IFakeItem> {
public:
    // Reports whatever handle it was built with, even one that belongs to a live item.
    explicit TForeignItem(OLE_HANDLE Claimed) : FClaimed(Claimed) {}
    HRESULT Get_Value(int32_t* Value) override { return SafeCall([&] { *Value = 0; }); }
    HRESULT Set_Value(int32_t) override { return S_OK; }
    HRESULT Get_Handle(OLE_HANDLE* Value) override { return SafeCall([&] { *Value = FClaimed; }); }

private:
    OLE_HANDLE FClaimed;
};

OLE_HANDLE HandleOf(IFakeItem* object)
{
    // -1 stays if Get_Handle does not write, and the EXPECT records that failure.
    OLE_HANDLE handle = -1;
    EXPECT_EQ(object->Get_Handle(&handle), S_OK);
    return handle;
}

class ComObjectLinkTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(TCFakeItem::Alive, 0); }
};

} // namespace

TEST_F(ComObjectLinkTest, TheObjectIsMadeOnceAndServedWhileItLives)
{
    TFakeItem item;
    // No automation object exists until the first GetComObject.
    EXPECT_EQ(item.ComObject.Object(), nullptr);
    const ComPtr<IFakeItem> first = item.GetComObject();
    const ComPtr<IFakeItem> second = item.GetComObject();
    EXPECT_EQ(first, second);
    EXPECT_EQ(TCFakeItem::Alive, 1);
    EXPECT_EQ(item.ComObject.Object().Get(), first.As<IUnknown>().Get());
}

TEST_F(ComObjectLinkTest, AReleasedObjectClearsTheModelsLinkAndANewOneIsMadeNextTime)
{
    TFakeItem item;
    item.Value = 7;
    // The temporary pointer returned by GetComObject is released at the end of this statement.
    // That destroys the object, so Alive drops to 0 and the link holds nothing.
    const OLE_HANDLE handle = HandleOf(item.GetComObject().Get());
    EXPECT_EQ(TCFakeItem::Alive, 0);
    EXPECT_EQ(item.ComObject.Object(), nullptr);

    const ComPtr<IFakeItem> again = item.GetComObject();
    EXPECT_EQ(TCFakeItem::Alive, 1);
    int32_t value = 0;
    EXPECT_EQ(again->Get_Value(&value), S_OK);
    EXPECT_EQ(value, 7);
    // The handle belongs to the model object, not to its automation object.
    EXPECT_EQ(HandleOf(again.Get()), handle);
}

TEST_F(ComObjectLinkTest, AnObjectOutlivingItsModelIsDetached)
{
    auto item = std::make_unique<TFakeItem>();
    item->Value = 7;
    const ComPtr<IFakeItem> object = item->GetComObject();
    const OLE_HANDLE handle = HandleOf(object.Get());
    ASSERT_GT(handle, 0);
    // Destroying the model while a client still holds its object detaches the object rather than
    // destroying it.
    item.reset();

    int32_t value = -1;
    EXPECT_EQ(object->Get_Value(&value), S_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(object->Set_Value(5), S_OK);
    EXPECT_EQ(HandleOf(object.Get()), 0);
    // The dead model's id is refused, never dereferenced.
    EXPECT_EQ(MessageOf([&] { ModelFromHandle<TFakeItem>(handle); }),
              "Неизвестный идентификатор объекта (" + std::to_string(handle) + ")");
}

TEST_F(ComObjectLinkTest, DistinctModelObjectsHaveDistinctStableHandles)
{
    TFakeItem a;
    TFakeItem b;
    // Handles are non-zero, differ between objects and do not change between calls, and
    // ModelFromHandle returns the same object.
    const OLE_HANDLE ha = a.ComObject.Handle();
    EXPECT_NE(ha, 0);
    EXPECT_NE(b.ComObject.Handle(), ha);
    EXPECT_EQ(a.ComObject.Handle(), ha);
    EXPECT_EQ(&ModelFromHandle<TFakeItem>(ha), &a);
}

TEST_F(ComObjectLinkTest, AnArgumentIsResolvedToItsModelObject)
{
    TFakeItem item;
    const ComPtr<IFakeItem> object = item.GetComObject();
    EXPECT_EQ(&ArgumentModel<TFakeItem>(object.Get()), &item);
}

TEST_F(ComObjectLinkTest, ArgumentsThatAreNotLiveObjectsOfOursAreRefused)
{
    TFakeItem item;
    // The foreign object reports the live item's handle, yet ArgumentModel still refuses it, so
    // the reported handle alone is not enough to resolve an argument.
    const ComPtr<IFakeItem> foreign = MakeComObject<TForeignItem>(item.ComObject.Handle());
    auto gone = std::make_unique<TFakeItem>();
    const ComPtr<IFakeItem> detached = gone->GetComObject();
    gone.reset();

    EXPECT_EQ(MessageOf([&] { ArgumentModel<TFakeItem>(nullptr); }), "COM object is empty");
    EXPECT_EQ(MessageOf([&] { ArgumentModel<TFakeItem>(foreign.Get()); }),
              "Объект не является объектом автоматизации этой программы");
    EXPECT_EQ(MessageOf([&] { ArgumentModel<TFakeItem>(detached.Get()); }),
              "Объект автоматизации отсоединён: его данные удалены");
}

TEST_F(ComObjectLinkTest, HandlesOfAnotherModelClassOrUnknownIdsAreRefused)
{
    TOtherModel other;
    EXPECT_EQ(MessageOf([&] { ModelFromHandle<TFakeItem>(other.ComObject.Handle()); }),
              "Неверное преобразование класса");
    // Id 0 names no object.
    EXPECT_EQ(MessageOf([&] { ModelFromHandle<TFakeItem>(0); }), "Неизвестный идентификатор объекта (0)");
}

TEST_F(ComObjectLinkTest, LinksStayWithinOneBook)
{
    const int book = 0;
    // Both ints hold 0, so the check must tell them apart by address.
    const int otherBook = 0;
    EXPECT_NO_THROW(CheckSameBook(&book, &book));
    EXPECT_EQ(MessageOf([&] { CheckSameBook(&book, &otherBook); }), "Объект принадлежит другому журналу");
}

TEST_F(ComObjectLinkTest, AHandedOutCallbackKeepsItsOwnerAlive)
{
    TFakeItem item;
    // The callback holds its own reference through the pointer it was given. The temporary from
    // GetComObject is released after this statement, yet Alive stays 1.
    std::function<void(int32_t)> callback =
        BindToOwner(ComPtr<TCFakeItem>(static_cast<TCFakeItem*>(item.GetComObject().Get())), &TCFakeItem::Changed);
    // The client has let go of the owner; the callback still holds it.
    EXPECT_EQ(TCFakeItem::Alive, 1);
    callback(3);
    // GetComObject returns the object the callback already holds.
    EXPECT_EQ(static_cast<TCFakeItem*>(item.GetComObject().Get())->LastCode, 3);
    // Dropping the callback releases the last reference, and the object is destroyed.
    callback = nullptr;
    EXPECT_EQ(TCFakeItem::Alive, 0);
}
