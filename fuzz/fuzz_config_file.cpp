// Reads arbitrary bytes as a configuration file: either a refusal with a reason, or a document
// whose every list index is in range or none, which writes to a file that reads back equal
// and writes again to the very same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/config_file.h"
#include "document/differences.h"
#include "document/fingerprint.h"
#include "fuzz/fuzz_support.h"
#include "model/value_lists.h"

namespace {

bool isIndexOrNone(int index, int count) {
    return index == -1 || ornak::isListIndex(index, count);
}

void checkRefusal(const ornak::FileRefusal& refusal, std::size_t size) {
    FUZZ_CHECK(!refusal.reason.empty());
    FUZZ_CHECK((refusal.problem == ornak::FileProblem::TooLarge) == (size > ornak::kMaxFileBytes));
    if (refusal.problem == ornak::FileProblem::NotJson) {
        FUZZ_CHECK(refusal.line >= 1 && refusal.column >= 1);
    }
}

void checkInRange(const ornak::PanelConfig& c) {
    FUZZ_CHECK(ornak::isPointCount(c.pointCount));
    FUZZ_CHECK(ornak::isFlashingRate(c.flashingRate));
    FUZZ_CHECK(isIndexOrNone(c.autoAckTime, ornak::AutoAckTimeList::kCount));
    FUZZ_CHECK(isIndexOrNone(c.ringbackTime, ornak::RingbackTimeList::kCount));
    FUZZ_CHECK(isIndexOrNone(c.commonDelay, ornak::InputDelayList::kCount));
    for (const ornak::InputSetting& input : c.inputs) {
        FUZZ_CHECK(isIndexOrNone(input.delay, ornak::InputDelayList::kCount));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ornak::FileReadResult result = ornak::readConfigFile(bytes);
    if (!result.ok()) {
        checkRefusal(result.refusal, size);
        return 0;
    }
    const ornak::Document& document = *result.document;
    checkInRange(document.config);
    // Every byte of an accepted file was read: a NUL, which would end the text early for the
    // JSON parser, is refused wherever it stands.
    FUZZ_CHECK(bytes.find('\0') == std::string_view::npos);

    const std::string written = ornak::writeConfigFile(document);
    const ornak::FileReadResult again = ornak::readConfigFile(written);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(*again.document == document);
    FUZZ_CHECK(ornak::writeConfigFile(*again.document) == written);

    // A document that was read can be reported on: a fingerprint or the reason for none.
    const ornak::Fingerprint fingerprint = ornak::fingerprintOf(document.config);
    FUZZ_CHECK(fingerprint.ok() ? fingerprint.text.size() == 4 : !fingerprint.reason.empty());
    FUZZ_CHECK(ornak::differences(document.config, document.config).empty());
    return 0;
}
