// The one place where ornak-cli reaches the commissioning report; see report_hook.h.

#include "cli/report_hook.h"

namespace ornak::cli {

ReportOutcome renderReport(const Document& /*document*/, const QString& /*fileName*/,
                           const QString& /*outputPath*/) {
    ReportOutcome outcome;
    outcome.available = false;
    outcome.reason = QStringLiteral("Commissioning reports are not available in this build.");
    return outcome;
}

}  // namespace ornak::cli
