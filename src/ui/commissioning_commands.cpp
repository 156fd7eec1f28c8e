// Comparisons with a file and with the panel, the commissioning report to PDF and to a printer.

#include "ui/commissioning_commands.h"

#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "document/config_file.h"
#include "document/differences.h"
#include "document/fingerprint.h"
#include "platform/file_access.h"
#include "protocol/unpack.h"
#include "report/report_output.h"
#include "rules/editor_config.h"
#include "settings/settings_keys.h"
#include "ui/input_properties.h"
#include "ui/message_box.h"
#include "ui/report_export_dialog.h"

namespace ornak {

namespace {

// Compares the window's configuration with one from a file or from the panel, and produces the
// commissioning report as a PDF or on a printer. Both comparisons end in showDifferences(), which
// opens a window and connects a callback that applies the other side if its values are taken. The
// panel comparison has two halves: compareWithPanel() starts it on the link, and panelRead()
// handles the data of the reply. Both report paths build their data from a snapshot taken after
// their dialog has closed.
const QString kConfigFilter = QStringLiteral("ORNAK-01 configurations (*.ornak);;All files (*)");

QString fingerprintOfConfig(const PanelConfig& config) {
    const Fingerprint f = fingerprintOf(config);
    return fingerprintText(f.text, f.reason);
}

bool choosePrinterInDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// Applies the read to a scratch EditorConfig seeded from the window, so the result is what the
// window would hold after taking the read, while the controls stay untouched. A field the read
// does not set keeps the window's value and so does not show up as a difference.
PanelConfig panelReadOnto(const ConfigControls& window, std::uint8_t replyAddress,
                          const ReadData& data) {
    const PanelConfig now = window.snapshot();
    EditorConfig editor;
    for (int n = 1; n <= kInputCount; ++n) {
        // Restores the row's whole state, which carries its enabled flags as well as its values.
        editor.row(n).restore(window.inputRow(n)->state());
        editor.setDelay(n, now.input(n).delay);
    }
    editor.setCurrentAddress(now.currentAddress);
    editor.setPointCount(now.pointCount);
    editor.setFlashingRate(now.flashingRate);
    editor.setAutoAckEnabled(now.autoAckEnabled);
    editor.setAutoAckTime(now.autoAckTime);
    editor.setRingbackEnabled(now.ringbackEnabled);
    editor.setRingbackTime(now.ringbackTime);
    // Has to follow the seeding above, which would otherwise overwrite the values just read.
    UnpackConfig(replyAddress, data, editor);
    PanelConfig read = editor.snapshot();
    // No read touches the window's own fields.
    read.newAddress = now.newAddress;
    read.commonDelay = now.commonDelay;
    return read;
}

CommissioningCommands::CommissioningCommands(QWidget* window, ConfigControls& config, Link& link,
                                             SettingsStore& store, DocumentApplier applyDocument)
    : QObject(window),
      m_window(window),
      m_config(config),
      m_link(link),
      m_store(store),
      m_applyDocument(std::move(applyDocument)),
      m_printerChooser(choosePrinterInDialog) {}

void CommissioningCommands::compareWithFile() {
    const QString path =
        m_chooser(m_window, FileUse::Open, QStringLiteral("Compare With File"), kConfigFilter);
    // An empty path means that no file was chosen, so the command ends without a message.
    if (!path.isEmpty()) {
        compareWithFile(path);
    }
}

// Returns true once the differences are shown, whether or not the values are taken later. Failing
// to read the bytes and failing to parse them share one headline, each with its own reason.
bool CommissioningCommands::compareWithFile(const QString& path) {
    const QString failure = QStringLiteral("The file could not be compared.");
    const FileRead read = readFileLimited(path, static_cast<std::int64_t>(kMaxFileBytes));
    if (read.outcome != FileRead::Outcome::Read) {
        showError(failure, QString::fromStdString(read.reason));
        return false;
    }
    const FileReadResult file = readConfigFile(read.bytes);
    if (!file.ok()) {
        showError(failure, QString::fromStdString(file.refusal.reason));
        return false;
    }
    const Document document = *file.document;
    // The callback holds its own copy of the document, because it runs after this function has
    // returned. The comparison covers the configuration alone, but taking the values hands over
    // the whole document with its editor state.
    showDifferences(document.config, QStringLiteral("File"),
                    [this, document] { m_applyDocument(document); });
    return true;
}

void CommissioningCommands::compareWithPanel() {
    m_link.CompareWithPanel();
}

void CommissioningCommands::panelRead(std::uint8_t replyAddress, const ReadData& data) {
    // The data is unpacked twice: here onto a scratch copy for the comparison, and in the callback
    // onto the real controls if the values are taken.
    showDifferences(panelReadOnto(m_config, replyAddress, data), QStringLiteral("Panel"),
                    [this, replyAddress, data] { UnpackConfig(replyAddress, data, m_config); });
}

void CommissioningCommands::showDifferences(const PanelConfig& other, const QString& otherName,
                                            std::function<void()> take) {
    // An earlier comparison is closed before its pointer is replaced, so its callback cannot be
    // used by mistake for the new one.
    if (m_differences) {
        m_differences->close();
    }
    // One snapshot feeds both the comparison and the fingerprint, so the two describe the same
    // state.
    const PanelConfig now = m_config.snapshot();
    m_differences =
        new DifferencesWindow(differences(now, other), otherName, fingerprintOfConfig(now),
                              fingerprintOfConfig(other), m_window);
    // With this object as the context, Qt drops the connection when either side is destroyed, so
    // the captured pointer is not used after that.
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
    context.fileName = m_currentFile();
    // Taken from a snapshot of its own, apart from the one the callers pass to buildReportData().
    context.fingerprint = fingerprintOfConfig(m_config.snapshot());
    context.lastVerifiedWrite = m_verify.last();
    return context;
}

void CommissioningCommands::exportReport() {
    const std::optional<ReportExportChoice> choice =
        askForReport(m_store, m_currentFile(), m_window);
    if (!choice) {
        return;
    }
    const QLocale locale;
    const ReportData data =
        buildReportData(m_config.snapshot(), reportContext(choice->site, choice->engineer), locale);
    const ReportOutcome outcome = exportReportPdf(data, choice->outputPath, locale);
    if (!outcome.ok()) {
        showError(QStringLiteral("The report could not be written."), outcome.error);
    }
}

void CommissioningCommands::print() {
    const QLocale locale;
    QPrinter printer(QPrinter::HighResolution);
    // Done before the chooser runs, so the dialog starts from the report's settings and the user's
    // changes there are not overwritten.
    prepareReportPrinter(printer, locale);
    if (!m_printerChooser(printer, m_window)) {
        return;
    }
    // Site and engineer as the user last gave them for a report.
    const auto remembered = [this](const TextSetting& setting) {
        return QString::fromStdString(setting.read(m_store));
    };
    const ReportData data = buildReportData(
        m_config.snapshot(),
        reportContext(remembered(settings::kReportSite), remembered(settings::kReportEngineer)),
        locale);
    const ReportOutcome outcome = printReport(data, printer);
    if (!outcome.ok()) {
        showError(QStringLiteral("The report could not be printed."), outcome.error);
    }
}

void CommissioningCommands::showError(const QString& text, const QString& reason) const {
    showMessageBox(m_window, text, QMessageBox::Critical, reason);
}

}  // namespace ornak
