/*
 * Forwards each TStream call to the held IStream, converting counts and sizes to the unsigned
 * types IStream takes and raising any failed result through OleCheck.
 */
#include "platform/files/istream_adapter.h"

#include "platform/com/ole_errors.h"
#include "platform/files/stream_errors.h"

#include <utility>

TIStreamAdapter::TIStreamAdapter(ComPtr<IStream> Stream) : FStream(std::move(Stream)) {}

int32_t TIStreamAdapter::Read(void* Buffer, int32_t Count)
{
    // Returning early for non-positive counts keeps a negative count from becoming a huge unsigned
    // one in the cast.
    if (Count <= 0)
        return 0;
    uint32_t read = 0;
    OleCheck(FStream->Read(Buffer, static_cast<uint32_t>(Count), &read));
    return static_cast<int32_t>(read);
}

int32_t TIStreamAdapter::Write(const void* Buffer, int32_t Count)
{
    if (Count <= 0)
        return 0;
    uint32_t written = 0;
    const HRESULT result = FStream->Write(Buffer, static_cast<uint32_t>(Count), &written);
    // A full medium is a short write, which the caller judges by the count.
    if (result != STG_E_MEDIUMFULL)
        OleCheck(result);
    return static_cast<int32_t>(written);
}

int64_t TIStreamAdapter::Seek(int64_t Offset, TSeekOrigin Origin)
{
    ULARGE_INTEGER position = 0;
    // The TSeekOrigin value is passed on unchanged as the IStream origin.
    OleCheck(FStream->Seek(Offset, static_cast<uint32_t>(Origin), &position));
    return static_cast<int64_t>(position);
}

void TIStreamAdapter::SetSize(int64_t NewSize)
{
    if (NewSize < 0)
        throw EStreamError(StreamSizeErrorText);
    OleCheck(FStream->SetSize(static_cast<ULARGE_INTEGER>(NewSize)));
}
