/*
 * Compile-time string views for field names, in two groups: the panel's own values first, then the
 * window states kept beside them. The keys of an input's five two-valued settings are not among
 * them: inputWordKey supplies those from the table that also holds their words.
 */
#pragma once
// The keys of the configuration file, shared by its reader and its writer so that the two
// never disagree on a name.

#include <string_view>

namespace ornak::file_keys {

constexpr std::string_view kFormat = "format";
constexpr std::string_view kVersion = "version";
constexpr std::string_view kPointCount = "pointCount";
constexpr std::string_view kFlashRate = "flashRateMs";
constexpr std::string_view kAutoAck = "autoAcknowledge";
constexpr std::string_view kRingback = "ringback";
constexpr std::string_view kEnabled = "enabled";
constexpr std::string_view kSeconds = "seconds";
constexpr std::string_view kMinutes = "minutes";
constexpr std::string_view kCurrentAddress = "currentAddress";
constexpr std::string_view kNewAddress = "newAddress";
constexpr std::string_view kCommonDelay = "commonDelay";
constexpr std::string_view kInputs = "inputs";
constexpr std::string_view kInput = "input";
constexpr std::string_view kDelay = "delay";

// The names below repeat the members of EditorState and RowControls, except that "delayText" is
// singular: it names the text of one input, an element of delayTexts.
constexpr std::string_view kEditor = "editor";
constexpr std::string_view kSecondLabelEnabled = "secondLabelEnabled";
constexpr std::string_view kMinuteLabelEnabled = "minuteLabelEnabled";
constexpr std::string_view kAutoAckText = "autoAckText";
constexpr std::string_view kRingbackText = "ringbackText";
constexpr std::string_view kCommonDelayText = "commonDelayText";
constexpr std::string_view kResetEnabled = "resetEnabled";
constexpr std::string_view kBothEnabled = "bothEnabled";
constexpr std::string_view kSounderEnabled = "sounderEnabled";
constexpr std::string_view kDelayText = "delayText";

}  // namespace ornak::file_keys
