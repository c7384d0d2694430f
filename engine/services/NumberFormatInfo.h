#pragma once
// The symbols one culture writes numbers with. Texts, because several
// cultures use symbols of more than one byte in UTF-8 (a narrow no-break space
// as group separator, "∞").

#include <string>

namespace engine {

struct NumberFormatInfo {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string negativeSign = "-";
  std::string positiveSign = "+";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";
  // Digits in the group next to the decimal point, and in every group further
  // left (0: the same as the first). 3 and 0 group thousands; 3 and 2 give
  // 1,00,00,000.
  int primaryGroupSize = 3;
  int secondaryGroupSize = 0;
};

}  // namespace engine
