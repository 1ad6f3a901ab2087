/*
 * Implements IStream on top of a TStream that is either borrowed or owned through a unique_ptr;
 * every call reaches the stream through FStream. Each method turns a stream exception into an
 * HRESULT through Failure, which also records the message as the thread's error information.
 * IStream's 32-bit unsigned counts are clamped to the signed range that one TStream transfer
 * accepts. CopyTo is built from this adapter's own Read and the target's Write, in pieces of at
 * most 64 KiB.
 */
#include "platform/files/stream_adapter.h"

#include "platform/com/safe_call.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

namespace {

// Describes the exception being handled in the thread's error information
// and returns Code.
HRESULT Failure(HRESULT code)
{
    // This may only be called from inside a catch block, because it reads
    // std::current_exception().
    HandleSafeCallException(std::current_exception(), IStream::Iid, "", "");
    return code;
}

// The part of a 32-bit unsigned count that one TStream transfer can move.
int32_t TransferCount(uint32_t count)
{
    // Counts above INT32_MAX are cut to INT32_MAX, so a larger request becomes a short transfer
    // and never a negative count.
    return static_cast<int32_t>(std::min<uint32_t>(count, std::numeric_limits<int32_t>::max()));
}

} // namespace

TStreamAdapter::TStreamAdapter(TStream& Stream) : FStream(&Stream) {}

// FOwned is declared before FStream, so it is initialised first and FOwned.get() is already valid
// here.
TStreamAdapter::TStreamAdapter(std::unique_ptr<TStream> Stream) : FOwned(std::move(Stream)), FStream(FOwned.get())
{
}

HRESULT TStreamAdapter::Read(void* buffer, uint32_t count, uint32_t* read)
{
    if (read)
        *read = 0;
    if (buffer == nullptr)
        return STG_E_INVALIDPOINTER;
    try {
        const int32_t n = FStream->Read(buffer, TransferCount(count));
        if (read)
            *read = static_cast<uint32_t>(n);
        return S_OK;
    } catch (...) {
        return Failure(STG_E_READFAULT);
    }
}

HRESULT TStreamAdapter::Write(const void* buffer, uint32_t count, uint32_t* written)
{
    if (written)
        *written = 0;
    if (buffer == nullptr)
        return STG_E_INVALIDPOINTER;
    try {
        const int32_t n = FStream->Write(buffer, TransferCount(count));
        if (written)
            *written = static_cast<uint32_t>(n);
        return static_cast<uint32_t>(n) == count ? S_OK : STG_E_MEDIUMFULL;
    } catch (...) {
        return Failure(STG_E_WRITEFAULT);
    }
}

HRESULT TStreamAdapter::Seek(LARGE_INTEGER move, uint32_t origin, ULARGE_INTEGER* newPosition)
{
    // The STREAM_SEEK values 0 to 2 line up with soBeginning, soCurrent and soEnd, so anything
    // above STREAM_SEEK_END is rejected before the cast.
    if (origin > STREAM_SEEK_END)
        return STG_E_INVALIDFUNCTION;
    try {
        const int64_t position = FStream->Seek(move, static_cast<TSeekOrigin>(origin));
        if (newPosition)
            *newPosition = static_cast<ULARGE_INTEGER>(position);
        return S_OK;
    } catch (...) {
        return Failure(STG_E_INVALIDFUNCTION);
    }
}

HRESULT TStreamAdapter::SetSize(ULARGE_INTEGER newSize)
{
    // A size beyond INT64_MAX cannot be passed as the signed TStream size, so it is refused before
    // the stream is touched.
    if (newSize > static_cast<ULARGE_INTEGER>(std::numeric_limits<int64_t>::max()))
        return STG_E_MEDIUMFULL;
    try {
        const int64_t position = FStream->GetPosition();
        FStream->SetSize(static_cast<int64_t>(newSize));
        // Cutting the stream may have moved the position to the new end; a
        // position beyond the end is still a valid one.
        FStream->SetPosition(position);
        return S_OK;
    } catch (...) {
        return Failure(STG_E_MEDIUMFULL);
    }
}

HRESULT TStreamAdapter::CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                               ULARGE_INTEGER* written)
{
    constexpr uint32_t Piece = 65536;
    ULARGE_INTEGER totalRead = 0;
    ULARGE_INTEGER totalWritten = 0;
    HRESULT result = S_OK;
    if (target == nullptr) {
        result = STG_E_INVALIDPOINTER;
    } else {
        // The buffer is the smaller of count and one piece, so a small copy does not allocate the
        // full 64 KiB.
        std::vector<uint8_t> buffer(static_cast<size_t>(std::min<ULARGE_INTEGER>(count, Piece)));
        while (totalRead < count) {
            const auto want = static_cast<uint32_t>(std::min<ULARGE_INTEGER>(count - totalRead, Piece));
            uint32_t got = 0;
            result = Read(buffer.data(), want, &got);
            if (FAILED(result) || got == 0)
                break;
            totalRead += got;
            uint32_t put = 0;
            result = target->Write(buffer.data(), got, &put);
            totalWritten += put;
            if (FAILED(result))
                break;
            // A short read means the source has reached its end, so the loop stops without another
            // read. A short write to the target that still returns S_OK is counted but does not
            // stop the copy.
            if (got < want)
                break;
        }
    }
    if (read)
        *read = totalRead;
    if (written)
        *written = totalWritten;
    return result;
}

HRESULT TStreamAdapter::Commit(uint32_t)
{
    return S_OK;
}

HRESULT TStreamAdapter::Revert()
{
    return S_OK;
}

HRESULT TStreamAdapter::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT TStreamAdapter::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT TStreamAdapter::Stat(STATSTG* stat, uint32_t)
{
    if (stat == nullptr)
        return STG_E_INVALIDPOINTER;
    try {
        *stat = STATSTG{};
        stat->type = STGTY_STREAM;
        stat->cbSize = static_cast<ULARGE_INTEGER>(FStream->GetSize());
        return S_OK;
    } catch (...) {
        return Failure(STG_E_READFAULT);
    }
}

HRESULT TStreamAdapter::Clone(IStream** stream)
{
    if (stream)
        *stream = nullptr;
    return E_NOTIMPL;
}
