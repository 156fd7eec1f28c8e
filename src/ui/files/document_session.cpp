// The window's file: open, save, new, the unsaved mark in the caption, the "Save changes?"
// prompt and the recent files.

#include "ui/files/document_session.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include "document/config_file.h"
#include "platform/config_file_load.h"
#include "platform/file_access.h"
#include "ui/main_window/config_controls.h"
#include "ui/files/editor_undo.h"
#include "ui/main_window/message_box.h"
#include "ui/main_window/window_caption.h"

namespace ornak {

namespace {

// Ties the window to one file: opens, saves and starts documents, and works out whether there is
// unsaved work. The path, the document as last loaded or saved, and the clean point of the undo
// history belong together; settle() moves them after a load or a new document, saveAs() after a
// save. Starting or opening a document first passes maybeSave(), whose false stops the action
// before the controls are touched. A failed read or write shows a box and returns before any of
// the three is changed.
QString withExtension(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return path + QString::fromUtf8(kFileExtension.data(), static_cast<int>(kFileExtension.size()));
}

}  // namespace

DocumentSession::DocumentSession(QWidget& window, ConfigControls& config, EditorUndo& history,
                                 SettingsStore& store, QObject* parent)
    : QObject(parent), m_window(window), m_config(config), m_history(history), m_recent(store) {
    // Edits reach the caption through the undo history, not through signals of the controls.
    connect(&m_history, &EditorUndo::changed, this, &DocumentSession::updateCaption);
}

// The history is asked first, so a clean one spares building a whole document from the controls
// for the comparison.
bool DocumentSession::isModified() const {
    // The mark follows the undo stack's clean state, and clears as well where edits led back to
    // what the file holds.
    return !m_history.isClean() && m_config.document() != m_saved;
}

void DocumentSession::updateCaption() {
    const bool modified = isModified();
    m_window.setWindowTitle(windowCaption(m_path, modified));
    m_window.setWindowModified(modified);
}

QString DocumentSession::choose(Choice choice) {
    // A chooser that has been set replaces the file dialogs. In both cases an empty path means
    // that nothing was chosen.
    if (m_chooser) {
        return m_chooser(choice);
    }
    const QString filter = QLatin1String(kFileFilter);
    if (choice == Choice::Open) {
        return QFileDialog::getOpenFileName(&m_window, QStringLiteral("Open"), QString(), filter);
    }
    return QFileDialog::getSaveFileName(&m_window, QStringLiteral("Save As"), m_path, filter);
}

void DocumentSession::showRefusal(const QString& text, const QString& path,
                                  const std::string& reason) {
    showMessageBox(
        &m_window, text, QMessageBox::Critical,
        QDir::toNativeSeparators(path) + QLatin1String(": ") + QString::fromStdString(reason));
}

// True means that the caller may replace the document: nothing was unsaved, the save succeeded, or
// the changes were discarded. A cancelled prompt or a failed save gives false, so the work stays
// in the window.
bool DocumentSession::maybeSave() {
    if (!isModified()) {
        return true;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ORNAK-01"),
                    QStringLiteral("Save changes?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &m_window);
    box.setObjectName(QStringLiteral("saveChangesBox"));
    box.setInformativeText(
        m_path.isEmpty()
            ? QStringLiteral("The configuration has unsaved changes.")
            : QStringLiteral("%1 has unsaved changes.").arg(QFileInfo(m_path).fileName()));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    keepInformativeLinesWhole(box);
    switch (box.exec()) {
        case QMessageBox::Save:
            // Without a path this leads to Save As, and cancelling there stops the caller's action
            // too.
            return save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

// Expects the controls to hold the new document already. m_saved is read back from them, so
// isModified() later compares two documents built the same way. The caption is updated after the
// path and m_saved are set, since it depends on both.
void DocumentSession::settle(const QString& path) {
    m_history.reset();
    m_saved = m_config.document();
    m_path = path;
    // A new document has no path and so adds nothing to the recent files.
    if (!path.isEmpty()) {
        m_recent.add(QFileInfo(path).absoluteFilePath().toStdString());
    }
    updateCaption();
    emit settled();
}

bool DocumentSession::newDocument() {
    if (!maybeSave()) {
        return false;
    }
    m_config.restore(Document{});
    settle(QString());
    return true;
}

bool DocumentSession::open() {
    if (!maybeSave()) {
        return false;
    }
    const QString path = choose(Choice::Open);
    return !path.isEmpty() && load(path);
}

bool DocumentSession::open(const QString& path) {
    return maybeSave() && load(path);
}

bool DocumentSession::load(const QString& path) {
    // The file is read and parsed in full before the controls change, so a refused file leaves the
    // window as it was.
    const std::optional<Document> document = readFile(path);
    if (!document) {
        return false;
    }
    m_config.restore(*document);
    settle(path);
    return true;
}

std::optional<Document> DocumentSession::readFile(const QString& path) {
    LoadedConfigFile loaded = loadConfigFile(path);
    if (!loaded.ok()) {
        showRefusal(loaded.failure == LoadedConfigFile::Failure::CannotRead
                        ? QStringLiteral("The file cannot be opened.")
                        : QStringLiteral("The file is not a configuration this editor can open."),
                    path, loaded.reason);
        return std::nullopt;
    }
    return std::move(loaded.document);
}

bool DocumentSession::save() {
    if (m_path.isEmpty()) {
        return saveAs();
    }
    return saveAs(m_path);
}

bool DocumentSession::saveAs() {
    // withExtension() returns an empty path unchanged, so a cancelled dialog is still seen as
    // empty below instead of as a bare extension. A name without a suffix gets kFileExtension; one
    // such as "site.txt" is kept.
    const QString path = withExtension(choose(Choice::Save));
    if (path.isEmpty()) {
        return false;
    }
    return saveAs(path);
}

bool DocumentSession::saveAs(const QString& path) {
    // The document is taken once, and the same object is written and then kept as m_saved, so the
    // two cannot differ.
    const Document document = m_config.document();
    const FileSave saved = saveFileSafely(path, writeConfigFile(document));
    if (!saved.ok) {
        showRefusal(QStringLiteral("The configuration cannot be saved."), path, saved.reason);
        return false;
    }
    m_saved = document;
    // Marks the present point as clean, where settle() resets the history.
    m_history.setClean();
    m_path = path;
    m_recent.add(QFileInfo(path).absoluteFilePath().toStdString());
    updateCaption();
    emit settled();
    return true;
}

void DocumentSession::showUnsaved(const Document& document) {
    // m_saved, m_path and the clean point are left alone here, so the recovered work is not
    // recorded as saved.
    m_config.restore(document, "Recovered Work");
    updateCaption();
}

}  // namespace ornak
