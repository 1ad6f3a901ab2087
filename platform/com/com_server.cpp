/*
 * Tracks clients: each lock also raises the object count, so OnLastRelease fires once objects and
 * locks are all gone.
 */
#include "platform/com/com_server.h"

void TComServer::CountObject(bool created)
{
    if (created)
        ++FObjectCount;
    else
        Decrement();
}

bool TComServer::CountLock(bool lock)
{
    if (lock) {
        ++FLockCount;
        ++FObjectCount;
        return true;
    }
    if (FLockCount == 0)
        return false;
    --FLockCount;
    Decrement();
    return true;
}

void TComServer::Decrement()
{
    // A destroy at zero changes nothing, so the count never goes negative.
    if (FObjectCount > 0 && --FObjectCount == 0 && OnLastRelease)
        OnLastRelease();
}

TComServer& ComServer()
{
    static TComServer server;
    return server;
}
