#pragma once
// The catalogue of topographic point kinds a book point may carry: sixteen
// groups, each a list of kinds, in the order the point-code picker shows
// them. A kind's code is group * 65536 + 4 * item; a point without a kind
// has code -1.
//
// Tree nodes of the catalogue carry a kind as "8", seven hexadecimal digits
// of its code and " : " before its name ("80010004 : На курганах"), that is
// 2147483648 + code in hexadecimal; the picker reads its codes from them.

#include <optional>
#include <span>
#include <string>

struct TPointKindGroup {
    const char* Name;
    std::span<const char* const> Items;
};

// The sixteen groups in catalogue order.
std::span<const TPointKindGroup> PointKindCatalogue();

constexpr int PointKindCode(int Group, int Item) { return Group * 65536 + 4 * Item; }

// What the picker's fields show for a kind: its group's name, "; " and
// its own name.
std::string PointKindDescription(const std::string& Group, const std::string& Item);

// The node text of the kind Code named Name.
std::string PointKindNodeText(int Code, const std::string& Name);

struct TPointKindNode {
    int Code = 0;
    std::string Name;
};

// Reads a kind's node text: the characters between the leading "8" and the
// first ":" (trimmed) as hexadecimal digits, and at most 255 characters
// after the colon (trimmed) as the name. Nothing for a text without a
// colon or without valid hexadecimal digits there.
std::optional<TPointKindNode> ParsePointKindNodeText(const std::string& Text);
