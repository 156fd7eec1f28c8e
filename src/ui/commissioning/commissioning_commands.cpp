// Comparisons with a file and with the panel, the commissioning report to PDF and to a printer.

#include "ui/commissioning/commissioning_commands.h"

#include <QDateTime>
#include <QLocale>
#include <QMessageBox>

#include "document/config_file.h"
#include "document/differences.h"
#include "document/fingerprint.h"
#include "editor/panel_as_read.h"
#include "platform/config_file_load.h"
#include "report/report_module.h"
#include "settings/settings_keys.h"
#include "ui/main_window/input_properties.h"
#include "ui/main_window/message_box.h"
#include "ui/commissioning/report_export_dialog.h"

namespace ornak {

namespace {

// Compares the window's configuration with a file's or the panel's, and sends it as a report to a
// PDF file or a printer. Both comparisons end in showDifferences, each handing over a callback
// that applies the other side if the user takes its values. The file comparison runs straight
// through, while the panel one merely starts the link here and is finished by panelRead once the
// reply is in. Both reports draw on reportContext and go out through the report module, and what
// fails is told in a critical message box.
const QString kConfigFilter = QStringLiteral("ORNAK-01 configurations (*.ornak);;All files (*)");

QString fingerprintOfConfig(const PanelConfig& config) {
    const Fingerprint f = fingerprintOf(config);
    return fingerprintText(f.text, f.reason);
}

}  // namespace

CommissioningCommands::CommissioningCommands(QWidget* window, ConfigControls& config, Link& link,
                                             SettingsStore& store, DocumentApplier applyDocument)
    : QObject(window),
      m_window(window),
      m_config(config),
      m_link(link),
      m_store(store),
      m_applyDocument(std::move(applyDocument)) {}

void CommissioningCommands::compareWithFile() {
    const QString path =
        m_chooser(m_window, FileUse::Open, QStringLiteral("Compare With File"), kConfigFilter);
    // An empty path ends the command quietly, with no box.
    if (!path.isEmpty()) {
        compareWithFile(path);
    }
}

bool CommissioningCommands::compareWithFile(const QString& path) {
    const QString failure = QStringLiteral("The file could not be compared.");
    const LoadedConfigFile file = loadConfigFile(path);
    if (!file.ok()) {
        showError(failure, QString::fromStdString(file.reason));
        return false;
    }
    // A copy the callback below can capture by value: it runs on a later click, when the loaded
    // file of this call is gone.
    const Document document = *file.document;
    // The window's configuration goes in first and the file's second, which is the order of the
    // table's "Window" and "File" columns. The result is true even when nothing differs, since the
    // window is shown all the same.
    showDifferences(fingerprintOfConfig(document.config), QStringLiteral("File"),
                    differences(m_config.model().config(), document.config),
                    [this, document] { m_applyDocument(document); });
    return true;
}

void CommissioningCommands::compareWithPanel() {
    m_link.CompareWithPanel();
}

void CommissioningCommands::panelRead(std::uint8_t replyAddress, const ReadData& data) {
    // The panel as a read into a new editor gives it, as ornak-cli compares it.
    const PanelConfig now = m_config.model().config();
    const PanelConfig panel = panelAsRead(replyAddress, data, now);
    // The fingerprint is worked out from the reply itself, not from the configuration derived from
    // it in the line above.
    showDifferences(QString::fromStdString(panelFingerprint(replyAddress, data)),
                    QStringLiteral("Panel"), panelDifferences(now, panel),
                    [this, replyAddress, data] {
                        // Applies the captured reply rather than the configuration made for the
                        // comparison, so edits made while the window was open are met by the model
                        // as it is at the click.
                        m_config.model().applyRead(replyAddress, data, "Take These Values");
                    });
}

void CommissioningCommands::showDifferences(const QString& otherFingerprint,
                                            const QString& otherName, std::vector<Difference> found,
                                            std::function<void()> take) {
    // One comparison is open at a time. The pointer is a QPointer, so it is null again once a
    // window the user closed has been deleted, and no dead window is touched here.
    if (m_differences) {
        m_differences->close();
    }
    const PanelConfig now = m_config.model().config();
    m_differences = new DifferencesWindow(std::move(found), otherName, fingerprintOfConfig(now),
                                          otherFingerprint, m_window);
    // With this as the context object the connection ends when the commands are destroyed, so the
    // callback cannot run on members that are gone.
    connect(m_differences, &DifferencesWindow::takeValues, this, std::move(take));
    m_differences->show();
    m_differences->raise();
    m_differences->activateWindow();
}

ReportContext CommissioningCommands::reportContext(const QString& site,
                                                   const QString& engineer) const {
    ReportContext context;
    context.createdAt = QDateTime::currentDateTime();
    context.site = site;
    context.engineer = engineer;
    // Asked for at each report, so a file name changed since the last one is picked up.
    context.fileName = m_currentFile();
    context.fingerprint = fingerprintOfConfig(m_config.model().config());
    context.lastVerifiedWrite = m_verify.last();
    return context;
}

void CommissioningCommands::exportReport() {
    const std::optional<ReportExportChoice> choice =
        askForReport(m_store, m_currentFile(), m_window);
    // Cancelling ends the command without a message. After OK, askForReport has already tried to
    // store site and engineer, so a later print can use them even if the export below fails.
    if (!choice) {
        return;
    }
    const QLocale locale;
    const ReportData data = buildReportData(m_config.model().config(),
                                            reportContext(choice->site, choice->engineer), locale);
    const ReportOutcome outcome = exportReportThroughModule(data, choice->outputPath, locale);
    if (!outcome.ok()) {
        showError(QStringLiteral("The report could not be written."), outcome.error);
    }
}

void CommissioningCommands::print() {
    const QLocale locale;
    // Site and engineer as the user last gave them for a report.
    const auto remembered = [this](const TextSetting& setting) {
        // An absent key gives the setting's fallback, so printing works before any report was
        // exported.
        return QString::fromStdString(setting.read(m_store));
    };
    const ReportData data = buildReportData(
        m_config.model().config(),
        reportContext(remembered(settings::kReportSite), remembered(settings::kReportEngineer)),
        locale);
    const ReportOutcome outcome =
        printReportThroughModule(data, locale, m_printerChooser, m_window);
    if (!outcome.ok()) {
        showError(QStringLiteral("The report could not be printed."), outcome.error);
    }
}

void CommissioningCommands::showError(const QString& text, const QString& reason) const {
    showMessageBox(m_window, text, QMessageBox::Critical, reason);
}

}  // namespace ornak
