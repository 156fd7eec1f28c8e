#pragma once
// Records of comma-separated values as spreadsheets read them: a field with a comma, a double
// quote or a line break is enclosed in double quotes, with each double quote doubled; every
// record ends with CR LF.

#include <string>
#include <vector>

namespace ornak {

std::string csvRecord(const std::vector<std::string>& fields);

}  // namespace ornak
