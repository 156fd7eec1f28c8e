// Turns arbitrary texts into port numbers and port numbers into device names. A number taken
// from a text prints back to a text that gives the same number; texts with a plain meaning
// give exactly that number; every number from 1 up names a device, as mapped or by default.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "memory_settings_store.h"
#include "settings/port_setting.h"
#include "settings/settings_store.h"

namespace {

using Store = ornak::testing::MemorySettingsStore;

// The number of a text made of blanks around an optional sign and one to five decimal digits;
// nothing for any other text. Fits in a long, so the range check below is exact.
std::optional<long> plainNumber(const std::string& text) {
    std::size_t i = 0;
    auto blanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
    };
    blanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (++digits > 5) {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    blanks();
    if (digits == 0 || i != text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

void checkDevice(std::int16_t number, const Store& store) {
    const std::optional<std::string> device = ornak::PortDeviceName(number, store);
    if (number < 1) {
        FUZZ_CHECK(!device);
        return;
    }
    FUZZ_CHECK(device && !device->empty());
#ifndef _WIN32
    const std::optional<std::string> mapped = store.value("Ports", std::to_string(number));
    if (mapped && !mapped->empty()) {
        FUZZ_CHECK(*device == *mapped);
    } else {
        FUZZ_CHECK(*device == "/dev/ttyS" + std::to_string(number - 1));
    }
#endif
}

}  // namespace

// Input: a port text, a zero byte, then a "Ports" key and, after another zero byte, the device
// text stored under it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ornak::fuzz::Input in(data, size);
    const std::string text = in.textUntil(0);
    const std::string key = in.textUntil(0);
    Store store;
    store.setValue("Ports", key, in.rest());

    const std::optional<std::int16_t> number = ornak::PortNumberFromText(text);
    if (const std::optional<long> plain = plainNumber(text)) {
        if (*plain >= -32768 && *plain <= 32767) {
            FUZZ_CHECK(number && *number == *plain);
        } else {
            FUZZ_CHECK(!number);
        }
    }
    if (number) {
        const std::string printed = std::to_string(*number);
        FUZZ_CHECK(ornak::PortNumberFromText(printed) == number);
        // The Setup dialog shows "Com" before the stored text and takes it back from the
        // fourth character on.
        const std::string shown = "Com" + printed;
        FUZZ_CHECK(ornak::PortNumberFromText(shown.substr(3)) == number);
        checkDevice(*number, store);
    }
    if (const std::optional<std::int16_t> keyNumber = ornak::PortNumberFromText(key)) {
        checkDevice(*keyNumber, store);
    }
    return 0;
}
