#pragma once
// The file streams the program instantiates for its stored data: a file
// stream that can take over an existing file it may not re-create, and a
// stream on a temporary file that disappears when the stream is freed.
// Reading, writing, seeking and sizing are those of TFileStream.

#include "platform/system/exceptions.h"
#include "platform/files/file_stream.h"

#include <cstdint>
#include <string>

class EMappedStreamError : public Exception {
public:
    using Exception::Exception;
};

// The temporary file could not be created.
class EMappedStreamCreateError : public EMappedStreamError {
public:
    using EMappedStreamError::EMappedStreamError;
};

class TExFileStream : public TFileStream {
public:
    // As TFileStream, except that fmCreate over an existing file that cannot
    // be created anew opens it for writing and cuts it to length 0 instead;
    // when that fails too it raises EFCreateError "Невозможно создать файл ...".
    TExFileStream(const std::string& FileName, uint16_t Mode);

protected:
    using TFileStream::TFileStream;
};

class TMapStream : public TExFileStream {
public:
    using TExFileStream::TExFileStream;

    // A stream on a new temporary file in the user's private temporary
    // folder. The file has no name on disk and disappears when the stream
    // is freed (or the process ends). Failure raises EMappedStreamCreateError
    // "Ошибка создания временного файла (reason)".
    TMapStream();
};

// The stream class for the program's files and temporary streams.
class TValueStream : public TMapStream {
public:
    using TMapStream::TMapStream;
};
