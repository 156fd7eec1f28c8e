// Undo and redo over whole window states: a step is recorded at the end of the event-loop pass
// in which the controls changed, so one user action is one step whatever it touched.

#include "ui/undo_history.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/config_controls.h"
#include "ui/drop_down_list.h"
#include "ui/input_properties.h"
#include "ui/main_window_layout.h"

namespace ornak {

// Keeps undo and redo stacks of whole documents around m_current, the last recorded state. Signals
// and enabled changes from the watched controls start a zero-interval timer, and when it fires
// checkpoint compares the window with m_current and pushes a step if they differ. Typing suspends
// this until the field reports that editing finished, so a typed entry becomes one step. Undo and
// redo first flush unrecorded changes, then move documents between the stacks and let show put one
// back into the controls.
UndoHistory::UndoHistory(ConfigControls& config, const MainWindowControls& controls,
                         QObject* parent)
    : QObject(parent), m_config(config), m_current(config.document()) {
    m_pending.setSingleShot(true);
    m_pending.setInterval(0);
    connect(&m_pending, &QTimer::timeout, this, [this] {
        if (!m_typing) {
            checkpoint();
        }
    });
    watch(controls);
}

void UndoHistory::watch(const MainWindowControls& c) {
    const auto schedule = [this] { scheduleCheckpoint(); };
    // An enabled state changes alone where a setter enables a row's sounder pair, say.
    const auto watchEnabled = [this](QWidget* widget) { widget->installEventFilter(this); };
    for (InputProperties* row : c.rows) {
        for (RowControl which : kRowControls) {
            QAbstractButton* button = row->control(which);
            connect(button, &QAbstractButton::toggled, this, schedule);
            watchEnabled(button);
        }
    }
    const auto watchField = [this, schedule](QLineEdit* field) {
        connect(field, &QLineEdit::textChanged, this, schedule);
        connect(field, &QLineEdit::textEdited, this, &UndoHistory::startTyping);
        connect(field, &QLineEdit::editingFinished, this, &UndoHistory::finishTyping);
    };
    // The list must be editable, since its line edit is watched as a text field as well.
    const auto watchList = [&](QComboBox* list) {
        connect(list, &QComboBox::currentIndexChanged, this, schedule);
        watchField(list->lineEdit());
        watchEnabled(list);
    };
    for (DropDownList* list : c.delays) {
        watchList(list);
    }
    for (DropDownList* list : {c.autoAckTime, c.ringbackTime, c.commonDelay}) {
        watchList(list);
    }
    watchField(c.addressNow);
    watchField(c.addressNew);
    for (QAbstractButton* box :
         {static_cast<QAbstractButton*>(c.autoAck), static_cast<QAbstractButton*>(c.ringback)}) {
        connect(box, &QAbstractButton::toggled, this, schedule);
    }
    for (QRadioButton* option : c.pointCount) {
        connect(option, &QAbstractButton::toggled, this, schedule);
    }
    for (QRadioButton* option : c.flashingRate) {
        connect(option, &QAbstractButton::toggled, this, schedule);
    }
    watchEnabled(c.autoAckUnit);
    watchEnabled(c.ringbackUnit);
}

bool UndoHistory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        scheduleCheckpoint();
    }
    // The event is only observed: the base class returns false, so the widget still handles it.
    return QObject::eventFilter(watched, event);
}

void UndoHistory::scheduleCheckpoint() {
    // Further changes join the checkpoint already waiting.
    if (!m_pending.isActive()) {
        m_pending.start();
    }
}

// Connected to textEdited, which Qt emits for user edits but not for setText, so text set by code
// never starts a typing run.
void UndoHistory::startTyping() {
    if (!m_typing) {
        m_typing = true;
        emit changed();  // undo becomes available
    }
}

void UndoHistory::finishTyping() {
    if (m_typing) {
        m_typing = false;
        checkpoint();
    }
}

void UndoHistory::checkpoint() {
    m_pending.stop();
    Document now = m_config.document();
    // Changes that cancel out, such as a box toggled twice before the timer fires, leave no step
    // and keep the redo stack.
    if (now == m_current) {
        return;
    }
    m_undo.push_back(std::move(m_current));
    m_current = std::move(now);
    // A new change starts from the present state, so the steps undone earlier no longer follow
    // from it.
    m_redo.clear();
    emit changed();
}

void UndoHistory::flush() {
    m_typing = false;
    checkpoint();
}

void UndoHistory::reset() {
    m_pending.stop();
    m_typing = false;
    m_undo.clear();
    m_redo.clear();
    // The present window state becomes the baseline, and nothing before it can be undone.
    m_current = m_config.document();
    emit changed();
}

void UndoHistory::show(const Document& document) {
    m_config.restore(document);
    // The changes the restore made are the step itself, not a new one.
    m_pending.stop();
    // Read back from the controls rather than copied from the argument, so the next checkpoint
    // compares with what the window really holds.
    m_current = m_config.document();
    emit changed();
}

void UndoHistory::undo() {
    // An unrecorded edit becomes a step of its own first, and that is the step undone. With A
    // recorded and B just typed, flush stores A and makes B current; undo then moves B to the redo
    // stack and shows A.
    flush();
    if (m_undo.empty()) {
        return;
    }
    m_redo.push_back(std::move(m_current));
    Document before = std::move(m_undo.back());
    m_undo.pop_back();
    show(before);
}

void UndoHistory::redo() {
    // If flush records a change, it also empties the redo stack, and redo ends at the check below.
    flush();
    if (m_redo.empty()) {
        return;
    }
    // m_current is moved from here and is valid again only once show assigns it.
    m_undo.push_back(std::move(m_current));
    Document after = std::move(m_redo.back());
    m_redo.pop_back();
    show(after);
}

}  // namespace ornak
