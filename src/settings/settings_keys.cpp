// The typed accessors of the declared settings over the store's texts.

#include "settings/settings_keys.h"

namespace ornak {

// Turns each declared setting into a section and key lookup on the store handed in with the call.
// The settings hold no values of their own, so a read gives what the store has at that moment, and
// a write returns the store's own success or failure.
std::optional<std::string> TextSetting::stored(const SettingsStore& store) const {
    return store.value(section, key);
}

std::string TextSetting::read(const SettingsStore& store) const {
    return stored(store).value_or(fallback);
}

bool TextSetting::write(SettingsStore& store, const std::string& text) const {
    return store.setValue(section, key, text);
}

bool FlagSetting::read(const SettingsStore& store) const {
    const std::optional<std::string> text = store.value(section, key);
    // Just the exact text "1" is on: "true" or an empty text reads as off, while the fallback
    // serves an absent key alone.
    return text ? *text == "1" : fallback;
}

bool FlagSetting::write(SettingsStore& store, bool on) const {
    return store.setValue(section, key, on ? "1" : "0");
}

std::optional<std::string> NumberedSetting::stored(const SettingsStore& store, long number) const {
    return store.value(section, std::to_string(number));
}

bool NumberedSetting::write(SettingsStore& store, long number, const std::string& text) const {
    return store.setValue(section, std::to_string(number), text);
}

SettingsEntry NumberedSetting::entry(long number, const std::string& text) const {
    return {section, std::to_string(number), text};
}

}  // namespace ornak
