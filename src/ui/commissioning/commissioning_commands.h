#pragma once
// The commissioning commands of the main window: "Compare With File...", "Compare With Panel",
// "Export Report..." and "Print...", and the record of the last verified write that the report
// names. A comparison shows the differences window; its "Take These Values" applies the other
// configuration as an open or a read would, within one pass of the event loop.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "document/differences.h"
#include "document/document.h"
#include "link/link.h"
#include "report/report_data.h"
#include "report/report_module_api.h"
#include "settings/settings_store.h"
#include "ui/main_window/config_controls.h"
#include "ui/commissioning/differences_window.h"
#include "ui/files/file_chooser.h"
#include "ui/commissioning/verify_write.h"

class QWidget;

namespace ornak {

class CommissioningCommands : public QObject {
    Q_OBJECT

public:
    // Puts an opened configuration into the window, as "Open" does.
    using DocumentApplier = std::function<void(const Document&)>;
    // Lets the user choose the printer; false when the user cancelled. Empty: the print dialog.
    using PrinterChooser = ornak::PrinterChooser;
    // The configuration's file, empty when it was never saved.
    using CurrentFile = std::function<QString()>;

    // window owns the commands and parents their boxes and dialogs.
    CommissioningCommands(QWidget* window, ConfigControls& config, Link& link, SettingsStore& store,
                          DocumentApplier applyDocument);

    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    void setPrinterChooser(PrinterChooser chooser) { m_printerChooser = std::move(chooser); }
    void setCurrentFile(CurrentFile currentFile) { m_currentFile = std::move(currentFile); }

    // Judges read-backs and keeps the last verified write; the link must observe it.
    VerifyRecord& verifyRecord() { return m_verify; }

    void compareWithFile();
    // Opens path without applying it and shows the differences; false when it was refused (a
    // box says why).
    bool compareWithFile(const QString& path);
    void compareWithPanel();
    // The reply of a comparison with the panel.
    void panelRead(std::uint8_t replyAddress, const ReadData& data);

    void exportReport();
    void print();
    // What the report says beyond the configuration, as the window stands now.
    ReportContext reportContext(const QString& site, const QString& engineer) const;

    // The differences window shown last, while it is open.
    DifferencesWindow* differencesWindow() const { return m_differences; }

private:
    // The window against a file (every setting) or a panel (as the panel acts on them).
    // The differences window, otherFingerprint being the compared side's as it is shown.
    void showDifferences(const QString& otherFingerprint, const QString& otherName,
                         std::vector<Difference> found, std::function<void()> take);
    void showError(const QString& text, const QString& reason) const;

    QWidget* m_window;
    ConfigControls& m_config;
    Link& m_link;
    SettingsStore& m_store;
    DocumentApplier m_applyDocument;
    FileChooser m_chooser = chooseFileInDialog;
    PrinterChooser m_printerChooser;
    CurrentFile m_currentFile = [] { return QString(); };
    VerifyRecord m_verify;
    QPointer<DifferencesWindow> m_differences;
};

}  // namespace ornak
