#pragma once
// The editor's modal message boxes: an OK button, the title "ORNAK-01", the icon asked for, and
// an informative text that reads on one line where the screen allows (a device path and the
// operating system's reason together), instead of a column a few words wide.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace ornak {

// Widens box so that each line of its informative text reads whole where the screen allows;
// for boxes with buttons of their own, before they are shown.
void keepInformativeLinesWhole(QMessageBox& box);

// Shows the box over parent and returns when the user closed it.
void showMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                    const QString& informative);

}  // namespace ornak
