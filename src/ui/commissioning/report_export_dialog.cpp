// The "Export Report" dialog: site, engineer and output file, checked before OK is offered.

#include "ui/commissioning/report_export_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "settings/settings_keys.h"

namespace ornak {

namespace {

// Asks for site, engineer and output file, and lets OK through only for a path that can be used.
// Everything about the file goes through outputPath, which turns the typed text into a full path,
// so the check, the question about replacing and the returned choice all speak of the same file.
// Each change of the text runs updateState, which shows the problem and sets the OK button, and
// accept checks once more. Only askForReport writes to the store, after the dialog was accepted.
constexpr const char* kUnsavedName = "ornak-report.pdf";
constexpr const char* kSuffix = "pdf";
constexpr const char* kBoxTitle = "ORNAK-01";
constexpr int kMinimumFieldWidth = 360;

QString stored(const SettingsStore& store, const TextSetting& setting) {
    return QString::fromStdString(setting.read(store));
}

}  // namespace

QString defaultReportPath(const QString& configurationPath) {
    // A path of blanks counts as never saved. Otherwise just the last suffix is dropped:
    // "plant.v2.ornak" gives "plant.v2-report.pdf" in the same folder.
    if (!configurationPath.trimmed().isEmpty()) {
        const QFileInfo file(configurationPath);
        return file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral("-report.") +
                                           QLatin1String(kSuffix));
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt returns an empty text when it cannot determine the documents folder, and the home folder
    // then stands in.
    if (folder.isEmpty()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(QLatin1String(kUnsavedName));
}

bool rememberReportChoice(SettingsStore& store, const ReportExportChoice& choice) {
    // Both in one write of the store.
    return store.setValues({settings::kReportSite.entry(choice.site.toStdString()),
                            settings::kReportEngineer.entry(choice.engineer.toStdString())});
}

std::optional<ReportExportChoice> askForReport(SettingsStore& store,
                                               const QString& configurationPath, QWidget* parent) {
    ReportExportDialog dialog(store, configurationPath, parent);
    // Cancelling leaves the store as it was, with the earlier site and engineer still in it.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The dialog is a local that does not delete itself on closing, so its fields can still be
    // read after exec has returned.
    const ReportExportChoice choice = dialog.choice();
    // Not remembering them costs the user some typing next time; the report goes ahead.
    rememberReportChoice(store, choice);
    return choice;
}

ReportExportDialog::ReportExportDialog(const SettingsStore& store, const QString& configurationPath,
                                       QWidget* parent)
    : QDialog(parent), m_defaultPath(defaultReportPath(configurationPath)) {
    setObjectName(QStringLiteral("ReportExportDialog"));
    setWindowTitle(QStringLiteral("Export Report"));
    // Has to come first, because it creates the fields that the lines below fill and connect.
    buildLayout();
    m_site->setText(stored(store, settings::kReportSite));
    m_engineer->setText(stored(store, settings::kReportEngineer));
    m_output->setText(QDir::toNativeSeparators(m_defaultPath));

    connect(m_browse, &QPushButton::clicked, this, &ReportExportDialog::browse);
    // textChanged is also emitted for setText, so a path put in by browse is checked just like a
    // typed one.
    connect(m_output, &QLineEdit::textChanged, this, &ReportExportDialog::updateState);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ReportExportDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &ReportExportDialog::reject);
    // The texts were set before the connections were made, so the first check has to be run by
    // hand; without it OK and the problem label would not match the default path.
    updateState();
}

void ReportExportDialog::buildLayout() {
    m_site = new QLineEdit(this);
    m_site->setObjectName(QStringLiteral("txtSite"));
    m_site->setMinimumWidth(kMinimumFieldWidth);
    m_engineer = new QLineEdit(this);
    m_engineer->setObjectName(QStringLiteral("txtEngineer"));
    m_output = new QLineEdit(this);
    m_output->setObjectName(QStringLiteral("txtOutputFile"));
    m_browse = new QPushButton(QStringLiteral("&Browse..."), this);
    m_browse->setObjectName(QStringLiteral("cmdBrowse"));
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("lblOutputProblem"));
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(m_output, 1);
    outputRow->addWidget(m_browse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Site:"), m_site);
    form->addRow(QStringLiteral("&Engineer:"), m_engineer);
    form->addRow(QStringLiteral("Save &to:"), outputRow);
    // The line edit, not the row's layout, takes the focus from the label's mnemonic.
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(outputRow))) {
        label->setBuddy(m_output);
    }
    form->addRow(QString(), m_problem);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
}

QString ReportExportDialog::outputPath() const {
    // Forward slashes are used from here on, and the native form is made again only for display.
    QString path = QDir::fromNativeSeparators(m_output->text().trimmed());
    if (path.isEmpty()) {
        return path;
    }
    // A relative name goes into the default file's folder, not the program's working folder.
    path = QFileInfo(m_defaultPath).absoluteDir().absoluteFilePath(path);
    // "plant" becomes "plant.pdf", while "plant.txt" keeps its suffix. An existing folder is left
    // as it is, so that outputProblem can recognise it as a folder instead of accepting a file
    // named after it.
    if (QFileInfo(path).suffix().isEmpty() && !QFileInfo(path).isDir()) {
        path += QLatin1Char('.') + QLatin1String(kSuffix);
    }
    // Folds "." and ".." away, so that two spellings such as "a/../b.pdf" and "b.pdf" compare
    // equal in accept.
    return QDir::cleanPath(path);
}

ReportExportChoice ReportExportDialog::choice() const {
    return {m_site->text().trimmed(), m_engineer->text().trimmed(), outputPath()};
}

QString ReportExportDialog::outputProblem() const {
    const QString path = outputPath();
    if (path.isEmpty()) {
        return QStringLiteral("Name the file to write the report to.");
    }
    const QFileInfo file(path);
    // Tested before the parent folder, because an existing folder has an existing parent and would
    // pass the next test.
    if (file.isDir()) {
        return QStringLiteral("This is a folder: name a file in it.");
    }
    if (!file.absoluteDir().exists()) {
        return QStringLiteral("The folder %1 does not exist.")
            .arg(QDir::toNativeSeparators(file.absolutePath()));
    }
    // An existing file is no problem at this point: accept asks about replacing it.
    return QString();
}

void ReportExportDialog::updateState() {
    const QString problem = outputProblem();
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}

void ReportExportDialog::browse() {
    // The chooser starts at the file now named in the field, or at the default when the field is
    // blank.
    const QString start = outputPath().isEmpty() ? m_defaultPath : outputPath();
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Export Report"),
                                                        start, QStringLiteral("PDF files (*.pdf)"));
    // Cancelling the chooser keeps both the typed path and an earlier confirmation.
    if (chosen.isEmpty()) {
        return;
    }
    m_output->setText(QDir::toNativeSeparators(chosen));
    // Read back through outputPath after the field is set, because accept compares against that
    // form; an unchanged choice is then not asked about twice.
    m_confirmedPath = outputPath();
}

void ReportExportDialog::accept() {
    // OK may be reached by the Enter key or a screen reader's action while disabled for
    // the mouse; the same check holds for every way.
    if (!outputProblem().isEmpty()) {
        // The folder may have gone since the text last changed, so the label and the button are
        // brought up to date to show why OK did nothing.
        updateState();
        return;
    }
    const QString path = outputPath();
    // A path edited after the chooser no longer equals the confirmed one and is asked about. If
    // the chooser was not used, the confirmed path is empty and matches nothing, as an empty path
    // was turned away above.
    if (QFileInfo::exists(path) && path != m_confirmedPath) {
        QMessageBox box(QMessageBox::Question, QString::fromLatin1(kBoxTitle),
                        QStringLiteral("%1 already exists.\nDo you want to replace it?")
                            .arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setTextFormat(Qt::PlainText);
        // Pressing Enter without reading keeps the existing file.
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes) {
            // The dialog stays open with its texts, so the user can name another file.
            return;
        }
    }
    QDialog::accept();
}

}  // namespace ornak
