#pragma once
// TIStreamAdapter: an IStream seen as a TStream, so that code written for
// the program's streams (the value readers and writers, pictures that load
// themselves) can work on a COM stream. Read, Write, Seek and SetSize go
// straight to the IStream; a failure result is raised by OleCheck, except
// STG_E_MEDIUMFULL, which Write reports as a short count.

#include "platform/com/com_ptr.h"
#include "platform/com/istream.h"
#include "platform/files/stream.h"

class TIStreamAdapter : public TStream {
public:
    // Holds a reference to Stream, which must not be null.
    explicit TIStreamAdapter(ComPtr<IStream> Stream);

    int32_t Read(void* Buffer, int32_t Count) override;
    int32_t Write(const void* Buffer, int32_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    // A negative size raises EStreamError.
    void SetSize(int64_t NewSize) override;

    IStream* GetIStream() const { return FStream.Get(); }

private:
    ComPtr<IStream> FStream;
};
