#pragma once
// "Export Inputs (CSV)..." and "Import Inputs (CSV)...": the 64 inputs of the window written to
// a spreadsheet file, and read back from one. An import is checked whole first; a refusal names
// the line and column and changes nothing; an accepted one sets every input through its row's
// own setters, within one pass of the event loop.

#include <QObject>
#include <QString>

#include "document/inputs_csv.h"
#include "ui/main_window/config_controls.h"
#include "ui/files/file_chooser.h"

class QWidget;

namespace ornak {

class InputsCsvCommands : public QObject {
    Q_OBJECT

public:
    // window owns the commands and parents their boxes and dialogs.
    InputsCsvCommands(QWidget* window, ConfigControls& config);

    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

    void exportInputs();
    void importInputs();

    // Writes the window's inputs to path; the reason when that failed, else empty.
    QString exportTo(const QString& path) const;
    // Reads path and applies it; the refusal or failure shown to the user, else empty.
    QString importFrom(const QString& path);

private:
    // Sets each input as a read does: all contacts, then resets, sounders, uses, modes, delays.
    void apply(const InputSettings& inputs);
    void showError(const QString& text, const QString& reason) const;

    QWidget* m_window;
    ConfigControls& m_config;
    FileChooser m_chooser = chooseFileInDialog;
};

}  // namespace ornak
