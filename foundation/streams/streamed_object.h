#pragma once
// TStreamedObject: the base of reference-counted objects that write
// themselves to a COM stream and read themselves back, and that copy each
// other that way. A subclass frees its content in its own destructor: a
// base destructor cannot reach the subclass's Clear.

#include "platform/com/interfaced_object.h"
#include "platform/com/istream.h"

class TStreamedObject : public TInterfacedObject<IUnknown> {
public:
    // Makes this object a copy of Source by letting Source save itself into
    // a memory stream and loading this object from it. True at once when
    // Source is this object; False, with this object untouched, when Source
    // is null or of another class; False also when saving or loading fails
    // (this object may then be cleared or partly loaded).
    virtual bool Assign(TStreamedObject* Source);

    // Empties the object.
    virtual void Clear() = 0;
    // Writes the object at the stream's position.
    virtual void SaveToIStream(IStream* Stream) = 0;
    // Replaces the object by what the stream holds at its position.
    virtual void LoadFromIStream(IStream* Stream) = 0;

protected:
    ~TStreamedObject() override = default;
};
