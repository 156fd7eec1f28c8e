#pragma once
// The differences window (frmDifferences): the settings in which the window's configuration and
// another one (a file's, the panel's) differ, one row each, with both fingerprints, and the
// buttons "Take These Values" and "Close".

#include <QDialog>
#include <QString>
#include <vector>

#include "document/differences.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ornak {

class DifferencesWindow : public QDialog {
    Q_OBJECT

public:
    // otherName heads the other configuration's column and names its fingerprint ("File",
    // "Panel"); a fingerprint is its four hex digits or "none: <reason>". The window is not
    // modal and deletes itself when closed.
    DifferencesWindow(const std::vector<Difference>& differences, const QString& otherName,
                      const QString& windowFingerprint, const QString& otherFingerprint,
                      QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QPushButton* takeButton() const { return m_take; }

signals:
    // "Take These Values" was pressed; the window closes after its receivers ran.
    void takeValues();

private:
    QTableWidget* m_table = nullptr;
    QLabel* m_none = nullptr;
    QPushButton* m_take = nullptr;
};

// "1A2B", or "none: <reason>" for a configuration that has no fingerprint.
QString fingerprintText(const std::string& text, const std::string& reason);

}  // namespace ornak
