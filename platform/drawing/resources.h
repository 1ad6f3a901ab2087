#pragma once
// The program's own resource data: pictures, image strips and cursors kept
// as files of a Qt resource folder and found by name, without regard to
// case or extension (the other system's resource names ignored case).

#include "platform/system/exceptions.h"

#include <QByteArray>

#include <optional>
#include <string>

// A resource that does not exist.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// The bytes of resource Name; EResNotFound when there is none.
QByteArray LoadResourceData(const std::string& Name);
bool ResourceExists(const std::string& Name);

// Looks resources up in Folder instead of the program's own (for tests);
// nullopt goes back.
void SetResourceFolder(std::optional<std::string> Folder);
