// The one place where ornak-cli reaches the commissioning report; see report_hook.h.

#include "cli/report_hook.h"

#include <QFileInfo>
#include <QLocale>

#include "document/fingerprint.h"
#include "report/report_data.h"
#include "report/report_module.h"
#include "settings/settings_keys.h"

namespace ornak::cli {

namespace {

QString stored(const SettingsStore& store, const TextSetting& setting) {
    return QString::fromStdString(setting.read(store));
}

}  // namespace

// Ends in one of three ways: no module leaves available false with the module's reason; a failed
// export gives available true, ok false and the writer's error; a written PDF sets both flags.
ReportOutcome renderReport(const Document& document, const QString& fileName,
                           const QString& outputPath, const SettingsStore& store) {
    ReportOutcome outcome;
    const LoadedReportModule& module = reportModule();
    if (module.api == nullptr) {
        outcome.reason = module.reason;
        return outcome;
    }
    outcome.available = true;
    const Fingerprint fingerprint = fingerprintOf(document.config);
    ReportContext context;
    context.site = stored(store, settings::kReportSite);
    context.engineer = stored(store, settings::kReportEngineer);
    // Only the last part of the path goes into the report: "jobs/site.ornak" gives "site.ornak".
    context.fileName = QFileInfo(fileName).fileName();
    // A configuration without a fingerprint still gets its report, with the reason in the
    // fingerprint's place.
    context.fingerprint =
        fingerprint.ok() ? QString::fromStdString(fingerprint.text)
                         : QStringLiteral("none: ") + QString::fromStdString(fingerprint.reason);
    const QLocale locale = QLocale::system();
    // The qualification is needed: inside this namespace a plain ReportOutcome is the struct of
    // report_hook.h, which has an available flag that the module's result does not set.
    const ornak::ReportOutcome written = module.api->exportPdf(
        buildReportData(document.config, context, locale), outputPath, locale);
    outcome.ok = written.ok();
    outcome.reason = written.error;
    return outcome;
}

}  // namespace ornak::cli
