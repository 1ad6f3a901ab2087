/*
 * Loads, saves and orders the calculator's expression history in the registry. Load and save each
 * open their own registry object and swallow std::exception, so a registry failure never reaches
 * the caller. Saving deletes the section before writing it again, and RememberCalculatorExpression
 * keeps the in-memory list free of duplicates, newest first and within its limit.
 */
#include "controls/calculator/calculator_history.h"

#include <algorithm>
#include <exception>

#include "platform/system/registry.h"

namespace {

// A missing backslash is added before "History"; "Software\\Calc" gives "Software\\Calc\\History",
// and an empty key gives "History".
std::string SectionKey(const std::string& key)
{
    std::string path = key;
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path + "History";
}

std::string ItemName(std::size_t index)
{
    return "Item " + std::to_string(index);
}

} // namespace

void LoadCalculatorHistory(const std::string& Key, std::vector<std::string>* List)
{
    if (!List)
        return;
    List->clear();
    try {
        TRegistry registry;
        if (!registry.OpenKeyReadOnly(SectionKey(Key)))
            return;
        // A section without "Count" loads as empty.
        const int count = registry.ValueExists("Count") ? registry.ReadInteger("Count") : 0;
        for (int i = 0; i < count; ++i) {
            std::string item = registry.ReadString(ItemName(static_cast<std::size_t>(i)));
            // Empty items are skipped, so the loaded list can be shorter than Count.
            if (!item.empty())
                List->push_back(std::move(item));
        }
    } catch (const std::exception&) {
        // A damaged history is no reason to stop the calculator.
    }
}

void SaveCalculatorHistory(const std::string& Key, const std::vector<std::string>* List)
{
    if (!List)
        return;
    try {
        TRegistry registry;
        // Deleting first removes items above the new count that an earlier, longer save left
        // behind.
        registry.DeleteKey(SectionKey(Key));
        if (!registry.OpenKey(SectionKey(Key), true))
            return;
        registry.WriteInteger("Count", static_cast<int32_t>(List->size()));
        for (std::size_t i = 0; i < List->size(); ++i)
            registry.WriteString(ItemName(i), (*List)[i]);
    } catch (const std::exception&) {
        // Settings that cannot be written cost the history, nothing else.
    }
}

void RememberCalculatorExpression(std::vector<std::string>& History, const std::string& Expression)
{
    if (Expression.empty())
        return;
    // Every copy of the expression is removed before it is put first, so it appears exactly once.
    History.erase(std::remove(History.begin(), History.end(), Expression), History.end());
    History.insert(History.begin(), Expression);
    if (History.size() > static_cast<std::size_t>(CalculatorHistoryLimit))
        History.resize(CalculatorHistoryLimit);
}
