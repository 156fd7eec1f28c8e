// The closer's poll: the modal box on top is recorded the first time it is seen and closed with
// its OK button when the policy says so.

#include "message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <algorithm>

namespace ornak::testing {

namespace {
constexpr int kPollMs = 10;
}

MessageBoxCloser::MessageBoxCloser(ClosePolicy policy) : m_policy(std::move(policy)) {
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxCloser::poll);
    m_timer.start(kPollMs);
}

void MessageBoxCloser::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        return;
    }
    const SeenBox seen{box->text(), box->informativeText(), box->windowTitle(), box->icon()};
    const bool known = std::find(m_known.begin(), m_known.end(), box) != m_known.end();
    if (!known) {
        m_known.emplace_back(box);
        m_seen.push_back(seen);
        if (m_onShown) {
            m_onShown(seen);
        }
    }
    if (!m_policy || m_policy(seen)) {
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ++m_closed;
            ok->click();
        }
    }
}

}  // namespace ornak::testing
