/*
 * Leaves levels by calling EndSection until it reports the top, and wraps a file opened for
 * reading as a COM stream for CanLoadFromStream.
 */
#include "foundation/streams/property_stream.h"

#include "platform/files/file_stream.h"
#include "platform/files/stream_adapter.h"

void TPropertyStream::CloseAll()
{
    while (EndSection()) {
    }
}

bool TPropertyStreamClass::CanLoadFromFile(const std::string& FileName) const
{
    const ComPtr<IStream> stream =
        MakeComObject<TStreamAdapter>(std::make_unique<TFileStream>(FileName, fmOpenRead | fmShareDenyWrite));
    return CanLoadFromStream(stream.Get());
}
