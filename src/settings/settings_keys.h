#pragma once
// Every value the editor keeps in the per-user settings store, declared once: its section, key,
// type and the value an absent key stands for, with typed accessors over SettingsStore. No other
// file names a section or a key. The texts stored are those the editor has always stored, so
// a user's existing settings keep working:
//
//   [Setting]     Comm Port=3                 the port number text as typed ("1" when absent)
//                 Verify After Write=1        "1" on, anything else off (off when absent)
//   [Ports]       3=/dev/serial/by-id/...     the device port number n names
//   [RecentFiles] 1=/home/.../plant.ornak     newest first, 1 to 8, empty for a free place
//   [Report]      Site=..., Engineer=...      as last given for a report

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings_store.h"

namespace ornak {

// The application (and organisation) the store is kept under.
inline constexpr const char* kApplicationName = "ORNAK-01";

// A text under one key.
struct TextSetting {
    const char* section;
    const char* key;
    const char* fallback;  // what an absent key reads as

    std::optional<std::string> stored(const SettingsStore& store) const;
    std::string read(const SettingsStore& store) const;
    bool write(SettingsStore& store, const std::string& text) const;
    SettingsEntry entry(const std::string& text) const { return {section, key, text}; }
};

// On or off under one key, stored as "1" or "0".
struct FlagSetting {
    const char* section;
    const char* key;
    bool fallback;

    bool read(const SettingsStore& store) const;
    bool write(SettingsStore& store, bool on) const;
};

// Texts under the keys "1", "2", ... of one section.
struct NumberedSetting {
    const char* section;

    std::optional<std::string> stored(const SettingsStore& store, long number) const;
    bool write(SettingsStore& store, long number, const std::string& text) const;
    SettingsEntry entry(long number, const std::string& text) const;
    // Whether a store's section is this one (for stores that stand in for part of another).
    bool holds(const std::string& storeSection) const { return storeSection == section; }
};

namespace settings {

inline constexpr TextSetting kCommPort{"Setting", "Comm Port", "1"};
inline constexpr FlagSetting kVerifyAfterWrite{"Setting", "Verify After Write", false};
inline constexpr NumberedSetting kPortDevices{"Ports"};
inline constexpr NumberedSetting kRecentFiles{"RecentFiles"};
inline constexpr std::size_t kRecentFileCount = 8;
inline constexpr TextSetting kReportSite{"Report", "Site", ""};
inline constexpr TextSetting kReportEngineer{"Report", "Engineer", ""};

}  // namespace settings

}  // namespace ornak
