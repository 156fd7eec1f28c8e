#pragma once
// A drop-down list whose text field also accepts typing, as every list of the main window is.
// The editor uses only the index of the selected entry (-1 when none is selected). Text typed
// into the field selects no entry and stays visible, even when it reads like an entry; only
// choosing from the list, the arrow keys or code select one.

#include <QComboBox>

namespace ornak {

class DropDownList : public QComboBox {
    Q_OBJECT

public:
    explicit DropDownList(QWidget* parent = nullptr);

private:
    void onTextEdited(const QString& text);
};

}  // namespace ornak
