// The file and edit items of the main window's menus and what each of them does.

#include "ui/files/file_commands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>

#include "ui/files/document_session.h"
#include "ui/files/editor_undo.h"

namespace ornak {

namespace {

// Builds the file and edit items and hands their triggers to the document session or the undo
// history. addFileItems must run before connectActions, which uses the actions and the submenu
// stored there. The recent files menu is rebuilt from the session's list when it is about to show,
// when the session settles and after one of its entries was opened.
QAction* addItem(QMenu* menu, const QString& text, const char* name,
                 QKeySequence::StandardKey key) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    return action;
}

}  // namespace

FileCommands::FileCommands(DocumentSession& session, EditorUndo& history, QObject* parent)
    : QObject(parent), m_session(session), m_history(history) {}

void FileCommands::addFileItems(QMenu* file) {
    m_new = addItem(file, QStringLiteral("New"), "mnuNew", QKeySequence::New);
    m_open = addItem(file, QStringLiteral("Open..."), "mnuOpen", QKeySequence::Open);
    m_save = addItem(file, QStringLiteral("Save"), "mnuSave", QKeySequence::Save);
    m_saveAs = addItem(file, QStringLiteral("Save As..."), "mnuSaveAs", QKeySequence::SaveAs);
    file->addSeparator();
    m_recent = file->addMenu(QStringLiteral("Recent Files"));
    m_recent->setObjectName(QStringLiteral("mnuRecentFiles"));
    file->addSeparator();
}

void FileCommands::addEditItems(QMenu* edit) {
    // The stack's own items: enabled while there is a step, named after it ("Undo NC(all)").
    m_undo = m_history.createUndoAction(edit);
    // The stack wires these actions itself, so connectActions has nothing to do for them; the menu
    // is their parent but shows them only once they are added.
    m_redo = m_history.createRedoAction(edit);
    edit->addAction(m_undo);
    edit->addAction(m_redo);
}

void FileCommands::connectActions() {
    connect(m_new, &QAction::triggered, &m_session, [this] { m_session.newDocument(); });
    connect(m_open, &QAction::triggered, &m_session, [this] { m_session.open(); });
    connect(m_save, &QAction::triggered, &m_session, [this] { m_session.save(); });
    connect(m_saveAs, &QAction::triggered, &m_session, [this] { m_session.saveAs(); });
    connect(m_recent, &QMenu::aboutToShow, this, &FileCommands::fillRecentMenu);
    // Needed besides aboutToShow: an empty list disables the submenu, and a disabled submenu
    // cannot be opened to refresh itself.
    connect(&m_session, &DocumentSession::settled, this, &FileCommands::fillRecentMenu);
    fillRecentMenu();
}

void FileCommands::fillRecentMenu() {
    m_recent->clear();
    int number = 0;
    for (const std::string& entry : m_session.recentFiles().paths()) {
        const QString path = QString::fromStdString(entry);
        // The first entry reads "&1 " and its path. The path is filled in last, so a "%1" within a
        // file name stays as it is.
        QAction* action = m_recent->addAction(
            QStringLiteral("&%1 %2").arg(++number).arg(QDir::toNativeSeparators(path)));
        action->setObjectName(QStringLiteral("mnuRecentFile%1").arg(number));
        action->setData(path);
        action->setEnabled(QFileInfo::exists(path));
        connect(action, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    m_recent->setEnabled(number > 0);
}

// A false result can also mean a cancelled "Save changes?", so the file's existence is tested
// separately: a file still on disk keeps its entry.
void FileCommands::openRecent(const QString& path) {
    // The refusal has been shown; a file that is gone leaves the list.
    if (!m_session.open(path) && !QFileInfo::exists(path)) {
        m_session.recentFiles().remove(path.toStdString());
    }
    fillRecentMenu();
}

}  // namespace ornak
