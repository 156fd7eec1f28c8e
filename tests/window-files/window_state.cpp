// The main window's controls as lines of text, for comparing two windows control by control.

#include "window_state.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>

namespace ornak::testing {

// An empty file gives an empty string, which keeps it distinct from one that cannot be opened.
std::string contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<none>");
}

namespace {

// The control's object name below its nearest named ancestors ("InputP7/OptNc").
QString pathOf(const QWidget* widget, const QWidget& window) {
    QString path = widget->objectName();
    // Only an ancestor whose name starts with "InputP" goes into the path; other ancestors are
    // passed over. This keeps controls of the same name apart when they sit under different InputP
    // widgets. A control with no such ancestor keeps its bare name.
    for (const QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget()) {
        if (up->objectName().startsWith(QLatin1String("InputP"))) {
            return up->objectName() + QLatin1Char('/') + path;
        }
    }
    return path;
}

// The state part of a line: the first class that matches decides what is shown. An empty result
// marks a kind of widget that is not compared.
QString describe(const QWidget* widget) {
    const QString enabled = widget->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return QStringLiteral("%1 checked=%2 face=%3")
            .arg(enabled)
            .arg(button->isChecked())
            .arg(button->palette().color(QPalette::Window).name());
    }
    if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        // The list's text goes in last, because a later arg() call would replace a "%1" inside it.
        return QStringLiteral("%1 index=%2 text='%3'")
            .arg(enabled)
            .arg(list->currentIndex())
            .arg(list->currentText());
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        return QStringLiteral("%1 text='%2'").arg(enabled, field->text());
    }
    if (const auto* bar = qobject_cast<const QScrollBar*>(widget)) {
        return QStringLiteral("%1 value=%2").arg(enabled).arg(bar->value());
    }
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
        QString text =
            QStringLiteral("%1 current=%2 available=").arg(enabled).arg(tabs->currentIndex());
        // One digit a page, in tab order: three pages with the second disabled read "101".
        for (int k = 0; k < tabs->count(); ++k) {
            text += tabs->isTabEnabled(k) ? QLatin1Char('1') : QLatin1Char('0');
        }
        return text;
    }
    if (qobject_cast<const QGroupBox*>(widget)) {
        return QStringLiteral("%1 top=%2").arg(enabled).arg(widget->y());
    }
    if (qobject_cast<const QLabel*>(widget)) {
        return enabled;
    }
    return {};
}

}  // namespace

std::vector<std::string> describeWindow(const QWidget& window) {
    std::vector<std::string> lines;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // A control without a name has no key to be matched by. Names starting with "qt_" are
        // those Qt gives to inner parts of its own widgets.
        if (widget->objectName().isEmpty() ||
            widget->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        const QString state = describe(widget);
        QString line = pathOf(widget, window) + QLatin1String(": ") + state;
        // For an InputP widget only the vertical position counts: this line replaces the one built
        // from describe() and is kept even when that state is empty.
        if (widget->objectName().startsWith(QLatin1String("InputP"))) {
            line = widget->objectName() + QStringLiteral(": top=%1").arg(widget->y());
        } else if (state.isEmpty()) {
            continue;
        }
        lines.push_back(line.toStdString());
    }
    // A tab control reorders its pages' children as it shows them: sorted by path instead.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Lines are paired by their place in the sorted lists, so the counts must match before an index is
// used. On a mismatch ASSERT_EQ leaves only this function, and the calling test goes on.
void expectSameControls(const QWidget& actual, const QWidget& expected) {
    const std::vector<std::string> a = describeWindow(actual);
    const std::vector<std::string> e = describeWindow(expected);
    ASSERT_EQ(a.size(), e.size());
    int differences = 0;
    for (std::size_t i = 0; i < a.size() && differences < 10; ++i) {
        if (a[i] != e[i]) {
            ADD_FAILURE() << "control differs: " << a[i] << "  expected: " << e[i];
            ++differences;
        }
    }
}

}  // namespace ornak::testing
