#pragma once
// Answers the modal message boxes the window opens, from a timer that polls for the box on top:
// each box is recorded (text, informative text, title) and answered with the next button of a
// script, by its caption ("Save", "Discard", "Cancel", "Restore", "OK").

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <vector>

namespace ornak::testing {

struct AnsweredBox {
    QString text;
    QString informative;
    QString title;
};

class BoxAnswers : public QObject {
public:
    // Boxes beyond the script are closed with their escape button.
    explicit BoxAnswers(std::deque<QString> answers = {}) : m_answers(std::move(answers)) {
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswers::poll);
        m_timer.start(5);
    }
    const std::vector<AnsweredBox>& seen() const { return m_seen; }

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == m_last) {
            return;
        }
        m_last = box;
        m_seen.push_back({box->text(), box->informativeText(), box->windowTitle()});
        const QString answer = m_answers.empty() ? QString() : m_answers.front();
        if (!m_answers.empty()) {
            m_answers.pop_front();
        }
        for (QAbstractButton* button : box->buttons()) {
            if (!answer.isEmpty() && button->text().remove(QLatin1Char('&')) == answer) {
                button->click();
                return;
            }
        }
        if (QAbstractButton* escape = box->escapeButton()) {
            escape->click();
        } else {
            box->close();
        }
    }

    std::deque<QString> m_answers;
    std::vector<AnsweredBox> m_seen;
    QPointer<QMessageBox> m_last;
    QTimer m_timer;
};

}  // namespace ornak::testing
