// The link's boxes: their exact main texts, and the reasons under them built from the outcome.

#include "link/outcome_message.h"

#include <vector>

#include "document/difference_lines.h"
#include "protocol/address.h"
#include "protocol/quoted_text.h"

namespace ornak {

namespace {

// Download means towards the panel and upload means from it, so a write ends in a DOWNLOAD text
// and a read in an UPLOAD text.
constexpr const char* kDownloadCompleted = "DOWNLOAD COMPLETED";
constexpr const char* kUploadCompleted = "UPLOAD COMPLETED";
constexpr const char* kDownloadFail = "DOWNLOAD FAIL.";
constexpr const char* kUploadFail = "UPLOAD FAIL.";
constexpr const char* kInvalidPortNumber = "Invalid Port Number.";
constexpr const char* kSelectTimeDelay = "Please Select Time Delay";
constexpr const char* kNewAddressNotSendable =
    "The new address must be a whole number from 0 to 255.";
constexpr const char* kVerifyFail = "VERIFY FAIL.";
constexpr const char* kNoReadBackAnswer =
    "The panel acknowledged the write but did not answer the read-back.";
constexpr const char* kReadBackNotSent =
    "The panel acknowledged the write; the read-back could not be sent: ";

// Why a stored "Comm Port" text yields no port number: digits that do not fit a port number,
// or no number at all.
std::string portTextReason(const std::string& text) {
    // first moves past leading blanks and one sign, last stops before trailing blanks, and
    // everything between must be digits. For " +70000 " first is 2 and last is 6; the next
    // non-digit is the blank at 7, so the text counts as a number out of range. For "12a" the
    // letter sits at last itself, so the text is not a number.
    std::size_t first = text.find_first_not_of(" \t");
    if (first != std::string::npos && (text[first] == '+' || text[first] == '-')) {
        ++first;
    }
    const std::size_t last = text.find_last_not_of(" \t");
    // An empty or blank text leaves both positions at npos, and a lone sign leaves first beyond
    // last; both must fail here. When the digits run to the end of the text the search gives npos,
    // which is greater than last.
    const bool digitsOnly = first != std::string::npos && last != std::string::npos &&
                            first <= last && text.find_first_not_of("0123456789", first) > last;
    if (digitsOnly) {
        return "The stored port number " + quotedForReason(text) + " is out of range.";
    }
    return "The stored port number " + quotedForReason(text) + " is not a number.";
}

// What the new-address box holds when "Change" refuses it.
std::string newAddressReason(const std::string& text) {
    if (text.empty()) {
        return "The new address box is empty; nothing was sent.";
    }
    return "The new address box holds " + quotedForReason(text) + "; nothing was sent.";
}

// One line per differing setting; a long list is cut so that the box still fits the screen.
std::string listedDifferences(const std::vector<std::string>& lines, std::size_t max) {
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < max; ++i) {
        text += (i == 0 ? "" : "\n") + lines[i];
    }
    // The subtraction is unsigned, so it must stay behind this test. With 33 lines and a max of
    // 30, the loop writes 30 and this line reports 3.
    if (lines.size() > max) {
        text += "\n... and " + std::to_string(lines.size() - max) + " more settings differ.";
    }
    return text;
}

// "Invalid Port Number." with why the panel could not be reached.
OutcomeMessage unreachable(const LinkOutcome& outcome) {
    std::string reason;
    switch (outcome.refusal) {
        case Refusal::AddressNotSendable:
            reason = "The address " + quotedForReason(outcome.refusedText) + " is not between 0 and 255.";
            break;
        case Refusal::PortTextNotANumber:
            reason = portTextReason(outcome.refusedText);
            break;
        // Any other refusal value, None included, takes the reason that the outcome itself
        // carries.
        default:
            reason = outcome.reason;
            break;
    }
    // The write itself was acknowledged in this case, so the user must learn that only the
    // read-back could not be sent; the main text stays the same.
    if (outcome.acknowledged) {
        reason = kReadBackNotSent + reason;
    }
    return {kInvalidPortNumber, MessageIcon::None, reason};
}

OutcomeMessage refused(const LinkOutcome& outcome) {
    if (outcome.refusal == Refusal::NotPackable) {
        return {kSelectTimeDelay, MessageIcon::None, refusalReason(outcome.pack)};
    }
    if (outcome.refusal == Refusal::NewAddressNotSendable) {
        return {kNewAddressNotSendable, MessageIcon::Error, newAddressReason(outcome.refusedText)};
    }
    // What remains is treated as a failure to reach the panel, with the same box as PortFailed.
    return unreachable(outcome);
}

// Why a write or a read ended without its reply, and what to look at: the main texts of these
// boxes name only the command that failed.
std::string unansweredReason(const LinkOutcome& outcome, bool write) {
    // Tested before the kind of outcome, because with such an address advice about the cable or
    // other devices would mislead, however many bytes came back. A read passes write as false and
    // skips this.
    if (write && !BusAddressFromText(outcome.address)) {
        // The frames went to the number the text starts with; a write acknowledge is matched
        // against the text itself, so none can be accepted.
        return "The current address " + quotedForReason(outcome.address) +
               " is not a whole number from 0 to 255, so no write acknowledge can match it. "
               "Type the panel's address in the current address box.";
    }
    const std::string& address = outcome.address;
    if (outcome.kind == OutcomeKind::NotRecognised) {
        const std::string bytes = std::to_string(outcome.droppedBytes) +
                                  (outcome.droppedBytes == 1 ? " byte" : " bytes");
        if (write) {
            return bytes + " came back, but no write acknowledge from address " + address +
                   ". Check that the panel's address is " + address +
                   " and that no other device answers on this line.";
        }
        return bytes + " came back, but not a whole read reply. Check the cable and that no "
                       "other device answers on this line.";
    }
    if (write) {
        return "The panel at address " + address +
               " did not acknowledge the write in time. Check that the panel is on and "
               "connected to this port, and that its address is " + address + ".";
    }
    return "The panel did not answer the read request in time. Check that the panel is on and "
           "connected to this port.";
}

OutcomeMessage unanswered(const LinkOutcome& outcome) {
    switch (outcome.command) {
        case LinkCommand::VerifiedWrite:
            // acknowledged splits a verified write in two: once the panel has acknowledged, only
            // the check is unanswered, so DOWNLOAD FAIL would be untrue.
            if (outcome.acknowledged) {
                return {kVerifyFail, MessageIcon::Error, kNoReadBackAnswer};
            }
            return {kDownloadFail, MessageIcon::Error, unansweredReason(outcome, true)};
        case LinkCommand::Write:
        case LinkCommand::ChangeAddress:
            return {kDownloadFail, MessageIcon::Error, unansweredReason(outcome, true)};
        case LinkCommand::Read:
        case LinkCommand::Compare:
            break;
    }
    return {kUploadFail, MessageIcon::Error, unansweredReason(outcome, false)};
}

}  // namespace

// Has to agree with outcomeMessage: the outcomes named here get their box from unreachable. The
// refusal counts only when kind is Refused. NotPackable and NewAddressNotSendable stay out, since
// their boxes concern the configuration and the new address.
bool opensSetup(const LinkOutcome& outcome) {
    return outcome.kind == OutcomeKind::PortFailed ||
           (outcome.kind == OutcomeKind::Refused &&
            (outcome.refusal == Refusal::AddressNotSendable ||
             outcome.refusal == Refusal::PortTextNotANumber));
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new OutcomeKind; left unhandled, it would reach the final return and show no box.
std::optional<OutcomeMessage> outcomeMessage(const LinkOutcome& outcome) {
    switch (outcome.kind) {
        case OutcomeKind::Completed:
            if (outcome.command == LinkCommand::Compare) {
                return std::nullopt;
            }
            if (outcome.command == LinkCommand::Read) {
                return OutcomeMessage{kUploadCompleted, MessageIcon::Information, {}};
            }
            // Write, ChangeAddress and VerifiedWrite share this text, so a verified write that
            // ends as Completed makes no claim to have been verified.
            return OutcomeMessage{kDownloadCompleted, MessageIcon::Information, {}};
        case OutcomeKind::Verified:
            return OutcomeMessage{
                kDownloadCompleted, MessageIcon::Information,
                "Read back and verified. Fingerprint " + outcome.fingerprint + "."};
        case OutcomeKind::VerifyMismatch:
            // differences sets what was written against the panel, so the two labels must keep
            // this order.
            return OutcomeMessage{
                kVerifyFail, MessageIcon::Error,
                listedDifferences(differenceLines(outcome.differences, "written", "panel"),
                                  kListedDifferencesMax)};
        case OutcomeKind::NoReply:
        case OutcomeKind::NotRecognised:
            return unanswered(outcome);
        case OutcomeKind::Refused:
            return refused(outcome);
        case OutcomeKind::PortFailed:
            return unreachable(outcome);
        case OutcomeKind::Busy:
            break;
    }
    return std::nullopt;
}

}  // namespace ornak
