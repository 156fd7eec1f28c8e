#pragma once
// Closes the message boxes that the window opens, from a timer that polls for the modal box on
// top, and records each box once: text, informative text, icon and title. By default every box
// is closed as soon as it is seen; a test can hold a box open to see what happens meanwhile.

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

#include "wait_until.h"  // the tests that close boxes wait for them

namespace ornak::testing {

struct SeenBox {
    QString text;
    QString informative;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class MessageBoxCloser : public QObject {
public:
    // Asked at every poll for the box on top: close it now?
    using ClosePolicy = std::function<bool(const SeenBox&)>;

    explicit MessageBoxCloser(ClosePolicy policy = {});

    const std::vector<SeenBox>& seen() const { return m_seen; }
    std::size_t closed() const { return m_closed; }
    // Runs once for each box, when it is first seen.
    void setOnShown(std::function<void(const SeenBox&)> onShown) { m_onShown = std::move(onShown); }

private:
    void poll();

    ClosePolicy m_policy;
    std::function<void(const SeenBox&)> m_onShown;
    QTimer m_timer;
    std::vector<SeenBox> m_seen;
    std::vector<QPointer<QMessageBox>> m_known;
    std::size_t m_closed = 0;
};

}  // namespace ornak::testing
