#pragma once
// Readable names of files: a layer file "RIVERS.shp" shows as "Rivers", or
// as what the dictionary beside the program says of the word.
//
// The dictionary is the text file "KelvoDictionary.dic" in the program's
// folder, in windows-1251, of lines NAME=VALUE. It is read once, on first
// use, and kept while the program runs; a missing or unreadable file
// leaves it empty (as far as it got).

#include <string>
#include <vector>

// Reads the dictionary on its first call: empty lines are dropped, the
// name part of each line (up to and including "=") is upper-cased in the
// Latin letters a-z, and at most 1024 characters of the value are kept.
void LoadDictionary();

// The dictionary's lines as loaded.
const std::vector<std::string>& DictionaryLines();

// The dictionary's value for Word, or Word itself. Word counts in the
// Latin letters A-Z without regard to case, a plural "S" (or "IES" for
// "Y") is dropped, and when the whole word is not listed, the part between
// its leading and trailing characters other than A-Z is looked up and
// framed by them again: "ROADS_1" -> value of "ROADS" + "_1".
std::string TranslateWord(const std::string& Word);

// The file's name without folder and extension, translated by the
// dictionary; untranslated, a name written in capitals only or small
// letters only is given a capital first letter and small letters after it
// ("RIVERS" -> "Rivers"); a name in mixed case stays as it is.
std::string GetFileDisplayName(const std::string& FileName);
