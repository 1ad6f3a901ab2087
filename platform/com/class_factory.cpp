/*
 * Class factories, their registry and the client-side creation functions. Factories live in one
 * process-wide manager, looked up by CLSID, by ProgID without regard to case, or by the C++ class
 * of their objects. The client-side functions go through PublicFactory or check the instancing, so
 * internal factories stay hidden from them, while the manager's own look-ups see every factory.
 * CreateInstance runs the factory's creator and turns any exception into an error result carrying
 * the class's error information.
 */
#include "platform/com/class_factory.h"

#include "platform/com/dispatch.h"
#include "platform/com/ole_errors.h"
#include "platform/com/safe_call.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace {

bool SameProgID(std::string_view a, std::string_view b)
{
    // std::equal over both ranges also compares lengths, so "Abc" and "ABC" match but "Ab" and
    // "Abc" do not.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The factory that serves clients under ClassId, or null.
TComObjectFactory* PublicFactory(const CLSID& classId)
{
    TComObjectFactory* f = ComClassManager().GetFactoryFromClassID(classId);
    return f != nullptr && f->Instancing() != ciInternal ? f : nullptr;
}

} // namespace

TComObjectFactory::TComObjectFactory(TComClassInfo info, std::type_index objectClass, TCreator creator)
    : FInfo(std::move(info)), FObjectClass(objectClass), FCreator(std::move(creator))
{
}

HRESULT TComObjectFactory::CreateInstance(IUnknown* outer, const IID& iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // Aggregation is refused before anything is made.
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    try {
        const ComPtr<IUnknown> created = FCreator();
        return created->QueryInterface(iid, object);
    } catch (...) {
        return HandleSafeCallException(std::current_exception(), FInfo.ErrorIID, FInfo.ProgID, FInfo.HelpFile);
    }
}

HRESULT TComObjectFactory::LockServer(bool lock)
{
    return ComServer().CountLock(lock) ? S_OK : E_UNEXPECTED;
}

void TComClassManager::AddFactory(ComPtr<TComObjectFactory> factory)
{
    // Both identifiers are checked against every registered factory before adding, so a refused
    // registration leaves the list unchanged.
    for (const ComPtr<TComObjectFactory>& f : FFactories) {
        if (f->ClassID() == factory->ClassID())
            throw Exception("Class " + GUIDToString(factory->ClassID()) + " is already registered");
        if (SameProgID(f->ProgID(), factory->ProgID()))
            throw Exception("Class " + factory->ProgID() + " is already registered");
    }
    FFactories.push_back(std::move(factory));
}

void TComClassManager::RemoveFactory(const CLSID& classId)
{
    // Removing a CLSID that is not registered does nothing.
    std::erase_if(FFactories, [&](const ComPtr<TComObjectFactory>& f) { return f->ClassID() == classId; });
}

TComObjectFactory* TComClassManager::GetFactoryFromClassID(const CLSID& classId) const
{
    for (const ComPtr<TComObjectFactory>& f : FFactories)
        if (f->ClassID() == classId)
            return f.Get();
    return nullptr;
}

TComObjectFactory* TComClassManager::GetFactoryFromProgID(std::string_view progId) const
{
    for (const ComPtr<TComObjectFactory>& f : FFactories)
        if (SameProgID(f->ProgID(), progId))
            return f.Get();
    return nullptr;
}

TComObjectFactory* TComClassManager::GetFactoryFromClass(std::type_index objectClass) const
{
    // The first factory with the class wins; registration does not check classes, so a class named
    // by two factories is found through the earlier one.
    for (const ComPtr<TComObjectFactory>& f : FFactories)
        if (f->ObjectClass() == objectClass)
            return f.Get();
    return nullptr;
}

TComClassManager& ComClassManager()
{
    // A function-local static, built on first use, so registrations made during other files'
    // static initialization find it ready.
    static TComClassManager manager;
    return manager;
}

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* classId)
{
    if (classId == nullptr)
        return E_POINTER;
    const TComObjectFactory* f = ComClassManager().GetFactoryFromProgID(progId);
    // An internal factory answers as if the ProgID were unknown.
    if (f == nullptr || f->Instancing() == ciInternal)
        return CO_E_CLASSSTRING;
    *classId = f->ClassID();
    return S_OK;
}

HRESULT ProgIDFromCLSID(const CLSID& classId, std::string* progId)
{
    if (progId == nullptr)
        return E_POINTER;
    const TComObjectFactory* f = PublicFactory(classId);
    if (f == nullptr)
        return REGDB_E_CLASSNOTREG;
    *progId = f->ProgID();
    return S_OK;
}

HRESULT CoCreateInstance(const CLSID& classId, IUnknown* outer, const IID& iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    TComObjectFactory* f = PublicFactory(classId);
    if (f == nullptr)
        return REGDB_E_CLASSNOTREG;
    return f->CreateInstance(outer, iid, object);
}

ComPtr<IUnknown> CreateComObject(const CLSID& classId)
{
    // An unknown or internal class raises EOleSysError with REGDB_E_CLASSNOTREG before anything is
    // created.
    if (PublicFactory(classId) == nullptr)
        throw EOleSysError(REGDB_E_CLASSNOTREG);
    void* object = nullptr;
    OleCheck(CoCreateInstance(classId, nullptr, IUnknown::Iid, &object));
    return ComPtr<IUnknown>::Attach(static_cast<IUnknown*>(object));
}

ComPtr<IDispatch> CreateOleObject(std::string_view progId)
{
    CLSID classId;
    const HRESULT found = CLSIDFromProgID(progId, &classId);
    // The CO_E_CLASSSTRING of an unknown or internal ProgID is raised as it is.
    if (FAILED(found))
        throw EOleSysError(found);
    void* object = nullptr;
    OleCheck(CoCreateInstance(classId, nullptr, IDispatch::Iid, &object));
    return ComPtr<IDispatch>::Attach(static_cast<IDispatch*>(object));
}
