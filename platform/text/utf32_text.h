#pragma once
// UTF-8 texts as sequences of whole characters (UTF-32) and back, for code
// that works character by character (masks, accelerators).

#include <string>

std::u32string ToUtf32(const std::string& Text);
std::string ToUtf8(const std::u32string& Text);
