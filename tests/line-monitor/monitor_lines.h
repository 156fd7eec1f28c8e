#pragma once
// What the line monitor's table shows, as "TX 51 write frame 1 of 3 to address 1" (direction,
// length, meaning), for comparing with the lines a test expects.

#include <QAbstractItemModel>
#include <string>
#include <vector>

#include "monitor/traffic_text.h"

namespace ornak::test {

inline std::string cell(const QAbstractItemModel& model, int row, TrafficColumn column) {
    return model.data(model.index(row, static_cast<int>(column))).toString().toStdString();
}

inline std::vector<std::string> shownLines(const QAbstractItemModel& model) {
    std::vector<std::string> lines;
    for (int r = 0; r < model.rowCount(); ++r) {
        std::string line = cell(model, r, TrafficColumn::Direction);
        const std::string length = cell(model, r, TrafficColumn::Length);
        if (!length.empty()) {
            line += " " + length;
        }
        lines.push_back(line + " " + cell(model, r, TrafficColumn::Meaning));
    }
    return lines;
}

}  // namespace ornak::test
