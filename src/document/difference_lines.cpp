// Words the differences of a comparison or a read-back in one form for every program.

#include "document/difference_lines.h"

namespace ornak {

// An input of 0 marks a panel-wide setting, which gets its bare name; another number is put in
// front as "INPUT n".
std::string differenceSubject(const Difference& difference) {
    const std::string name(settingName(difference.setting));
    return difference.input == 0 ? name : "INPUT " + std::to_string(difference.input) + " " + name;
}

std::string differenceLine(const Difference& difference, std::string_view firstName,
                           std::string_view secondName) {
    // The two names label the sides in the order in which the differences were computed, so a
    // caller passes them in that same order.
    return differenceSubject(difference) + ": " + std::string(firstName) + " " + difference.first +
           ", " + std::string(secondName) + " " + difference.second;
}

// No differences give an empty vector, so a caller can test the result for equality.
std::vector<std::string> differenceLines(const std::vector<Difference>& differences,
                                         std::string_view firstName, std::string_view secondName) {
    std::vector<std::string> lines;
    for (const Difference& d : differences) {
        lines.push_back(differenceLine(d, firstName, secondName));
    }
    return lines;
}

}  // namespace ornak
