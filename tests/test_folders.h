#pragma once
// Where the test programs find their data and leave their pictures, whatever
// folder they are run from: both paths are compiled into the program.

#include <QString>

#include <cstdlib>
#include <string>

// The path of Name in the test data folder: the folder KELVO_TEST_DATA names
// when it is set, tests/data of the source tree the program was built from
// otherwise.
inline std::string TestDataPath(const std::string& Name)
{
    const char* folder = std::getenv("KELVO_TEST_DATA");
    return std::string(folder != nullptr && *folder != '\0' ? folder : KELVO_TEST_DATA_FOLDER) + "/" + Name;
}

// The path of Name in the test program's folder of the build tree, where a
// test leaves the pictures it draws for a reader to look at; never the
// source tree.
inline QString PicturePath(const QString& Name) { return QString::fromUtf8(KELVO_TEST_PICTURE_FOLDER "/") + Name; }
