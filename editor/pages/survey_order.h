#pragma once
// Reordering the surveys of a traverse, on the model alone: where the
// selected surveys go when they move up or down, and whether the new order
// keeps the rule that a survey stands on and aims at points of itself or of
// surveys above it only.

#include <optional>
#include <string>
#include <vector>

class TSurvey;

// The new order of Count surveys as their old indices, after the selected
// ones (old indices, ascending) moved by Delta places: Delta >= 1 moves
// them up, taken from the first, each to its index - Delta but not above
// the ones kept at the top; Delta < 1 moves them down, taken from the last,
// each to its index - Delta but not below the ones kept at the bottom.
std::vector<int> MovedSurveyOrder(int Count, const std::vector<int>& Selected, int Delta);

// The message refusing Order when a survey stands on or aims at a point of
// a survey below it (the first such survey, its standing station before its
// aiming station); nothing when the order keeps the rule.
std::optional<std::string> SurveyOrderViolation(const std::vector<TSurvey*>& Order);
