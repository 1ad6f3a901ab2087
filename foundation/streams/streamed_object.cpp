#include "foundation/streams/streamed_object.h"

#include "platform/com/ole_errors.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_adapter.h"

#include <exception>
#include <memory>
#include <typeinfo>

bool TStreamedObject::Assign(TStreamedObject* Source)
{
    if (Source == this)
        return true;
    if (Source == nullptr || typeid(*Source) != typeid(*this))
        return false;
    // Any failure only means that the copy did not succeed, which is what
    // the result reports.
    try {
        Clear();
        const ComPtr<IStream> stream = MakeComObject<TStreamAdapter>(std::make_unique<TMemoryStream>());
        Source->SaveToIStream(stream.Get());
        OleCheck(stream->Seek(0, STREAM_SEEK_SET, nullptr));
        LoadFromIStream(stream.Get());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
