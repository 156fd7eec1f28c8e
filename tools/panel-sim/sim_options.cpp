/*
 * Turns the command line into a SimOptions or a single error message. parseOptions fills a local
 * SimOptions through two tables keyed by option name: one of pointers to flags, one of setters
 * that check a value and store it. Both point into that local object, so they are usable only
 * while it lives, and the result is copied out at the end. The first bad argument ends the parse.
 * A new option needs an entry in one table and a line in usageText, which is written by hand.
 */
#include "panel-sim/sim_options.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include "program/program_text.h"

namespace ornak::sim {

namespace {

// The whole text is an integer (decimal, or hex with 0x) within [low, high].
std::optional<long> parseInteger(const std::string& text, long low, long high) {
    // For an empty text strtol returns 0 with end on the terminator, which would pass as a valid
    // 0.
    if (text.empty()) {
        return std::nullopt;
    }
    // strtol sets errno on overflow but never clears it, so an older error would otherwise refuse
    // a good number.
    errno = 0;
    char* end = nullptr;
    // Base 0 lets the prefix choose the base: 0x1F is 31, 010 is octal and gives 8, and 08 is
    // refused because parsing stops before the 8.
    const long value = std::strtol(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Takes fractions such as 0.5, from 0 up to and including 86400.
std::optional<double> parseSeconds(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Written as !(value >= 0) because strtod accepts "nan", and value < 0 would let it through.
    // "inf" fails the upper bound.
    if (errno != 0 || *end != '\0' || !(value >= 0) || value > 86400) {
        return std::nullopt;
    }
    return value;
}

// A block given as hex on the command line or as the name of a file holding that hex.
std::optional<ConfigBlock> parseBlock(const std::string& text, std::string& error) {
    // Hex is tried first, so a file whose name is itself hex digits in pairs, such as ab, has to
    // be given as ./ab. Text that yields no bytes goes on to the file attempt.
    std::optional<Bytes> bytes = fromHex(text);
    if (!bytes || bytes->empty()) {
        std::ifstream file(text);
        if (!file) {
            error = "--preload: neither hex nor a readable file: " + text;
            return std::nullopt;
        }
        std::stringstream content;
        content << file.rdbuf();
        bytes = fromHex(content.str());
        if (!bytes) {
            error = "--preload: the file does not hold hex bytes: " + text;
            return std::nullopt;
        }
    }
    // The copy below fills a block of fixed size, so any other count must be stopped here. The 112
    // in the message is written out and has to follow kConfigBlockLength.
    if (bytes->size() != kConfigBlockLength) {
        error = "--preload: " + std::to_string(bytes->size()) + " bytes given, 112 needed";
        return std::nullopt;
    }
    ConfigBlock block{};
    std::copy(bytes->begin(), bytes->end(), block.begin());
    return block;
}

}  // namespace

// The defaults quoted in the text, such as 700 for --garbage-gap, repeat the initialisers of
// SimOptions and PanelBehaviour and must change with them.
std::string usageText() {
    return usageLine(kSimProgram, "[OPTION]...") +
           R"(An emulated ORNAK-01 panel on a pseudo-terminal. The first line of output is the device path
to give the editor (as the port device, "Ports/n"); then one line per frame received or sent:
seconds since start, RX/TX (RX-IGNORED, RX-SKIP for frames or noise not acted on), hex bytes.
Stops cleanly on SIGTERM or SIGINT.

The panel:
  --address N          bus address, 0 to 255 (default 1)
  --preload HEX|FILE   the 112-byte block B1..B112 to hold at start, as hex (blanks allowed)
                       or a file holding it (default: a new configuration, B46 = the address)
  --state-file PATH    after every change of the held block, write it there as hex
Line:
  --link PATH          also reach the device through a symlink at PATH (removed at exit)
  --no-pacing          send answers at once instead of at 9600 baud (1.04 ms a byte)
Faults:
  --no-answer          store writes and take address changes, but never answer
  --split-reply MS     pause MS milliseconds in the middle of every answer
  --reply-length N     cut or pad (with 00) the read reply to N bytes instead of 117
  --ack-every-frame    answer each write frame with its own 4-byte acknowledge
                       (its function byte), instead of one after the third
  --ack-address N      acknowledge with address byte N
  --ack-function 0xNN  acknowledge with function byte 0xNN
  --answer-twice       send every answer twice
  --twice-gap MS       pause before the second copy (default 0: back to back)
  --garbage N          send N random bytes after every answer
  --garbage-gap MS     pause before those bytes (default 700: a burst of their own)
  --random-reply       the read reply is random bytes
  --echo-address-change  answer an address change with its echo, as Modbus does
  --store-altered      store every write with two settings of input 1 (in use at every
                       point count) changed, and acknowledge it as usual, so that a
                       read-back differs from the write: its contact flipped (B1 bit 0,
                       NO <-> NC) and its delay the next entry of the list (B47 + 1;
                       12 wraps round to 0, a code past 12 becomes 1). Address changes
                       are taken as sent.
  --flood SECONDS      from the first byte received, send random bytes at line rate
                       for SECONDS, answering frames in between as usual
  --seed N             seed of every random byte (default 1)
)" + standardOptionLines();
}

namespace {

using Setter = std::function<bool(const std::string&)>;

// A setter that takes a whole number within [low, high] into target.
template <typename T>
Setter number(T& target, long low, long high) {
    // The setter holds a reference, so target must outlive it. A refused value leaves target as it
    // was. The cast does not check anything: low and high have to fit T, as 0 to 255 does for a
    // byte.
    return [&target, low, high](const std::string& v) {
        const std::optional<long> n = parseInteger(v, low, high);
        if (n) {
            target = static_cast<T>(*n);
        }
        return n.has_value();
    };
}

// Keeps "not given" apart from 0: --ack-address 0 sets the byte to 0, while leaving the option out
// keeps target empty.
Setter optionalByte(std::optional<std::uint8_t>& target) {
    return [&target](const std::string& v) {
        const std::optional<long> n = parseInteger(v, 0, 255);
        if (n) {
            target = static_cast<std::uint8_t>(*n);
        }
        return n.has_value();
    };
}

// The options that take a value, each with what it sets in o; error takes the reason of a
// refused --preload.
std::map<std::string, Setter> valueOptions(SimOptions& o, std::string& error) {
    constexpr long kMaxMs = 600000;
    constexpr long kMaxLength = 65536;
    return {
        {"--address", number(o.panel.address, 0, 255)},
        {"--link", [&o](const std::string& v) { return !(o.linkPath = v).empty(); }},
        {"--state-file", [&o](const std::string& v) { return !(o.statePath = v).empty(); }},
        {"--preload",
         [&o, &error](const std::string& v) {
             // On refusal parseBlock has filled error, which parseOptions reports in place of its
             // general message.
             return (o.panel.preload = parseBlock(v, error)).has_value();
         }},
        {"--split-reply", number(o.splitReplyMs, 0, kMaxMs)},
        {"--reply-length",
         [&o](const std::string& v) {
             // Parsed into a plain number first, so the optional is set only by an accepted value.
             // 0 is accepted and differs from leaving the option out.
             std::size_t length = 0;
             if (!number(length, 0, kMaxLength)(v)) {
                 return false;
             }
             o.panel.replyLength = length;
             return true;
         }},
        {"--ack-address", optionalByte(o.panel.ackAddress)},
        {"--ack-function", optionalByte(o.panel.ackFunction)},
        {"--twice-gap", number(o.twiceGapMs, 0, kMaxMs)},
        {"--garbage", number(o.garbageBytes, 0, kMaxLength)},
        {"--garbage-gap", number(o.garbageGapMs, 0, kMaxMs)},
        {"--flood",
         [&o](const std::string& v) {
             const std::optional<double> seconds = parseSeconds(v);
             // The 0 stored for a refused value has no effect, since returning false ends the
             // parse.
             o.floodSeconds = seconds.value_or(0);
             return seconds.has_value();
         }},
        {"--seed", number(o.panel.seed, 0, std::numeric_limits<std::int32_t>::max())},
    };
}

// The options without a value; --no-pacing (nullptr) clears pacing instead of setting one.
std::map<std::string, bool*> flagOptions(SimOptions& o) {
    return {
        {"--no-pacing", nullptr},
        {"--no-answer", &o.panel.noAnswer},
        {"--ack-every-frame", &o.panel.ackEveryFrame},
        {"--answer-twice", &o.answerTwice},
        {"--random-reply", &o.panel.randomReply},
        {"--echo-address-change", &o.panel.echoAddressChange},
        {"--store-altered", &o.panel.storeAltered},
        {"--help", &o.help},
        {"-h", &o.help},
        {"--version", &o.version},
        {"-v", &o.version},
    };
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    SimOptions o;
    std::string error;
    const std::map<std::string, Setter> withValue = valueOptions(o, error);
    const std::map<std::string, bool*> flags = flagOptions(o);

    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, because it is cut at the equals sign while the unknown-option message still
        // shows the argument as typed.
        std::string name = args[i];
        std::optional<std::string> value;
        // Only names starting with two dashes are split, and at the first equals sign: --link=a=b
        // gives the value a=b, whereas -h=1 stays whole and is unknown.
        if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != name.npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (const auto flag = flags.find(name); flag != flags.end()) {
            if (value) {
                return {std::nullopt, "option " + name + " takes no value"};
            }
            // A null pointer stands for --no-pacing, the one flag that clears its field.
            if (flag->second == nullptr) {
                o.pacing = false;
            } else {
                *flag->second = true;
            }
            continue;
        }
        const auto setter = withValue.find(name);
        if (setter == withValue.end()) {
            return {std::nullopt, "unknown option " + args[i]};
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                return {std::nullopt, "option " + name + " needs a value"};
            }
            // The next argument is taken whatever it looks like: --link --flood sets the path to
            // "--flood". Advancing i keeps it from being read as an option too.
            value = args[++i];
        }
        // A repeated option overwrites the earlier value, so the last one counts.
        if (!setter->second(*value)) {
            return {std::nullopt,
                    error.empty() ? "invalid value for " + name + ": " + *value : error};
        }
    }
    // --help and --version are only recorded, so a bad argument after them still ends in an error.
    return {o, {}};
}

}  // namespace ornak::sim
