#pragma once
// Russian plural forms of a word after a number ("1 раз", "2 раза", "5 раз").

#include <string>

// One, Few or Many for N (its sign ignored): 5 to 20 take Many; otherwise the
// last digit decides: 1 takes One, 2 to 4 Few, 0 and 5 to 9 Many. Only 5..20
// count as the teens, so 111 takes One and 112 Few.
std::string ChoosePluralForm(int n, const std::string& one, const std::string& few, const std::string& many);
