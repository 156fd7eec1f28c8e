#pragma once
// DocumentSession: the configuration file the window shows. It opens, saves and starts files,
// knows whether the window differs from its file (the caption's mark), asks "Save changes?"
// before unsaved work would be lost, and keeps the list of recent files.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "document/document.h"
#include "settings/recent_files.h"

class QWidget;

namespace ornak {

class ConfigControls;
class EditorUndo;

class DocumentSession : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kFileFilter = "ORNAK-01 configuration (*.ornak)";

    enum class Choice { Open, Save };
    // Asks the user for a file to open or a name to save under; empty when cancelled.
    using FileChooser = std::function<QString(Choice)>;

    DocumentSession(QWidget& window, ConfigControls& config, EditorUndo& history,
                    SettingsStore& store, QObject* parent = nullptr);

    // Replaces the file dialogs (tests, scripts).
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

    // Empty while the window holds no file.
    const QString& filePath() const { return m_path; }
    bool isModified() const;
    RecentFiles& recentFiles() { return m_recent; }

    // Each asks "Save changes?" first when the window holds unsaved changes, and returns false
    // when it was cancelled or failed, with the window unchanged.
    bool newDocument();
    bool open();  // asks for the file
    bool open(const QString& path);
    // Saving keeps the window's state; a failure shows its reason and keeps the old file.
    bool save();
    bool saveAs();  // asks for the name
    bool saveAs(const QString& path);

    // "Save changes?" when there are unsaved changes: true when the window may go on (saved or
    // discarded, or nothing to save), false on Cancel or a failed save.
    bool maybeSave();

    // Shows document as unsaved work without a file, undoable as one step (recovered work).
    void showUnsaved(const Document& document);

    void updateCaption();

signals:
    // The window now shows a file as saved, or a new configuration ("New", open, save).
    void settled();

private:
    // The file's document, or nothing after the refusal was shown.
    std::optional<Document> readFile(const QString& path);
    // Opens without asking; false after a refusal, with the window unchanged.
    bool load(const QString& path);
    void settle(const QString& path);
    QString choose(Choice choice);
    void showRefusal(const QString& text, const QString& path, const std::string& reason);

    QWidget& m_window;
    ConfigControls& m_config;
    EditorUndo& m_history;
    RecentFiles m_recent;
    FileChooser m_chooser;
    QString m_path;
    Document m_saved;
};

}  // namespace ornak
