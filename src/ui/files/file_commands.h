#pragma once
// FileCommands: the window's file and edit items, "New", "Open...", "Save", "Save As...",
// "Recent Files", "Undo" and "Redo", with the platform's shortcuts, each handed to the document
// session or the undo history.

#include <QObject>

class QAction;
class QMenu;

namespace ornak {

class DocumentSession;
class EditorUndo;

class FileCommands : public QObject {
    Q_OBJECT

public:
    FileCommands(DocumentSession& session, EditorUndo& history, QObject* parent = nullptr);

    // The file items, in menu order, with separators; then the edit items.
    void addFileItems(QMenu* file);
    void addEditItems(QMenu* edit);
    void connectActions();

private:
    // The recent files, newest first; files that are gone are shown greyed out.
    void fillRecentMenu();
    void openRecent(const QString& path);

    DocumentSession& m_session;
    EditorUndo& m_history;
    QAction* m_new = nullptr;
    QAction* m_open = nullptr;
    QAction* m_save = nullptr;
    QAction* m_saveAs = nullptr;
    QMenu* m_recent = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
};

}  // namespace ornak
