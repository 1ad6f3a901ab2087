#pragma once
// The COM server object: how long the program must keep serving. It counts
// the objects that clients created through class factories while they live,
// plus the locks that clients take through IClassFactory::LockServer. Objects
// the program makes for itself do not count. Used on the user-interface
// thread, where every automation call runs.

#include <cstdint>
#include <functional>

class TComServer {
public:
    // Counted objects alive plus locks held.
    int32_t ObjectCount() const { return FObjectCount; }
    int32_t LockCount() const { return FLockCount; }

    // A counted object was created (True) or destroyed (False).
    void CountObject(bool created);
    // A client locks (True) or unlocks (False) the server; an unlock without
    // a lock is refused (returns false) and changes nothing.
    bool CountLock(bool lock);

    // Runs when the count falls to 0 (the last client let go).
    std::function<void()> OnLastRelease;

private:
    void Decrement();

    int32_t FObjectCount = 0;
    int32_t FLockCount = 0;
};

// The program's one server object.
TComServer& ComServer();
