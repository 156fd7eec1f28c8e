// The read-back judge and the record of the last verified write.

#include "ui/verify_write.h"

#include "document/difference_lines.h"
#include "document/differences.h"
#include "document/fingerprint.h"
#include "settings/settings_keys.h"

namespace ornak {

// Keeps the per-user switch for verified writes and records how the last one ended, in two steps.
// judge() compares the block written with the panel's data and leaves the written fingerprint
// behind; readBackChecked() then turns the result into the record that last() returns. The
// fingerprint is the state the two steps share, so a judgement has to come before the result it
// belongs to.
bool verifyAfterWrite(const SettingsStore& store) {
    return settings::kVerifyAfterWrite.read(store);
}

bool setVerifyAfterWrite(SettingsStore& store, bool on) {
    return settings::kVerifyAfterWrite.write(store, on);
}

std::vector<std::string> VerifyRecord::judge(const ConfigBlock& written,
                                             const ReadData& panel) const {
    // The member is mutable so that this const method can leave the fingerprint for
    // readBackChecked().
    m_writtenFingerprint = fingerprintOf(written);
    return differenceLines(verifyDifferences(written, panel), "written", "panel");
}

void VerifyRecord::readBackChecked(ReadBackResult result,
                                   const std::vector<std::string>& differences) {
    VerifiedWrite record;
    record.time = QDateTime::currentDateTime();
    record.verified = result == ReadBackResult::Verified;
    const QString fingerprint = QString::fromStdString(m_writtenFingerprint);
    switch (result) {
        case ReadBackResult::Verified:
            record.detail = QStringLiteral("Fingerprint %1.").arg(fingerprint);
            break;
        case ReadBackResult::Differs:
            record.detail = QStringLiteral(
                                "Written fingerprint %1; the panel differs in %2 "
                                "setting(s).")
                                .arg(fingerprint)
                                .arg(differences.size());
            break;
        // This text leaves the fingerprint out, so it does not depend on judge() having run for
        // this write.
        case ReadBackResult::NoAnswer:
            record.detail = QStringLiteral("The panel did not answer the read-back.");
            break;
    }
    m_last = record;
}

}  // namespace ornak
