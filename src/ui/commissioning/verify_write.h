#pragma once
// The window's side of a verified write: the stored choice to verify, and the outcome of the
// last verified write since the editor started, for the commissioning report.

#include <QDateTime>
#include <optional>

#include "link/link_outcome.h"
#include "report/report_data.h"
#include "settings/settings_store.h"

namespace ornak {

// Whether a write is read back and compared: stored per user, off unless stored as "1".
bool verifyAfterWrite(const SettingsStore& store);
bool setVerifyAfterWrite(SettingsStore& store, bool on);

class VerifyRecord {
public:
    // Keeps the outcome of a verified write that reached its read-back: verified, differing,
    // or unanswered. Other outcomes leave the record as it was.
    void record(const LinkOutcome& outcome);

    // The last verified write's time and result, or nothing before the first.
    const std::optional<VerifiedWrite>& last() const { return m_last; }

private:
    std::optional<VerifiedWrite> m_last;
};

}  // namespace ornak
