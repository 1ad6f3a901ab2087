/*
 * Turns file names into display names by way of a word dictionary. The dictionary is read once
 * into a function-static list of lines whose names are upper-cased, and Lookup scans it in order
 * for a NAME= prefix. TranslateWord loads the dictionary itself before use, so callers need no
 * setup. GetFileDisplayName strips the folder and extension, tries the dictionary, and otherwise
 * gives a name in a single case a capital first letter.
 */
#include "foundation/storage/file_display_names.h"

#include "platform/text/ansi_codec.h"
#include "platform/system/system_info.h"
#include "platform/text/text_case.h"

#include <QString>

#include <fstream>

namespace {

// substr counts bytes, one per character in the windows-1251 text read here.
constexpr size_t LargestValue = 1024;  // characters of a value kept

struct TDictionary {
    bool Loaded = false;
    std::vector<std::string> Lines;
};

TDictionary& Dictionary()
{
    static TDictionary dictionary;
    return dictionary;
}

// Text with a-z made capitals; every other character stays.
std::string LatinUpperCase(std::string Text)
{
    for (char& c : Text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return Text;
}

bool IsLatinCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

// The value of the line named Name, if any.
const std::string* Lookup(const std::string& Name)
{
    for (const std::string& line : Dictionary().Lines) {
        // The '=' check at Name.size() keeps "ROAD" from matching a line "ROADS=..."; among
        // duplicate names the first line wins.
        if (line.size() > Name.size() && line[Name.size()] == '=' && line.compare(0, Name.size(), Name) == 0)
            return &line;
    }
    return nullptr;
}

std::string ValueOf(const std::string& Line, size_t NameSize)
{
    return Line.substr(NameSize + 1);
}

} // namespace

void LoadDictionary()
{
    TDictionary& dictionary = Dictionary();
    if (dictionary.Loaded)
        return;
    // Set before reading, so a missing file is not retried on each call.
    dictionary.Loaded = true;
    // A failing read just ends the list where it got to.
    std::ifstream file(ProgramFolder() + "KelvoDictionary.dic", std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const size_t equals = line.find('=');
        // A line without '=' or starting with it is kept as is; Lookup never matches it.
        if (equals != std::string::npos && equals > 0)
            line = LatinUpperCase(line.substr(0, equals + 1)) + line.substr(equals + 1, LargestValue);
        // Only ASCII bytes were upper-cased, so windows-1251 letters pass to the conversion
        // unchanged.
        dictionary.Lines.push_back(AnsiToUtf8(line));
    }
}

const std::vector<std::string>& DictionaryLines()
{
    return Dictionary().Lines;
}

std::string TranslateWord(const std::string& Word)
{
    LoadDictionary();
    std::string word = LatinUpperCase(Word);
    if (word.empty())
        return Word;
    if (word.back() == 'S') {
        // "CITIES" becomes "CITY"; a bare "IES" only loses its "S".
        if (word.size() > 3 && word.ends_with("IES"))
            word.replace(word.size() - 3, 3, "Y");
        else
            word.pop_back();
    }
    if (const std::string* line = Lookup(word))
        return ValueOf(*line, word.size());
    size_t begin = 0;
    // The plural is dropped only from the whole word, so for "ROADS_1" the lookup of "ROADS" finds
    // only a line listed as ROADS itself.
    while (begin < word.size() && !IsLatinCapital(word[begin]))
        ++begin;
    size_t end = word.size();
    while (end > begin && !IsLatinCapital(word[end - 1]))
        --end;
    const std::string middle = word.substr(begin, end - begin);
    if (!middle.empty()) {
        if (const std::string* line = Lookup(middle))
            return word.substr(0, begin) + ValueOf(*line, middle.size()) + word.substr(end);
    }
    return Word;
}

std::string GetFileDisplayName(const std::string& FileName)
{
    // With no '/', npos + 1 wraps to 0 and the whole name stays.
    std::string name = FileName.substr(FileName.find_last_of('/') + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    const std::string translated = TranslateWord(name);
    // A dictionary value equal to the name falls through to the case rule.
    if (translated != name)
        return translated;
    const QString text = QString::fromStdString(name);
    bool upper = false;
    bool lower = false;
    for (const QChar c : text) {
        upper = upper || c.isUpper();
        lower = lower || c.isLower();
    }
    // True both for mixed case and for a name with no letters, such as digits only.
    if (upper == lower)
        return name;
    const std::string small = AnsiLowerCase(name);
    // left(1) takes one UTF-16 unit; its byte length when converted back tells where the rest of
    // small begins.
    const QString first = QString::fromStdString(small).left(1);
    return AnsiUpperCase(first.toStdString()) + small.substr(first.toStdString().size());
}
