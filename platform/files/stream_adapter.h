#pragma once
// TStreamAdapter: a TStream seen as an IStream, so that objects which save
// and load themselves through IStream can use the program's streams.
//
// The adapter either borrows its stream (the caller keeps it alive while the
// adapter lives) or owns it and frees it with its last reference. A failure
// of the stream becomes a failure result and the thread's error information
// (its message), so the caller's OleCheck raises it again with that text.

#include "platform/com/interfaced_object.h"
#include "platform/com/istream.h"
#include "platform/files/stream.h"

#include <memory>

class TStreamAdapter : public TInterfacedObject<IStream> {
public:
    // Borrows Stream.
    explicit TStreamAdapter(TStream& Stream);
    // Owns Stream.
    explicit TStreamAdapter(std::unique_ptr<TStream> Stream);

    TStream& GetStream() const { return *FStream; }

    // S_OK with the count read (short at the end); STG_E_READFAULT when the
    // stream fails.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* read) override;
    // S_OK when all was written; STG_E_MEDIUMFULL with the count written when
    // the stream took fewer; STG_E_WRITEFAULT when it fails.
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* written) override;
    // STG_E_INVALIDFUNCTION for an unknown origin or a position before the start.
    HRESULT Seek(LARGE_INTEGER move, uint32_t origin, ULARGE_INTEGER* newPosition) override;
    // STG_E_MEDIUMFULL when the stream cannot take the size.
    HRESULT SetSize(ULARGE_INTEGER newSize) override;
    HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                   ULARGE_INTEGER* written) override;
    // The stream writes through at once: nothing to commit or revert (S_OK).
    HRESULT Commit(uint32_t flags) override;
    HRESULT Revert() override;
    // Regions cannot be locked: STG_E_INVALIDFUNCTION.
    HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, uint32_t lockType) override;
    HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, uint32_t lockType) override;
    // A stream (STGTY_STREAM) of the stream's size, without a name.
    HRESULT Stat(STATSTG* stat, uint32_t flags) override;
    // A stream has one position only: E_NOTIMPL.
    HRESULT Clone(IStream** stream) override;

private:
    std::unique_ptr<TStream> FOwned;
    TStream* FStream;
};
