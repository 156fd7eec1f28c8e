// The choice to verify a write, and the record of the last verified write.

#include "ui/commissioning/verify_write.h"

#include "settings/settings_keys.h"

namespace ornak {

// Keeps the user's choice to verify writes behind one settings key, and turns link outcomes into
// the entry the commissioning report shows. record() first filters out outcomes that are not a
// finished verified write, then builds a new entry that replaces the earlier one whole.
bool verifyAfterWrite(const SettingsStore& store) {
    return settings::kVerifyAfterWrite.read(store);
}

bool setVerifyAfterWrite(SettingsStore& store, bool on) {
    return settings::kVerifyAfterWrite.write(store, on);
}

void VerifyRecord::record(const LinkOutcome& outcome) {
    // The two no-answer kinds count just when the write was acknowledged; without that, m_last
    // keeps the earlier write.
    const bool readBackEnded =
        outcome.kind == OutcomeKind::Verified || outcome.kind == OutcomeKind::VerifyMismatch ||
        ((outcome.kind == OutcomeKind::NoReply || outcome.kind == OutcomeKind::NotRecognised) &&
         outcome.acknowledged);
    if (outcome.command != LinkCommand::VerifiedWrite || !readBackEnded) {
        return;
    }
    VerifiedWrite record;
    record.time = QDateTime::currentDateTime();
    // False for a mismatch and for a missing answer alike, so detail is what tells the two apart.
    record.verified = outcome.kind == OutcomeKind::Verified;
    const QString fingerprint = QString::fromStdString(outcome.fingerprint);
    if (outcome.kind == OutcomeKind::Verified) {
        record.detail = QStringLiteral("Fingerprint %1.").arg(fingerprint);
    } else if (outcome.kind == OutcomeKind::VerifyMismatch) {
        record.detail = QStringLiteral(
                            "Written fingerprint %1; the panel differs in %2 "
                            "setting(s).")
                            .arg(fingerprint)
                            .arg(outcome.differences.size());
    } else {
        record.detail = QStringLiteral("The panel did not answer the read-back.");
    }
    m_last = record;
}

}  // namespace ornak
