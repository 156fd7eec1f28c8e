#pragma once
// The per-user settings store over QSettings: the registry on Windows, an INI file under the
// XDG config folder elsewhere ("ORNAK-01/ORNAK-01.conf").

#include <QSettings>
#include <memory>

#include "settings/settings_store.h"

namespace ornak {

class QSettingsStore : public SettingsStore {
public:
    // The user's own store: native format, user scope, organisation and application "ORNAK-01".
    QSettingsStore();
    // An INI file at this path (tests, portable set-ups).
    explicit QSettingsStore(const QString& iniFilePath);
    ~QSettingsStore() override;

    // Absent when the key is not stored, and for every key of a file that could not be read.
    std::optional<std::string> value(const std::string& section,
                                     const std::string& key) const override;
    bool setValue(const std::string& section, const std::string& key,
                  const std::string& value) override;
    // Every entry, then one write of the file.
    bool setValues(const std::vector<SettingsEntry>& entries) override;

    QString fileName() const { return m_settings->fileName(); }

private:
    std::unique_ptr<QSettings> makeSettings() const;
    // Writes the file now; true when it holds every entry.
    bool commit(const std::vector<SettingsEntry>& entries);

    QString m_iniPath;  // empty for the native store
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace ornak
