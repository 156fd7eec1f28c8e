#pragma once
// How fast the emulated panel's bytes leave on its 9600-baud line: 10 bits a byte (start, 8 data,
// stop), so 960 bytes a second. Plain arithmetic on durations, with no clock of its own.

#include <chrono>
#include <cstddef>

namespace ornak::sim {

using Micros = std::chrono::microseconds;

constexpr long long kLineBytesPerSecond = 9600 / 10;

// Of a burst of `size` bytes that began to leave `elapsed` ago, how many may have been handed to
// the line by now: the first at once, each further one a byte time after the one before. An
// unpaced burst goes all at once.
std::size_t bytesDue(std::size_t size, Micros elapsed, bool paced);

// How long after the start of its burst byte number `index` (from 0) may leave.
Micros byteDueAfter(std::size_t index, bool paced);

// How long a burst of `size` bytes holds the line: until its last byte is off it, one byte time
// after that byte left. The next burst starts no earlier. Zero when unpaced.
Micros lineBusyFor(std::size_t size, bool paced);

}  // namespace ornak::sim
