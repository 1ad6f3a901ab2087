#pragma once
// IStream: the structured-storage byte stream of COM, through which objects
// save and load themselves independently of where the bytes live. Functions
// stand in the documented order (ISequentialStream's Read and Write first).
//
// Positions are 64-bit; one Read or Write moves at most a 32-bit count and
// reports how much it moved. A Read that meets the end moves fewer bytes and
// still succeeds; failures are results, never exceptions.

#include "platform/com/unknown.h"

#include <cstdint>
#include <string>

using LARGE_INTEGER = int64_t;
using ULARGE_INTEGER = uint64_t;

// Origins of Seek (the values of TSeekOrigin).
inline constexpr uint32_t STREAM_SEEK_SET = 0;
inline constexpr uint32_t STREAM_SEEK_CUR = 1;
inline constexpr uint32_t STREAM_SEEK_END = 2;

// Kinds of storage element reported by Stat.
inline constexpr uint32_t STGTY_STORAGE = 1;
inline constexpr uint32_t STGTY_STREAM = 2;

// Flags of Stat: with STATFLAG_NONAME the name is left empty.
inline constexpr uint32_t STATFLAG_DEFAULT = 0;
inline constexpr uint32_t STATFLAG_NONAME = 1;

// Flags of Commit.
inline constexpr uint32_t STGC_DEFAULT = 0;

// Kinds of region lock.
inline constexpr uint32_t LOCK_WRITE = 1;
inline constexpr uint32_t LOCK_EXCLUSIVE = 2;
inline constexpr uint32_t LOCK_ONLYONCE = 4;

// Failure results of storage objects, with their Windows values.
inline constexpr HRESULT STG_E_INVALIDFUNCTION = MakeHResult(0x80030001);
inline constexpr HRESULT STG_E_INVALIDPOINTER = MakeHResult(0x80030009);
inline constexpr HRESULT STG_E_WRITEFAULT = MakeHResult(0x8003001D);
inline constexpr HRESULT STG_E_READFAULT = MakeHResult(0x8003001E);
inline constexpr HRESULT STG_E_MEDIUMFULL = MakeHResult(0x80030070);

// A time stamp: 100-ns intervals since 1601-01-01 (UTC), in two halves.
struct FILETIME {
    uint32_t dwLowDateTime = 0;
    uint32_t dwHighDateTime = 0;
};

// What Stat tells about a stream.
struct STATSTG {
    std::u16string pwcsName;  // empty with STATFLAG_NONAME or when the stream has none
    uint32_t type = 0;        // STGTY_...
    ULARGE_INTEGER cbSize = 0;
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    uint32_t grfMode = 0;
    uint32_t grfLocksSupported = 0;  // LOCK_... flags
    CLSID clsid;
    uint32_t grfStateBits = 0;
    uint32_t reserved = 0;
};

class ISequentialStream : public IUnknown {
public:
    static constexpr GUID Iid = GuidLiteral("{0C733A30-2A1C-11CE-ADE5-00AA0044773D}");
    using BaseInterface = IUnknown;

    // Reads up to Count bytes at the position into Buffer; *Read (may be
    // null) receives the number read.
    virtual HRESULT Read(void* buffer, uint32_t count, uint32_t* read) = 0;
    // Writes Count bytes at the position; *Written (may be null) receives
    // the number written.
    virtual HRESULT Write(const void* buffer, uint32_t count, uint32_t* written) = 0;

protected:
    ~ISequentialStream() = default;
};

class IStream : public ISequentialStream {
public:
    static constexpr GUID Iid = GuidLiteral("{0000000C-0000-0000-C000-000000000046}");
    using BaseInterface = ISequentialStream;

    // Moves the position by Move from Origin (STREAM_SEEK_...); *NewPosition
    // (may be null) receives the new position.
    virtual HRESULT Seek(LARGE_INTEGER move, uint32_t origin, ULARGE_INTEGER* newPosition) = 0;
    // Makes the stream NewSize bytes long; the position is not moved.
    virtual HRESULT SetSize(ULARGE_INTEGER newSize) = 0;
    // Copies up to Count bytes from this stream's position to Target's
    // position, advancing both; *Read and *Written (may be null) receive the
    // numbers moved.
    virtual HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                           ULARGE_INTEGER* written) = 0;
    // Makes changes of a transacted stream permanent.
    virtual HRESULT Commit(uint32_t flags) = 0;
    // Drops the changes of a transacted stream since the last Commit.
    virtual HRESULT Revert() = 0;
    virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, uint32_t lockType) = 0;
    virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, uint32_t lockType) = 0;
    // Fills *Stat (STATFLAG_... in Flags).
    virtual HRESULT Stat(STATSTG* stat, uint32_t flags) = 0;
    // A new stream over the same bytes with its own position.
    virtual HRESULT Clone(IStream** stream) = 0;

protected:
    ~IStream() = default;
};
