// The inputs as a CSV file: export through a safe save, import through a bounded read, checked
// whole before any row changes.

#include "ui/commissioning/inputs_csv_commands.h"

#include <QMessageBox>

#include "platform/file_access.h"
#include "ui/main_window/input_properties.h"
#include "ui/main_window/message_box.h"

namespace ornak {

namespace {

// Carries the window's inputs to a CSV file and back. The two menu commands only find a path, and
// exportTo and importFrom do the work, returning a reason that is empty on success. They differ in
// who tells the user: exportTo leaves the box to its caller, while importFrom shows it itself. An
// import reaches the model only after both the read and the parse have succeeded.
const QString kCsvFilter = QStringLiteral("Spreadsheet files (*.csv);;All files (*)");

}  // namespace

InputsCsvCommands::InputsCsvCommands(QWidget* window, ConfigControls& config)
    : QObject(window), m_window(window), m_config(config) {}

void InputsCsvCommands::exportInputs() {
    QString path = m_chooser(m_window, FileUse::Save, QStringLiteral("Export Inputs"), kCsvFilter);
    if (path.isEmpty()) {
        return;
    }
    if (!path.contains(QLatin1Char('.'))) {
        path += QStringLiteral(".csv");
    }
    const QString reason = exportTo(path);
    if (!reason.isEmpty()) {
        showError(QStringLiteral("The inputs could not be exported."), reason);
    }
}

void InputsCsvCommands::importInputs() {
    const QString path =
        m_chooser(m_window, FileUse::Open, QStringLiteral("Import Inputs"), kCsvFilter);
    if (!path.isEmpty()) {
        // The returned reason can be dropped, since importFrom has already shown it; a second box
        // here would repeat it.
        importFrom(path);
    }
}

QString InputsCsvCommands::exportTo(const QString& path) const {
    const FileSave saved = saveFileSafely(path, writeInputsCsv(m_config.model().config().inputs));
    return saved.ok ? QString() : QString::fromStdString(saved.reason);
}

QString InputsCsvCommands::importFrom(const QString& path) {
    const FileRead read = readFileLimited(path, static_cast<std::int64_t>(kMaxCsvBytes));
    // Each outcome other than Read stops here with its reason, so the parser gets no bytes from a
    // failed read.
    if (read.outcome != FileRead::Outcome::Read) {
        const QString reason = QString::fromStdString(read.reason);
        showError(QStringLiteral("The inputs could not be imported."), reason);
        return reason;
    }
    const CsvReadResult result = readInputsCsv(read.bytes);
    // Returning before apply is what keeps the window's inputs unchanged on a refusal. The inputs
    // may be dereferenced only past this check.
    if (!result.ok()) {
        const QString reason = QString::fromStdString(result.refusal.reason);
        showError(QStringLiteral("The inputs could not be imported."), reason);
        return reason;
    }
    apply(*result.inputs);
    return {};
}

void InputsCsvCommands::apply(const InputSettings& inputs) {
    // All inputs go to the model in one call, not one by one.
    m_config.model().importInputs(inputs);
}

void InputsCsvCommands::showError(const QString& text, const QString& reason) const {
    showMessageBox(m_window, text, QMessageBox::Critical, reason);
}

}  // namespace ornak
