#include "platform/qsettings_store.h"

#include <QStringList>

#include "settings/settings_keys.h"

namespace ornak {

namespace {

QString keyOf(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

}  // namespace

QSettingsStore::QSettingsStore() : m_settings(makeSettings()) {}

QSettingsStore::QSettingsStore(const QString& iniFilePath)
    : m_iniPath(iniFilePath), m_settings(makeSettings()) {}

QSettingsStore::~QSettingsStore() = default;

std::unique_ptr<QSettings> QSettingsStore::makeSettings() const {
    if (!m_iniPath.isEmpty()) {
        return std::make_unique<QSettings>(m_iniPath, QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(kApplicationName),
                                       QString::fromLatin1(kApplicationName));
}

std::optional<std::string> QSettingsStore::value(const std::string& section,
                                                 const std::string& key) const {
    const QVariant stored = m_settings->value(keyOf(section, key));
    // A file that is not valid INI may still yield a few keys; none of them is trusted.
    if (m_settings->status() == QSettings::FormatError || !stored.isValid()) {
        return std::nullopt;
    }
    // An INI value with a comma in it ("3, 4") reads as a list; keep the text as typed.
    if (stored.typeId() == QMetaType::QStringList) {
        return stored.toStringList().join(QStringLiteral(", ")).toStdString();
    }
    return stored.toString().toStdString();
}

bool QSettingsStore::setValue(const std::string& section, const std::string& key,
                              const std::string& value) {
    return setValues({{section, key, value}});
}

bool QSettingsStore::setValues(const std::vector<SettingsEntry>& entries) {
    for (const SettingsEntry& entry : entries) {
        m_settings->setValue(keyOf(entry.section, entry.key), QString::fromStdString(entry.value));
    }
    return commit(entries);
}

bool QSettingsStore::commit(const std::vector<SettingsEntry>& entries) {
    m_settings->sync();
    switch (m_settings->status()) {
        case QSettings::NoError:
            return true;
        case QSettings::FormatError: {
            // The file could not be read when it was loaded; QSettings keeps reporting that
            // and has just written the file anew with these values. A fresh QSettings reports
            // only errors of its own: use it from now on if it holds the values.
            m_settings = makeSettings();
            if (m_settings->status() != QSettings::NoError) {
                return false;
            }
            for (const SettingsEntry& entry : entries) {
                if (m_settings->value(keyOf(entry.section, entry.key)).toString() !=
                    QString::fromStdString(entry.value)) {
                    return false;
                }
            }
            return true;
        }
        case QSettings::AccessError:
            return false;
    }
    return false;
}

}  // namespace ornak
