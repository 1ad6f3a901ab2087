#pragma once
// Class factories: how objects of a coclass come into being. Each factory is
// registered under its class identifier (CLSID) and programmatic identifier
// (ProgID, e.g. "KelvoSurvey.GeodesyBook") with the class manager. A factory
// with internal instancing serves the program only: clients creating by
// CLSID or ProgID (CoCreateInstance, CreateComObject, CreateOleObject) do not
// find it. Objects a factory creates count for the server's lifetime.

#include "platform/com/com_ptr.h"
#include "platform/com/com_server.h"
#include "platform/com/interfaced_object.h"
#include "platform/com/unknown.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

class IDispatch;

class IClassFactory : public IUnknown {
public:
    static constexpr GUID Iid = GuidLiteral("{00000001-0000-0000-C000-000000000046}");
    using BaseInterface = IUnknown;

    // A new object's interface Iid; CLASS_E_NOAGGREGATION for an Outer.
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
    // Locks (True) or unlocks the server (ComServer().CountLock).
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

enum TClassInstancing { ciInternal, ciSingleInstance, ciMultiInstance };
enum TThreadingModel { tmSingle, tmApartment, tmFree, tmBoth, tmNeutral };

// What a factory tells about its class.
struct TComClassInfo {
    CLSID ClassID;
    std::string ProgID;       // library name, ".", class name
    std::string ClassName;    // the coclass name
    std::string Description;  // the coclass help string
    IID ErrorIID;             // the default interface, named in the error information
    TClassInstancing Instancing = ciMultiInstance;
    TThreadingModel ThreadingModel = tmBoth;
    std::string HelpFile;
};

class TComObjectFactory : public TInterfacedObject<IClassFactory> {
public:
    // Makes a new object of the class (counted for the server) and returns
    // its identity.
    using TCreator = std::function<ComPtr<IUnknown>()>;

    // ObjectClass: the C++ class of the objects, so that an object finds its
    // factory (for its error information).
    TComObjectFactory(TComClassInfo info, std::type_index objectClass, TCreator creator);

    const TComClassInfo& Info() const { return FInfo; }
    const CLSID& ClassID() const { return FInfo.ClassID; }
    const std::string& ProgID() const { return FInfo.ProgID; }
    TClassInstancing Instancing() const { return FInfo.Instancing; }
    std::type_index ObjectClass() const { return FObjectClass; }

    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override;
    HRESULT LockServer(bool lock) override;

private:
    TComClassInfo FInfo;
    std::type_index FObjectClass;
    TCreator FCreator;
};

// The registered factories.
class TComClassManager {
public:
    // Registers Factory; raises Exception when its CLSID or ProgID is taken.
    void AddFactory(ComPtr<TComObjectFactory> factory);
    void RemoveFactory(const CLSID& classId);

    // Any factory, internal ones included (the program's own look-ups); null
    // when there is none.
    TComObjectFactory* GetFactoryFromClassID(const CLSID& classId) const;
    TComObjectFactory* GetFactoryFromProgID(std::string_view progId) const;
    TComObjectFactory* GetFactoryFromClass(std::type_index objectClass) const;

private:
    std::vector<ComPtr<TComObjectFactory>> FFactories;
};

TComClassManager& ComClassManager();

// Registers a factory making T, an automation class (TAutoObject<I>): each
// object it creates counts for the server.
template <class T>
void RegisterAutoObjectFactory(TComClassInfo info)
{
    ComClassManager().AddFactory(MakeComObject<TComObjectFactory>(
        std::move(info), std::type_index(typeid(T)), []() -> ComPtr<IUnknown> {
            const ComPtr<T> object = MakeComObject<T>();
            object->CountForServer();
            return object->GetUnknown();
        }));
}

// The client's side, which sees only factories that are not internal.

// The CLSID registered for ProgID (matched without regard to case);
// CO_E_CLASSSTRING when there is none.
HRESULT CLSIDFromProgID(std::string_view progId, CLSID* classId);
// The ProgID of a registered CLSID; REGDB_E_CLASSNOTREG when there is none.
HRESULT ProgIDFromCLSID(const CLSID& classId, std::string* progId);
// A new object of the class, as its interface Iid; REGDB_E_CLASSNOTREG when
// no factory serves clients under ClassId.
HRESULT CoCreateInstance(const CLSID& classId, IUnknown* outer, const IID& iid, void** object);

// CoCreateInstance for IUnknown; raises EOleSysError on failure.
ComPtr<IUnknown> CreateComObject(const CLSID& classId);
// A new object of the class registered as ProgID, as its IDispatch; raises
// EOleSysError on failure ("Invalid class string" for an unknown ProgID).
ComPtr<IDispatch> CreateOleObject(std::string_view progId);
