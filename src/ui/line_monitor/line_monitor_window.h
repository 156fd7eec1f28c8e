#pragma once
// frmLineMonitor, the "Line Monitor" window: every frame the link sent and every run it took,
// one row each with the time since start, the clock, the direction, the length, the meaning and
// the bytes in hex, and the link's transfers as rows of their own. Pause holds the rows still
// while the lines keep being kept; Clear forgets them; Copy takes the selected rows (or all shown)
// to the clipboard as text; the two saves write every line kept, as text or as CSV.
//
// A window of its own beside the main window, never modal. Its rows follow the traffic only
// while it is shown.

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace ornak {

class LineMonitorModel;

class LineMonitorWindow : public QWidget {
    Q_OBJECT

public:
    // The model must outlive the window.
    explicit LineMonitorWindow(LineMonitorModel& model, QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }

    // The selected rows, or every row shown when none is selected, to the clipboard as text.
    void copyLines();
    // Every line kept, as text or CSV. Empty on success, else the reason.
    QString saveText(const QString& path) const;
    QString saveCsv(const QString& path) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Format { Text, Csv };

    void buildLayout();
    void connectControls();
    void updateStatus();
    // Asks for a file name and saves there; a failure is shown in a box.
    void askAndSave(Format format);

    LineMonitorModel& m_model;
    QTableView* m_table = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_saveText = nullptr;
    QPushButton* m_saveCsv = nullptr;
    QLabel* m_status = nullptr;
    bool m_follow = true;  // the view was at its last row when new rows came
};

}  // namespace ornak
