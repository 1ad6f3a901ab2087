#pragma once
// The name rule of DXF layers and blocks on windows-1251 bytes: the first
// 30 characters, each byte outside '$', '-', digits, Latin letters, '_'
// and 0xC0 to 0xFF (А to я) made '_'.

#include <string>
#include <string_view>

std::string AnsiDxfName(std::string_view Name);
