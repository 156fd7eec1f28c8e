// The standard file dialogs as the file commands' chooser.

#include "ui/files/file_chooser.h"

#include <QFileDialog>

namespace ornak {

QString chooseFileInDialog(QWidget* parent, FileUse use, const QString& caption,
                           const QString& filter) {
    return use == FileUse::Open ? QFileDialog::getOpenFileName(parent, caption, QString(), filter)
                                : QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

}  // namespace ornak
