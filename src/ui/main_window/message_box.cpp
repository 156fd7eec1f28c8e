// Message boxes whose informative text keeps each of its lines whole where the screen allows.

#include "ui/main_window/message_box.h"

#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <algorithm>

namespace ornak {

namespace {

constexpr const char* kMessageTitle = "ORNAK-01";
// Screens up to this wide let a message box take their whole width.
constexpr int kSmallScreenWidth = 1024;
// On wider screens a message box keeps this much of the screen free and stays within the
// widest box; past that Qt breaks words anywhere.
constexpr int kScreenKeptFree = 480;
constexpr int kWidestBox = 1000;

}  // namespace

// QMessageBox wraps its informative text as narrow as its main text is wide. The text's label
// is given the width of its longest line as its least width, within the widest box Qt makes
// on this screen less the room beside the label (margins, icon, indent).
void keepInformativeLinesWhole(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    const QScreen* screen = box.screen();
    if (!label || label->text().isEmpty() || !screen || !box.layout()) {
        return;
    }
    const int screenWidth = screen->availableGeometry().width();
    const int widestBox = screenWidth <= kSmallScreenWidth
                              ? screenWidth
                              : std::min(screenWidth - kScreenKeptFree, kWidestBox);
    box.layout()->activate();
    const int besideLabel = label->x() + box.layout()->contentsMargins().right();
    label->setWordWrap(false);
    const int oneLine = label->sizeHint().width();
    label->setWordWrap(true);
    label->setMinimumWidth(std::max(0, std::min(oneLine, widestBox - besideLabel)));
}

void showMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                    const QString& informative) {
    QMessageBox box(parent);
    box.setWindowTitle(QString::fromLatin1(kMessageTitle));
    box.setText(text);
    box.setInformativeText(informative);
    box.setIcon(icon);
    box.setStandardButtons(QMessageBox::Ok);
    keepInformativeLinesWhole(box);
    box.exec();
}

}  // namespace ornak
