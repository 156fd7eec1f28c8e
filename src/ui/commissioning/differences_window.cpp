// The differences window: a table of the differing settings, or "No differences", the two
// fingerprints, and the buttons that take the other values or close the window.

#include "ui/commissioning/differences_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "document/fingerprint.h"

namespace ornak {

namespace {

// Lays out the whole dialog in the constructor from the differences and texts it is given, and
// does not refresh them afterwards: a new comparison needs a new window. The rows hold copies of
// the texts, so the caller's list may go once the constructor returns. Applying the other values
// is left to whoever is connected to takeValues, as the window itself knows no configuration.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Setting the flags afresh leaves out Qt::ItemIsEditable, which a new item has by default,
    // while the row can still be selected.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

QString fingerprintText(const std::string& text, const std::string& reason) {
    return QString::fromStdString(shownFingerprint({text, reason}));
}

DifferencesWindow::DifferencesWindow(const std::vector<Difference>& differences,
                                     const QString& otherName, const QString& windowFingerprint,
                                     const QString& otherFingerprint, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmDifferences");
    setWindowTitle(QStringLiteral("Differences: Window and %1").arg(otherName));
    // The window must therefore be created with new, and a pointer kept elsewhere has to cope with
    // its deletion, as a QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    // All three texts go into one arg call, which fills the places in a single pass: a "%1" inside
    // a reason would be shown as it is, not replaced.
    auto* fingerprints = new QLabel(QStringLiteral("Window fingerprint: %1\n%2 fingerprint: %3")
                                        .arg(windowFingerprint, otherName, otherFingerprint),
                                    this);
    fingerprints->setObjectName("lblFingerprints");
    // Keeps a reason containing "<" or "&" from being read as rich text.
    fingerprints->setTextFormat(Qt::PlainText);
    fingerprints->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(fingerprints);

    m_none = new QLabel(QStringLiteral("No differences"), this);
    m_none->setObjectName("lblNoDifferences");
    // Either this label or the table is visible, both deciding by the same empty list.
    m_none->setVisible(differences.empty());
    layout->addWidget(m_none);

    // The row count is fixed here because setItem does not add rows. The table takes ownership of
    // the items set into it.
    m_table = new QTableWidget(static_cast<int>(differences.size()), 4, this);
    m_table->setObjectName("tblDifferences");
    m_table->setAccessibleName(QStringLiteral("Differences"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Input"), QStringLiteral("Setting"), QStringLiteral("Window"), otherName});
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < static_cast<int>(differences.size()); ++r) {
        const Difference& d = differences[static_cast<std::size_t>(r)];
        // A panel-wide setting belongs to no input.
        m_table->setItem(r, 0, cell(d.input > 0 ? QString::number(d.input) : QString()));
        // The name is passed with its size, so the conversion does not depend on a terminating
        // zero.
        m_table->setItem(r, 1,
                         cell(QString::fromUtf8(settingName(d.setting).data(),
                                                static_cast<int>(settingName(d.setting).size()))));
        m_table->setItem(r, 2, cell(QString::fromStdString(d.first)));
        m_table->setItem(r, 3, cell(QString::fromStdString(d.second)));
    }
    // Needs the filled rows, since the widths come from their texts. The last column then takes
    // the remaining width.
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setVisible(!differences.empty());
    layout->addWidget(m_table, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_take = buttons->addButton(QStringLiteral("Take These Values"), QDialogButtonBox::AcceptRole);
    m_take->setObjectName("cmdTakeValues");
    QPushButton* closeButton =
        buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    closeButton->setObjectName("cmdClose");
    // Enter closes the window rather than taking the values, unless the focus is on the other
    // button.
    closeButton->setDefault(true);
    layout->addWidget(buttons);
    connect(m_take, &QPushButton::clicked, this, [this] {
        // Directly connected receivers run inside the emit, so the values are applied while the
        // window still exists. Closing comes second because it sets off the deletion.
        emit takeValues();
        close();
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    resize(560, differences.empty() ? 180 : 420);
}

}  // namespace ornak
