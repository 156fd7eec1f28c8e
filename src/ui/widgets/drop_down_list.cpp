#include "ui/widgets/drop_down_list.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include "ui/widgets/accessible_controls.h"

namespace ornak {

namespace {

// The placeholder that keeps QComboBox from building a default completer: one for every list.
// Owned by the application, never by a field, so no field deletes it when its completer is
// cleared; should a Qt version delete it all the same, the next list makes a new one.
QCompleter* sharedPlaceholder() {
    static QPointer<QCompleter> placeholder;
    if (!placeholder) {
        placeholder = new QCompleter(QCoreApplication::instance());
    }
    return placeholder;
}

}  // namespace

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
    installAccessibleControls();
    // Editable through a field of our own: given a field without a completer, QComboBox builds
    // a default one over the list's model, which costs more than the rest of the list and would
    // be dropped at once. A completer of any kind keeps it from doing so, and building even a
    // bare one costs a proxy model and its connections; the window has 67 lists.
    auto* field = new QLineEdit(this);
    field->setCompleter(sharedPlaceholder());
    setLineEdit(field);
    setCompleter(nullptr);  // the field lets go of the placeholder
    setInsertPolicy(QComboBox::NoInsert);
    // QComboBox selects the entry that matches the typed text when the user presses Return or
    // leaves the field; typed text must select nothing, so those reactions are cut off.
    disconnect(field, &QLineEdit::returnPressed, this, nullptr);
    disconnect(field, &QLineEdit::editingFinished, this, nullptr);
    connect(field, &QLineEdit::textEdited, this, &DropDownList::onTextEdited);
}

void DropDownList::onTextEdited(const QString& text) {
    if (currentIndex() == -1) {
        return;
    }
    // Qt keeps the old entry selected while the field is edited. Deselecting empties the
    // field, so the typed text and the cursor are put back.
    const int cursor = lineEdit()->cursorPosition();
    setCurrentIndex(-1);
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
}

}  // namespace ornak
