#pragma once
// The one converter between the program's UTF-8 text and the windows-1251
// (ANSI) bytes that files and interfaces hold. Characters the code page
// lacks become "?"; every byte of the code page maps to one character and
// back, so reading and writing ANSI text loses nothing.

#include <string>
#include <string_view>

// windows-1251 bytes -> UTF-8.
std::string AnsiToUtf8(std::string_view ansi);
// The same into Utf8, whose storage is reused (for loops over many fields).
void AnsiToUtf8(std::string_view ansi, std::string& utf8);

// UTF-8 -> windows-1251 bytes; malformed UTF-8 sequences also become "?".
std::string Utf8ToAnsi(std::string_view utf8);
