#pragma once
// The window's side of a verified write: judging the panel's read-back against the block that
// was written, and keeping the outcome of the last verified write since the editor started,
// for the commissioning report. The link shows the boxes; this only judges and remembers.

#include <QDateTime>
#include <optional>
#include <string>
#include <vector>

#include "link/link_observer.h"
#include "protocol/config_block.h"
#include "report/report_data.h"
#include "settings/settings_store.h"

namespace ornak {

// Whether a write is read back and compared: stored per user, off unless stored as "1".
bool verifyAfterWrite(const SettingsStore& store);
bool setVerifyAfterWrite(SettingsStore& store, bool on);

class VerifyRecord : public LinkObserver {
public:
    // The lines of the settings in which the panel's read data differ from the block written,
    // as the panel will act on them ("INPUT 1 Contact: written NO, panel NC"); empty when equal.
    // Remembers the written block's fingerprint for the record.
    std::vector<std::string> judge(const ConfigBlock& written, const ReadData& panel) const;

    // The last verified write's time and result, or nothing before the first.
    const std::optional<VerifiedWrite>& last() const { return m_last; }

    // LinkObserver: a read-back was judged or went unanswered; the traffic is not kept here.
    void frameSent(const Bytes& /*frame*/) override {}
    void bytesReceived(const Bytes& /*run*/, const std::string& /*currentAddress*/) override {}
    void transferStarted(Transfer /*transfer*/) override {}
    void transferAbandoned(Transfer /*transfer*/) override {}
    void transferCompleted(Transfer /*transfer*/) override {}
    void transferTimedOut(Transfer /*transfer*/, int /*tick*/) override {}
    void commandFailed(const std::string& /*reason*/) override {}
    void readBackChecked(ReadBackResult result,
                         const std::vector<std::string>& differences) override;

private:
    mutable std::string m_writtenFingerprint;
    std::optional<VerifiedWrite> m_last;
};

}  // namespace ornak
