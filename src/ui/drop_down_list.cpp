#include "ui/drop_down_list.h"

#include <QLineEdit>

namespace ornak {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    QLineEdit* field = lineEdit();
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
