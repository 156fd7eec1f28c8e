// Column texts of traffic lines: directions, lengths and hex as they stand, frames and runs
// through describeFrame, and the link's own events in words.

#include "monitor/traffic_text.h"

#include "link/link.h"
#include "protocol/frame_meaning.h"
#include "protocol/hex_text.h"

namespace ornak {

namespace {

// Least widths, not limits: a longer text is kept whole and pushes the rest of its line to the
// right. Nine digits of milliseconds last about eleven and a half days, and four characters fit
// "LINK", the longest direction.
constexpr std::size_t kTimeWidth = 9;
constexpr std::size_t kDirectionWidth = 4;
constexpr std::size_t kLengthWidth = 5;

// Separates the two kinds that carry a frame or run from the link's own events, which have no
// length to show and whose meaning comes from transferText().
bool hasBytes(const TrafficLine& line) {
    return line.kind == TrafficKind::Sent || line.kind == TrafficKind::Received;
}

const char* name(Transfer transfer) {
    return transfer == Transfer::Read ? "read" : "write";
}

// The tick limits come from Link's own constants, so the wording follows when a timeout is
// changed.
std::string transferText(const TrafficLine& line) {
    const std::string transfer = name(line.transfer);
    switch (line.kind) {
        case TrafficKind::Started:
            return line.transfer == Transfer::Read
                       ? "read started: a read reply is awaited until tick " +
                             std::to_string(Link::kReadTimeoutTicks)
                       : "write started: a write acknowledge is awaited until tick " +
                             std::to_string(Link::kWriteTimeoutTicks);
        case TrafficKind::Abandoned:
            return transfer + " abandoned: a new read took its place";
        case TrafficKind::Completed:
            return transfer + " completed";
        case TrafficKind::TimedOut:
            return transfer + " timed out on tick " + std::to_string(line.tick);
        case TrafficKind::Failed:
            return line.text.empty() ? "command failed" : "command failed: " + line.text;
        // Named without a default label, so that a compiler can warn when a new kind is left out.
        // meaning() handles these two itself and does not bring them here.
        case TrafficKind::Sent:
        case TrafficKind::Received:
            break;
    }
    return {};
}

std::string meaning(const TrafficLine& line) {
    if (!hasBytes(line)) {
        return transferText(line);
    }
    const FrameDirection direction =
        line.kind == TrafficKind::Sent ? FrameDirection::Sent : FrameDirection::Received;
    // Zero tells describeFrame that nothing was cut off. For a run of 1500 bytes of which 1024
    // were kept, it receives 1500 along with the shortened bytes.
    const std::size_t whole = line.length > line.bytes.size() ? line.length : 0;
    return describeFrame(line.bytes, direction, {line.text, whole}).text;
}

std::string bytes(const TrafficLine& line) {
    std::string text = hexText(line.bytes);
    // With 1500 bytes received and 1024 kept, the hex ends in " ... (1500 bytes in all)", so a
    // shortened run is not mistaken for a whole one.
    if (line.length > line.bytes.size()) {
        text += " ... (" + std::to_string(line.length) + " bytes in all)";
    }
    return text;
}

// The size is tested before subtracting because the difference is unsigned and would wrap to a
// huge count for a longer text. "1234" at width 9 gets five spaces in front.
std::string padLeft(std::string text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string padRight(std::string text, std::size_t width) {
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

}  // namespace

const char* columnTitle(TrafficColumn column) {
    switch (column) {
        case TrafficColumn::Time:
            return "ms";
        case TrafficColumn::Clock:
            return "clock";
        case TrafficColumn::Direction:
            return "direction";
        case TrafficColumn::Length:
            return "length";
        case TrafficColumn::Meaning:
            return "meaning";
        case TrafficColumn::Bytes:
            return "bytes";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

std::string columnText(const TrafficLine& line, TrafficColumn column, const std::string& clock) {
    switch (column) {
        case TrafficColumn::Time:
            return std::to_string(line.at.sinceStartMs);
        case TrafficColumn::Clock:
            return clock;
        case TrafficColumn::Direction:
            return line.kind == TrafficKind::Sent       ? "TX"
                   : line.kind == TrafficKind::Received ? "RX"
                                                        : "LINK";
        case TrafficColumn::Length:
            return hasBytes(line) ? std::to_string(line.length) : std::string();
        case TrafficColumn::Meaning:
            return meaning(line);
        case TrafficColumn::Bytes:
            return bytes(line);
    }
    return {};
}

// A link event has an empty length, which is still padded to five spaces, so its meaning starts in
// the same column as that of a frame.
std::string textLine(const TrafficLine& line, const std::string& clock) {
    std::string text =
        padLeft(columnText(line, TrafficColumn::Time, clock), kTimeWidth) + " ms  " + clock + "  " +
        padRight(columnText(line, TrafficColumn::Direction, clock), kDirectionWidth) +
        padLeft(columnText(line, TrafficColumn::Length, clock), kLengthWidth) + "  " +
        meaning(line);
    // Link events and empty runs end after the meaning, without trailing spaces.
    if (hasBytes(line) && line.length > 0) {
        text += "  " + bytes(line);
    }
    return text;
}

}  // namespace ornak
