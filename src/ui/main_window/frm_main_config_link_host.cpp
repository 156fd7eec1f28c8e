// The main window as the link's host: outcomes shown as the link's boxes (a comparison's reply
// to the commissioning commands, a verified write to its record), the pauses, Timer1, the clock
// and the stored port.

#include <QTimer>

#include "settings/port_setting.h"
#include "ui/commissioning/commissioning_commands.h"
#include "ui/main_window/frm_main_config.h"
#include "ui/main_window/link_pauses.h"
#include "ui/main_window/message_box.h"

namespace ornak {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void frmMainConfig::setCurrentAddressText(const std::string& text) {
    m_model.changeCurrentAddress(text);
}

void frmMainConfig::report(const LinkOutcome& outcome) {
    if (outcome.command == LinkCommand::Compare && outcome.reply) {
        m_commissioning->panelRead(outcome.reply->replyAddress, outcome.reply->data);
    }
    m_commissioning->verifyRecord().record(outcome);
    LinkHost::report(outcome);
}

void frmMainConfig::showMessage(const std::string& text, MessageIcon icon,
                                const std::string& informative) {
    showMessageBox(this, QString::fromStdString(text), boxIcon(icon),
                   QString::fromStdString(informative));
}

void frmMainConfig::openSetupDialog() {
    showSetupDialog();
}

void frmMainConfig::pause(int milliseconds) {
    m_pauses->pause(milliseconds);
}

void frmMainConfig::startTimer() {
    // A running timer keeps its period.
    if (!m_timer->isActive()) {
        m_timer->start();
    }
}

void frmMainConfig::stopTimer() {
    m_timer->stop();
}

std::string frmMainConfig::storedPortText() const {
    return storedCommPort(m_store);
}

std::int64_t frmMainConfig::nowMs() const {
    return m_clock.elapsed();
}

}  // namespace ornak
