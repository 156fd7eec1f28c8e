#pragma once
// How the window's file commands ask for a file: the standard file dialogs, or a function a
// test puts in their place. An empty path means the user cancelled.

#include <QString>
#include <functional>

class QWidget;

namespace ornak {

enum class FileUse { Open, Save };

using FileChooser = std::function<QString(QWidget* parent, FileUse use, const QString& caption,
                                          const QString& filter)>;

// QFileDialog::getOpenFileName or getSaveFileName; the save dialog asks before replacing.
QString chooseFileInDialog(QWidget* parent, FileUse use, const QString& caption,
                           const QString& filter);

}  // namespace ornak
