// Lists differences in one fixed order, from configurations and from the bytes of a write and
// of a read-back, with the same texts for the same values either way.

#include "document/differences.h"

#include <cstdio>

#include "document/file_words.h"
#include "model/value_lists.h"
#include "protocol/block_layout.h"

namespace ornak {

namespace {

using namespace layout;

constexpr const char* kNone = "none";

// clang-format off
constexpr std::string_view kSettingNames[] = {
    "Point count", "Auto acknowledge", "Auto acknowledge time", "Flash rate",
    "Current address", "New address", "Common delay", "Ringback", "Ringback time",
    "Filler byte", "Contact", "Reset", "Sounder", "Sounder use", "Mode", "Delay",
};
// clang-format on
static_assert(std::size(kSettingNames) == static_cast<std::size_t>(Setting::Delay) + 1,
              "one name for each setting");

// Runs parallel to kInputWords: entry i is the setting whose word kInputWords[i] selects. The
// assertion below compares only the lengths, so a change of order in one list has to be made in
// the other as well, or values appear under the wrong setting name.
constexpr Setting kWordSettings[] = {Setting::Contact, Setting::Reset, Setting::Sounder,
                                     Setting::Use, Setting::Mode};
static_assert(std::size(kWordSettings) == kInputWords.size());

// The length of a time list and the unit its numbers are shown in, so that the same functions
// serve seconds and minutes.
struct TimeList {
    int count;
    const char* unit;
};
constexpr TimeList kAutoAckList{AutoAckTimeList::kCount, "s"};
constexpr TimeList kRingbackList{RingbackTimeList::kCount, "min"};

std::string onOff(bool on) {
    return on ? "on" : "off";
}

// The number the entry shows with its unit ("15 s"), or "none".
std::string timeText(int index, const TimeList& list) {
    // The index counts from 0 and the shown number from 1: in the auto acknowledge list, index 14
    // reads "15 s".
    return isListIndex(index, list.count) ? std::to_string(index + 1) + " " + list.unit : kNone;
}

// The list supplies the seconds as text, and an empty text is taken as no selection.
std::string delayText(int index) {
    const std::string seconds = delaySecondsText(index);
    return seconds.empty() ? kNone : seconds + " s";
}

// An empty address gets a visible word, since a blank would leave a gap in the printed line.
std::string addressText(const std::string& address) {
    return address.empty() ? "(empty)" : address;
}

// Shows a byte that names no value by its number, so that two different unknown codes still give
// different texts and are listed as a difference.
std::string codeText(std::uint8_t code) {
    return "code " + std::to_string(code);
}

std::string byteText(std::uint8_t value) {
    // "byte 0xFF" has nine characters, and with the closing zero it fills the ten exactly; a
    // longer wording needs a larger buffer.
    char text[10];
    std::snprintf(text, sizeof text, "byte 0x%02X", value);
    return text;
}

// Collects differences in the order of the compare calls, so the order of those calls in the three
// public functions is the order a reader sees.
class List {
public:
    // Equality is judged on the texts alone. Values that must count as different therefore need
    // different texts, and both sides must be worded by the same function.
    void compare(int input, Setting setting, const std::string& first, const std::string& second) {
        if (first != second) {
            m_differences.push_back({input, setting, first, second});
        }
    }
    // Moves the collected list out, so it is called last.
    std::vector<Difference> take() { return std::move(m_differences); }

private:
    std::vector<Difference> m_differences;
};

// Whether a setting of an input acts on the panel in the input's mode: an indicator has no
// reset mode, sounder use or sounder of its own, and an alarm on both sounders no choice of
// sounder.
bool hasEffect(Setting setting, const InputSetting& input) {
    // The mode decides first: without Fault, neither reset, use nor sounder counts. Contact and
    // the mode itself fall to the default and count in each mode.
    const bool alarm = input.faultIndicator == FaultIndicator::Fault;
    switch (setting) {
        case Setting::Reset:
        case Setting::Use:
            return alarm;
        case Setting::Sounder:
            return alarm && input.outputBoth == OutputBoth::Single;
        default:
            return true;
    }
}

enum class Scope { Everything, PanelEffect };

// The settings of every kind of comparison that are read from InputSettings.
void compareInputs(List& list, int n, const InputSetting& first, const InputSetting& second,
                   Scope scope = Scope::Everything) {
    for (std::size_t i = 0; i < kInputWords.size(); ++i) {
        const Setting setting = kWordSettings[i];
        // A setting is left out only when it is without effect on both sides. If one side is an
        // indicator and the other an alarm, the reset mode is still compared, because the alarm
        // side acts on it.
        if (scope == Scope::PanelEffect && !hasEffect(setting, first) &&
            !hasEffect(setting, second)) {
            continue;
        }
        list.compare(n, setting, std::string(inputWordText(first, kInputWords[i])),
                     std::string(inputWordText(second, kInputWords[i])));
    }
}

// --- bytes of a write and of a read-back ---

std::uint8_t B(const ConfigBlock& block, std::size_t k) {
    // k is the byte's number counted from 1, as in the B1 to B112 of the layout, so B(block, 1) is
    // block[0]. A k of 0 would wrap round to an index far outside the block.
    return block[k - 1];
}
// The same numbering from 1 for the read data, R1 being data[0].
std::uint8_t R(const ReadData& data, std::size_t k) {
    return data[k - 1];
}

// An input's five settings from the bitmaps, which read alike in B and R.
template <typename Data, typename At>
InputSetting bitmapInput(const Data& data, At at, int n) {
    // first is the number of a bitmap's first byte; bitmapByte and bitmapBit find the byte and the
    // mask of input n in it. at is B or R, which is how one function reads both kinds of data.
    const auto bit = [&](std::size_t first) {
        return (at(data, bitmapByte(first, n)) & bitmapBit(n)) != 0;
    };
    // The delay is not set here, as it has a byte of its own; verifyDifferences compares it
    // separately.
    InputSetting input;
    // The set bit stands for the value a new configuration holds.
    input.inputType = bit(kInputTypeBitmap) ? InputType::NO : InputType::NC;
    input.faultType = bit(kFaultTypeBitmap) ? FaultType::Manual : FaultType::Auto;
    input.outputType = bit(kOutputTypeBitmap) ? OutputType::Buzzer : OutputType::Bell;
    input.outputBoth = bit(kOutputBothBitmap) ? OutputBoth::Single : OutputBoth::Both;
    input.faultIndicator =
        bit(kFaultIndicatorBitmap) ? FaultIndicator::Fault : FaultIndicator::Indicator;
    return input;
}

struct FlagCodes {
    std::uint8_t on;
    std::uint8_t off;
};
constexpr FlagCodes kAutoAckCodes{kAutoAckOn, kAutoAckOff};
constexpr FlagCodes kRingbackCodes{kRingbackOn, kRingbackOff};

std::string flagText(std::uint8_t value, const FlagCodes& codes) {
    // A byte that is neither code is shown in hexadecimal instead of being taken as off, so a flag
    // stored wrongly does not pass for a valid one.
    if (value == codes.on) {
        return onOff(true);
    }
    return value == codes.off ? onOff(false) : byteText(value);
}

// A time code: 0 selects nothing, 1 to count the entry showing that number.
std::string timeCodeText(std::uint8_t code, const TimeList& list) {
    if (code == 0) {
        return kNone;
    }
    // The code is one above the list index: code 15 becomes index 14 and reads "15 s" for auto
    // acknowledge. A code above the count reads as "code" and its number.
    return code <= list.count ? timeText(code - 1, list) : codeText(code);
}

std::string flashCodeText(std::uint8_t code) {
    // Looks for the rate that encodes to this code instead of multiplying the code back, so a code
    // that belongs to no rate in the list is shown as a code and not as an invented time.
    for (int rate : kFlashingRates) {
        if (rate / kFlashCodeUnitMs == code) {
            return std::to_string(rate) + " ms";
        }
    }
    return codeText(code);
}

std::string pointCountText(std::uint8_t count) {
    // A count the model does not accept is worded as a code, which keeps it apart from a valid
    // count.
    return isPointCount(count) ? std::to_string(count) : codeText(count);
}

std::string delayCodeText(std::uint8_t code) {
    // Unlike a time code, a delay byte is the list index itself: 0 is the first entry, not
    // "nothing selected".
    return isListIndex(code, InputDelayList::kCount) ? delayText(code) : codeText(code);
}

// A feature's flag and its time byte, which the panel keeps whether the flag is on or off.
void compareTimed(List& list, Setting flagSetting, Setting timeSetting, const FlagCodes& codes,
                  const TimeList& times, std::uint8_t writtenFlag, std::uint8_t panelFlag,
                  std::uint8_t writtenTime, std::uint8_t panelTime) {
    // Neither flag is consulted before the times are compared, so one call can add two
    // differences, the flag's before the time's.
    list.compare(0, flagSetting, flagText(writtenFlag, codes), flagText(panelFlag, codes));
    list.compare(0, timeSetting, timeCodeText(writtenTime, times), timeCodeText(panelTime, times));
}

}  // namespace

std::string_view settingName(Setting setting) {
    // The enum value is the index into the table, so a new Setting needs its name at the same
    // place. The assertion at the table checks the number of names, not their order. The view
    // points to a literal and stays valid.
    return kSettingNames[static_cast<int>(setting)];
}

bool Difference::operator==(const Difference& other) const {
    return input == other.input && setting == other.setting && first == other.first &&
           second == other.second;
}

// Compares each setting without regard to whether it has an effect, so a time that differs is
// listed even while its feature is off on both sides.
std::vector<Difference> differences(const PanelConfig& first, const PanelConfig& second) {
    List list;
    list.compare(0, Setting::PointCount, std::to_string(first.pointCount),
                 std::to_string(second.pointCount));
    list.compare(0, Setting::AutoAck, onOff(first.autoAckEnabled), onOff(second.autoAckEnabled));
    list.compare(0, Setting::AutoAckTime, timeText(first.autoAckTime, kAutoAckList),
                 timeText(second.autoAckTime, kAutoAckList));
    list.compare(0, Setting::FlashRate, std::to_string(first.flashingRate) + " ms",
                 std::to_string(second.flashingRate) + " ms");
    list.compare(0, Setting::CurrentAddress, addressText(first.currentAddress),
                 addressText(second.currentAddress));
    list.compare(0, Setting::NewAddress, addressText(first.newAddress),
                 addressText(second.newAddress));
    list.compare(0, Setting::CommonDelay, delayText(first.commonDelay),
                 delayText(second.commonDelay));
    list.compare(0, Setting::Ringback, onOff(first.ringbackEnabled), onOff(second.ringbackEnabled));
    list.compare(0, Setting::RingbackTime, timeText(first.ringbackTime, kRingbackList),
                 timeText(second.ringbackTime, kRingbackList));
    // The five word settings come first and the delay after them, which keeps each input's
    // differences in the order of Setting.
    for (int n = 1; n <= kInputCount; ++n) {
        compareInputs(list, n, first.input(n), second.input(n));
        list.compare(n, Setting::Delay, delayText(first.input(n).delay),
                     delayText(second.input(n).delay));
    }
    return list.take();
}

std::vector<Difference> panelDifferences(const PanelConfig& ours, const PanelConfig& panel) {
    List list;
    list.compare(0, Setting::PointCount, std::to_string(ours.pointCount),
                 std::to_string(panel.pointCount));
    list.compare(0, Setting::AutoAck, onOff(ours.autoAckEnabled), onOff(panel.autoAckEnabled));
    // One side being on is enough. With ours on at 15 s and the panel off at 20 s, both the flag
    // and the time are listed; with both off, the times are passed over.
    if (ours.autoAckEnabled || panel.autoAckEnabled) {
        list.compare(0, Setting::AutoAckTime, timeText(ours.autoAckTime, kAutoAckList),
                     timeText(panel.autoAckTime, kAutoAckList));
    }
    list.compare(0, Setting::FlashRate, std::to_string(ours.flashingRate) + " ms",
                 std::to_string(panel.flashingRate) + " ms");
    list.compare(0, Setting::CurrentAddress, addressText(ours.currentAddress),
                 addressText(panel.currentAddress));
    list.compare(0, Setting::Ringback, onOff(ours.ringbackEnabled), onOff(panel.ringbackEnabled));
    if (ours.ringbackEnabled || panel.ringbackEnabled) {
        list.compare(0, Setting::RingbackTime, timeText(ours.ringbackTime, kRingbackList),
                     timeText(panel.ringbackTime, kRingbackList));
    }
    for (int n = 1; n <= kInputCount; ++n) {
        // PanelEffect drops what neither side's mode uses. The delay below has no such condition
        // and is compared in each mode.
        compareInputs(list, n, ours.input(n), panel.input(n), Scope::PanelEffect);
        list.compare(n, Setting::Delay, delayText(ours.input(n).delay),
                     delayText(panel.input(n).delay));
    }
    return list.take();
}

std::vector<Difference> verifyDifferences(const ConfigBlock& written, const ReadData& panel) {
    List list;
    // The point count has the same byte number in both directions, so one constant serves B and R.
    list.compare(0, Setting::PointCount, pointCountText(B(written, kPointCount)),
                 pointCountText(R(panel, kPointCount)));
    compareTimed(list, Setting::AutoAck, Setting::AutoAckTime, kAutoAckCodes, kAutoAckList,
                 B(written, kAutoAckFlag), R(panel, kAutoAckFlag), B(written, kAutoAckTime),
                 R(panel, kAutoAckTime));
    list.compare(0, Setting::FlashRate, flashCodeText(B(written, kFlashCode)),
                 flashCodeText(R(panel, kFlashCode)));
    // Ringback needs separate write and read positions, because the read data has no place for the
    // address byte and the bytes after it move down by one. Using a write position with R would
    // compare neighbouring bytes.
    compareTimed(list, Setting::Ringback, Setting::RingbackTime, kRingbackCodes, kRingbackList,
                 B(written, kWriteRingbackFlag), R(panel, kReadRingbackFlag),
                 B(written, kWriteRingbackTime), R(panel, kReadRingbackTime));
    list.compare(0, Setting::Filler, byteText(B(written, kFiller)), byteText(R(panel, kFiller)));
    for (int n = 1; n <= kInputCount; ++n) {
        // The default scope is kept here: a bit stored wrongly is listed even when the input's
        // mode gives it no effect, since this checks storage and not behaviour.
        compareInputs(list, n, bitmapInput(written, B, n), bitmapInput(panel, R, n));
        const auto offset = static_cast<std::size_t>(n - 1);
        // Input 1 has offset 0 and so the first delay byte on each side; the write and read delays
        // start at different numbers, as with ringback.
        list.compare(n, Setting::Delay, delayCodeText(B(written, kWriteDelays + offset)),
                     delayCodeText(R(panel, kReadDelays + offset)));
    }
    return list.take();
}

}  // namespace ornak
