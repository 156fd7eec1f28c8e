#pragma once
// An option button of one of an input row's pairs. The arrow keys move to the other option of
// the pair and select it, as in Qt's exclusive option groups, by the pair's order rather than by
// the two captions' widths: Up and Left lead to the upper option, Down and Right to the lower.

#include <QKeyEvent>
#include <QRadioButton>

namespace ornak {

class PairOptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

    // The pair this button is one of, upper option first.
    void setPair(QAbstractButton* upper, QAbstractButton* lower) {
        m_upper = upper;
        m_lower = lower;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        QAbstractButton* target = nullptr;
        switch (event->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
                target = m_upper;
                break;
            case Qt::Key_Down:
            case Qt::Key_Right:
                target = m_lower;
                break;
            default:
                QRadioButton::keyPressEvent(event);
                return;
        }
        if (!target || target == this || !target->isEnabled()) {
            // Nothing to move to: the key goes on to the container, as in Qt's groups.
            event->ignore();
            return;
        }
        // As Qt's groups do: the other option is clicked when the focused one was selected,
        // then takes the focus.
        if (isChecked()) {
            target->click();
        }
        target->setFocus(target == m_upper ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    }

private:
    QAbstractButton* m_upper = nullptr;
    QAbstractButton* m_lower = nullptr;
};

}  // namespace ornak
