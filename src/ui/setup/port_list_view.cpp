// The list of serial ports in the Setup dialog, refreshed in place.

#include "ui/setup/port_list_view.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QStringList>

namespace ornak {

namespace {

// Fills a tree widget with one row for each detected serial port and keeps the user's choice
// across refreshes. setPorts compares the new ports and their numbers with what is shown and calls
// rebuild only on a difference. Rows carry an index into m_ports, which chosen resolves back to a
// port. Two keys separate intent from state: m_wantedKey changes only when the selection changes
// outside a rebuild, while m_chosenKey follows what is selected now and decides when choiceChanged
// is emitted.
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 130;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Joins the numbers in the order given: {3, 7} becomes "Com3, Com7", and a port that no number
// names gets an empty cell.
QString numbersText(const std::vector<std::int16_t>& numbers) {
    QStringList names;
    for (std::int16_t n : numbers) {
        names << QStringLiteral("Com%1").arg(n);
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace

PortListView::PortListView(PortNaming naming, QWidget* parent)
    : QTreeWidget(parent), m_naming(naming) {
    setObjectName(QStringLiteral("lstPorts"));
    setAccessibleName(QStringLiteral("Serial ports on this computer"));
    setColumnCount(ColumnCount);
    setHeaderLabels({QStringLiteral("Port"), QStringLiteral("Device"),
                     QStringLiteral("Description"), QStringLiteral("Manufacturer"),
                     QStringLiteral("Serial number"), QStringLiteral("USB ID")});
    setRootIsDecorated(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &PortListView::onSelectionChanged);
}

std::string PortListView::keyOf(const ListedPort& port) const {
    // A replugged adapter comes back under its by-id name with another ttyUSB number.
    return port.stablePath.empty() ? port.info.device : port.stablePath;
}

void PortListView::setPorts(const std::vector<ListedPort>& ports, const SettingsStore& store,
                            std::int16_t highest) {
    std::vector<std::vector<std::int16_t>> numbers;
    numbers.reserve(ports.size());
    for (const ListedPort& port : ports) {
        numbers.push_back(numbersNaming(port, store, m_naming, highest));
    }
    // The numbers are compared too, because the store may map a number to another device while the
    // ports themselves stay the same. Returning early leaves rows, selection and scroll position
    // untouched.
    if (ports == m_ports && numbers == m_numbers) {
        return;
    }
    m_ports = ports;
    rebuild(numbers);
}

void PortListView::rebuild(const std::vector<std::vector<std::int16_t>>& numbers) {
    m_numbers = numbers;
    // Clearing and reselecting below fire itemSelectionChanged. The flag keeps onSelectionChanged
    // from taking these for the user's choice, which would erase m_wantedKey before the matching
    // row is found.
    m_rebuilding = true;
    clear();
    QTreeWidgetItem* toChoose = nullptr;
    for (std::size_t i = 0; i < m_ports.size(); ++i) {
        const ListedPort& port = m_ports[i];
        const PortInfo& info = port.info;
        auto* item = new QTreeWidgetItem(this);
        item->setText(PortColumn, numbersText(m_numbers[i]));
        item->setText(DeviceColumn,
                      q(m_naming == PortNaming::Windows ? info.portName : info.device));
        item->setText(DescriptionColumn,
                      port.systemListed ? q(info.description)
                                        : QStringLiteral("(mapped; not a port the system lists)"));
        item->setText(ManufacturerColumn, q(info.manufacturer));
        item->setText(SerialColumn, q(info.serialNumber));
        item->setText(UsbIdColumn, q(usbId(info)));
        const QString tip = port.stablePath != info.device && m_naming == PortNaming::Posix
                                ? q(describeListedPort(port)) + QStringLiteral("\nStable name: ") +
                                      q(port.stablePath)
                                : q(describeListedPort(port));
        for (int column = 0; column < ColumnCount; ++column) {
            item->setToolTip(column, tip);
        }
        // The row's index in m_ports, read back by chosen; it holds only while rows and m_ports
        // are replaced together.
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        if (m_wantedKey && keyOf(port) == *m_wantedKey) {
            toChoose = item;
        }
    }
    // The last column is left out because the header stretches it over the remaining width.
    for (int column = 0; column + 1 < ColumnCount; ++column) {
        resizeColumnToContents(column);
    }
    if (toChoose) {
        toChoose->setSelected(true);
        // NoUpdate moves the keyboard position to the row without touching the selection just
        // made.
        setCurrentItem(toChoose, 0, QItemSelectionModel::NoUpdate);
    }
    m_rebuilding = false;
    // Called once after the rows are complete, so listeners that ask chosen get the new list. A
    // chosen port that vanished is reported here as no choice.
    noteChoice();
}

std::optional<ListedPort> PortListView::chosen() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    if (items.isEmpty()) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(items.front()->data(0, Qt::UserRole).toULongLong());
    if (index >= m_ports.size()) {
        return std::nullopt;
    }
    return m_ports[index];
}

void PortListView::onSelectionChanged() {
    if (m_rebuilding) {
        return;
    }
    // The user's own choice: it is kept while the port is pulled and chosen again when the
    // port comes back.
    m_wantedKey = chosenKey();
    noteChoice();
}

std::optional<std::string> PortListView::chosenKey() const {
    const std::optional<ListedPort> port = chosen();
    return port ? std::optional<std::string>(keyOf(*port)) : std::nullopt;
}

void PortListView::noteChoice() {
    const std::optional<std::string> key = chosenKey();
    // A refresh that keeps the same key stays silent. Otherwise the dialog would write the port's
    // number text into its field again and could overwrite what the user typed meanwhile.
    if (key == m_chosenKey) {
        return;
    }
    m_chosenKey = key;
    emit choiceChanged();
}

}  // namespace ornak
