#pragma once
// How a figure's attribute values are kept: one record text per figure of
// pairs of an upper-case attribute name and a value text, each followed by a
// character 0 except the last value:
//
//   "WIDTH\0ABAAAAAA\0NAME\0Дорога"
//
// Values of binary types are their bytes in memory order, two letters a
// byte, high nibble first, letter = 'A' + nibble.

#include <cstdint>
#include <string>

// 2 * Count letters for the Count bytes at Bytes.
std::string EncodeAttrBytes(const void* Bytes, int Count);
// Fills Count bytes at Bytes from the letters of Text; false (Bytes left as
// they were) unless Text has exactly 2 * Count letters from 'A' to 'P'.
bool DecodeAttrBytes(const std::string& Text, void* Bytes, int Count);

// The value stored under Name in a record text; false when there is none.
bool FindAttrValue(const std::string& RecordText, const std::string& Name, std::string& Value);
// Cuts a pair named Name out of the record text and puts Name with Value in
// front.
void PutAttrValue(std::string& RecordText, const std::string& Name, const std::string& Value);
