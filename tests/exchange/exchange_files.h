#pragma once
// Files for the exchange tests: reading and writing them whole, the
// folder of test data, and the independent readers that check what the
// exports write (ezdxf for DXF, ogrinfo for DXF and shapefiles).

#include "command_output.h"
#include "test_folders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string ReadFileBytes(const std::string& Name)
{
    std::ifstream in(Name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFileBytes(const std::string& Name, const std::string& Bytes)
{
    std::ofstream(Name, std::ios::binary) << Bytes;
}

inline std::string ReadDataFile(const std::string& Name) { return ReadFileBytes(TestDataPath(Name)); }

// The lines of Text, each without its CR LF.
inline std::vector<std::string> SplitLines(const std::string& Text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < Text.size()) {
        size_t end = Text.find("\r\n", start);
        if (end == std::string::npos)
            end = Text.size();
        lines.push_back(Text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

inline bool HasEzdxf() { return CommandOutput("/usr/bin/python3 -c 'import ezdxf; print(1)' 2>/dev/null") == "1\n"; }

// "errors N fixes M" of ezdxf's audit of FileName, read in the code page
// its header names, then per entity type and layer the count.
inline std::string EzdxfSummary(const std::string& FileName)
{
    return CommandOutput("/usr/bin/python3 '" + TestDataPath("exchange/ezdxf_summary.py") + "' '" + FileName + "' 2>&1");
}

inline bool HasOgrinfo() { return !CommandOutput("command -v ogrinfo").empty(); }

// ogrinfo's listing of every layer of FileName, read in windows-1251 when
// EncodingOption names the driver's setting, else as the file itself says.
inline std::string OgrinfoListing(const std::string& FileName, const std::string& EncodingOption = "")
{
    const std::string encoding = EncodingOption.empty() ? "" : "--config " + EncodingOption + " CP1251 ";
    return CommandOutput("ogrinfo -ro -al " + encoding + "'" + FileName + "' 2>&1");
}
