// The main window's caption.

#include "ui/main_window/window_caption.h"

#include <QFileInfo>

namespace ornak {

QString windowCaption(const QString& filePath, bool modified) {
    QString caption = QLatin1String(kWindowCaption);
    if (!filePath.isEmpty()) {
        caption += QLatin1String(" - ") + QFileInfo(filePath).fileName();
    }
    // Without a file and without changes the caption is the program's name alone.
    if (!filePath.isEmpty() || modified) {
        caption += QLatin1String("[*]");
    }
    return caption;
}

}  // namespace ornak
