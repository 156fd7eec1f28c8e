#pragma once
// What a traffic line says, column by column, as the line monitor shows it and as it is copied,
// saved and logged. A frame's meaning is worked out here, when the line is read, so that the
// link never waits for it. The clock time follows the user's time zone and is formatted by the
// caller.

#include <string>

#include "monitor/traffic_line.h"

namespace ornak {

enum class TrafficColumn { Time, Clock, Direction, Length, Meaning, Bytes };
constexpr int kTrafficColumnCount = 6;

// "ms", "clock", "direction", "length", "meaning", "bytes".
const char* columnTitle(TrafficColumn column);

// The column's text: "1234" (ms since the editor started), the clock text given, "TX", "RX" or
// "LINK", "51" (empty for the link's events), the meaning, the bytes in hex.
std::string columnText(const TrafficLine& line, TrafficColumn column, const std::string& clock);

// "     1234 ms  14:03:22.123  TX      51  write frame 1 of 3 to address 1  01 21 2E ..."
std::string textLine(const TrafficLine& line, const std::string& clock);

}  // namespace ornak
