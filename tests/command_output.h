#pragma once
// Runs a shell command for a test and gives what it wrote to its standard
// output: tools and Python scripts that check the files the program wrote.

#include <cstdio>
#include <string>

inline std::string CommandOutput(const std::string& Command)
{
    std::string text;
    if (FILE* pipe = ::popen(Command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}
