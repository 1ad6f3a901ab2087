#pragma once
// A stream over a file, opened by name and mode as the program's file code
// expects.
//
// The access part of a mode (fmOpenRead, fmOpenWrite, fmOpenReadWrite) may
// be combined with one of the fmShare... flags; Linux has no share modes,
// so the flags are accepted and have no effect. fmCreate creates the file,
// or empties an existing one, for reading and writing.

#include "platform/files/stream.h"

#include <cstdint>
#include <string>

inline constexpr uint16_t fmCreate = 0xFFFF;
inline constexpr uint16_t fmOpenRead = 0x0000;
inline constexpr uint16_t fmOpenWrite = 0x0001;
inline constexpr uint16_t fmOpenReadWrite = 0x0002;
inline constexpr uint16_t fmShareCompat = 0x0000;
inline constexpr uint16_t fmShareExclusive = 0x0010;
inline constexpr uint16_t fmShareDenyWrite = 0x0020;
inline constexpr uint16_t fmShareDenyRead = 0x0030;
inline constexpr uint16_t fmShareDenyNone = 0x0040;

class TFileStream : public TStream {
public:
    // Opens or creates FileName. A failed creation raises EFCreateError, a
    // failed opening (or a name that is a folder) EFOpenError.
    TFileStream(const std::string& FileName, uint16_t Mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int32_t Read(void* Buffer, int32_t Count) override;
    int32_t Write(const void* Buffer, int32_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    // A size the file system refuses raises EStreamError.
    void SetSize(int64_t NewSize) override;

    const std::string& GetFileName() const { return FFileName; }
    int GetHandle() const { return FHandle; }

    // The descriptor that the constructor would open, raising as it does;
    // the caller owns it.
    static int OpenHandle(const std::string& FileName, uint16_t Mode);

protected:
    // Takes over an open descriptor; FileName is what GetFileName reports.
    TFileStream(int Handle, std::string FileName);

private:
    int FHandle;
    std::string FFileName;
};
