#pragma once
// The calculator's expression history in the user's settings: under Key,
// section "History", an integer "Count" and the strings "Item 0", "Item 1"
// ..., newest first. Registry failures are ignored: a history that cannot
// be read is empty, one that cannot be written is lost.

#include <string>
#include <vector>

// At most this many expressions are kept.
inline constexpr int CalculatorHistoryLimit = 30;

// Replaces *List by the stored entries that are not empty; nothing without a list.
void LoadCalculatorHistory(const std::string& Key, std::vector<std::string>* List);

// Replaces the stored section by *List; nothing without a list.
void SaveCalculatorHistory(const std::string& Key, const std::vector<std::string>* List);

// Puts Expression first in History, removing it wherever else it stands,
// and cuts the list to CalculatorHistoryLimit. An empty expression changes nothing.
void RememberCalculatorExpression(std::vector<std::string>& History, const std::string& Expression);
