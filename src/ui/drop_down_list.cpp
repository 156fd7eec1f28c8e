#include "ui/drop_down_list.h"

#include <QCompleter>
#include <QLineEdit>
#include <QPointer>

namespace ornak {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
    // Editable through a field of our own: given a field without a completer, QComboBox builds
    // a default one over the list's model, which costs more than the rest of the list and would
    // be dropped at once. A bare placeholder keeps it from doing so; the window has 67 lists.
    auto* field = new QLineEdit(this);
    const QPointer<QCompleter> placeholder = new QCompleter(field);
    field->setCompleter(placeholder);
    setLineEdit(field);
    setCompleter(nullptr);  // Qt 6.4 deletes the field's completer here; others may keep it
    delete placeholder.data();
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
