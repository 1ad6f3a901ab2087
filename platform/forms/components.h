#pragma once
// TObject and TComponent: the root of the program's objects with a class
// name, and the owned, named component of forms and their parts.
//
// A component is owned by another component, which frees it when it is freed
// itself; owners are told (Notification) when a component they own goes,
// and so is every component that asked for it with FreeNotification.
// Owned components must be made with new.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;

    // The class name of the object as the program knows it ("TForm",
    // "TRichGrid"...).
    std::string ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TOperation { opInsert, opRemove };

class TPropertyTable;

enum TComponentStateFlag : uint32_t {
    csLoading = 1 << 0,
    csReading = 1 << 1,
    csWriting = 1 << 2,
    csDestroying = 1 << 3,
    csDesigning = 1 << 4,
};
using TComponentState = uint32_t;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return OwnerComponent; }

    const std::string& Name() const { return ComponentName; }
    void SetName(const std::string& Value);

    int ComponentCount() const { return int(Owned.size()); }
    TComponent* Components(int Index) const;

    // The owned component of that name, compared without regard to case;
    // nullptr when there is none.
    TComponent* FindComponent(const std::string& AName) const;

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);

    // Asks for a Notification(this, opRemove) call when AComponent is freed
    // (it also tells AComponent when this one goes).
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    TComponentState ComponentState() const { return State; }

    // Runs Loaded once for every owned component and then for this one, the
    // moment a form has built all its components; later calls do nothing.
    void FinishLoading();

    intptr_t Tag = 0;

    // The named properties the component's class publishes, with those of
    // its bases (published_properties.h); stored settings reach them by
    // name. A plain component publishes none.
    virtual const TPropertyTable& PublishedProperties() const;

protected:
    // Told when AComponent was inserted into this owner or is being freed;
    // the default passes the news on to every owned component.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

    // Called once when the component's owner has built all its components.
    virtual void Loaded();

    // Sets or clears state flags.
    void SetComponentState(TComponentState Flags, bool On);

private:
    void Removed(TComponent* AComponent);

    TComponent* OwnerComponent = nullptr;
    std::string ComponentName;
    std::vector<TComponent*> Owned;
    std::vector<TComponent*> FreeNotifies;
    TComponentState State = 0;
    bool LoadedDone = false;
};
