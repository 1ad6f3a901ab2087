#pragma once
// The errors of the stream classes and their messages.

#include "platform/system/exceptions.h"

inline constexpr const char* StreamReadErrorText = "Ошибка чтения из потока";
inline constexpr const char* StreamWriteErrorText = "Ошибка записи в поток";
inline constexpr const char* StreamSeekErrorText = "Недопустимая позиция в потоке";
inline constexpr const char* StreamSizeErrorText = "Невозможно изменить размер потока";

// Any failure of a stream: a short read or write, an impossible position.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// A file stream could not get its file.
class EFileStreamError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// The file could not be created (or emptied for re-creation).
class EFCreateError : public EFileStreamError {
public:
    using EFileStreamError::EFileStreamError;
};

// An existing file could not be opened.
class EFOpenError : public EFileStreamError {
public:
    using EFileStreamError::EFileStreamError;
};
