#pragma once
// Differences as lines a person reads in a box or a terminal: "INPUT 3 Contact: written NO,
// panel NC", "Point count: file 16, panel 24". The window and ornak-cli word them alike.

#include <string>
#include <string_view>
#include <vector>

#include "document/differences.h"

namespace ornak {

// "INPUT 3 Contact" for an input's setting, "Point count" for a panel-wide one.
std::string differenceSubject(const Difference& difference);

// "<subject>: <firstName> <first>, <secondName> <second>".
std::string differenceLine(const Difference& difference, std::string_view firstName,
                           std::string_view secondName);

// differenceLine of each, in order. A verified write's read-back is judged by
// differenceLines(verifyDifferences(written, panel), "written", "panel").
std::vector<std::string> differenceLines(const std::vector<Difference>& differences,
                                         std::string_view firstName, std::string_view secondName);

}  // namespace ornak
