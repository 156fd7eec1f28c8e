#pragma once
// The "Export Report" dialog: asks for the site, the engineer and the PDF file to write. Site
// and engineer are offered as the user last gave them; the file defaults to a name beside the
// configuration's file.
//
// The dialog changes nothing itself: OK hands back a ReportExportChoice, and the caller
// remembers it (rememberReportChoice) and writes the report. askForReport does all three
// steps but the writing:
//
//     if (const auto choice = askForReport(m_store, m_fileName, this)) {
//         const ReportOutcome outcome = exportReportPdf(data(*choice), choice->outputPath, ...);
//     }

#include <QDialog>
#include <QString>
#include <optional>

#include "settings/settings_store.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ornak {

struct ReportExportChoice {
    QString site;
    QString engineer;
    QString outputPath;  // absolute, ending in a suffix (".pdf" added when there was none)
};

class ReportExportDialog : public QDialog {
    Q_OBJECT

public:
    // configurationPath is the configuration's file, empty when it was never saved. The store
    // must outlive the dialog.
    ReportExportDialog(const SettingsStore& store, const QString& configurationPath,
                       QWidget* parent = nullptr);

    // What OK hands back: the texts trimmed, the file made absolute against the default
    // file's folder.
    ReportExportChoice choice() const;

    // Why the file cannot be written as given, or empty when it can; OK is enabled only then.
    QString outputProblem() const;

    // OK: asks before an existing file is replaced (unless the file chooser asked already).
    void accept() override;

private:
    void buildLayout();
    void browse();
    void updateState();
    QString outputPath() const;

    QString m_defaultPath;
    QString m_confirmedPath;  // chosen in the file chooser, which asks before replacing
    QLineEdit* m_site = nullptr;
    QLineEdit* m_engineer = nullptr;
    QLineEdit* m_output = nullptr;
    QPushButton* m_browse = nullptr;
    QLabel* m_problem = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

// The file a report is written to by default: "<name>-report.pdf" beside the configuration's
// file, or "ornak-report.pdf" in the user's documents folder when it was never saved.
QString defaultReportPath(const QString& configurationPath);

// Keeps site and engineer for the next report ("Report/Site", "Report/Engineer"); false when
// the store could not be written.
bool rememberReportChoice(SettingsStore& store, const ReportExportChoice& choice);

// Runs the dialog modally; on OK remembers site and engineer and returns the choice.
std::optional<ReportExportChoice> askForReport(SettingsStore& store,
                                               const QString& configurationPath, QWidget* parent);

}  // namespace ornak
