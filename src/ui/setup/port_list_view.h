#pragma once
// The Setup dialog's list of the serial ports this computer has: one row per port with the port
// numbers that name it, its device, description, maker, serial number and USB id. The row a
// user chose stays chosen while the list is refreshed, found again by the port's stable name,
// and is chosen again when a pulled adapter comes back.

#include <QTreeWidget>
#include <optional>
#include <string>
#include <vector>

#include "settings/port_list.h"
#include "settings/port_setting.h"
#include "settings/settings_store.h"

namespace ornak {

class PortListView : public QTreeWidget {
    Q_OBJECT

public:
    enum Column {
        PortColumn,
        DeviceColumn,
        DescriptionColumn,
        ManufacturerColumn,
        SerialColumn,
        UsbIdColumn,
        ColumnCount
    };

    PortListView(PortNaming naming, QWidget* parent = nullptr);

    // Shows these ports, with the numbers from 1 to `highest` that name each in `store`. Rows
    // are rebuilt only when something shown changed; the chosen port stays chosen while it is
    // listed.
    void setPorts(const std::vector<ListedPort>& ports, const SettingsStore& store,
                  std::int16_t highest);
    const std::vector<ListedPort>& ports() const { return m_ports; }
    // The port chosen in the list, if any.
    std::optional<ListedPort> chosen() const;

signals:
    // Another port is chosen now, or none.
    void choiceChanged();

private:
    void rebuild(const std::vector<std::vector<std::int16_t>>& numbers);
    void onSelectionChanged();
    void noteChoice();
    std::string keyOf(const ListedPort& port) const;
    std::optional<std::string> chosenKey() const;

    PortNaming m_naming;
    std::vector<ListedPort> m_ports;
    std::vector<std::vector<std::int16_t>> m_numbers;
    std::optional<std::string> m_wantedKey;  // what the user chose last
    std::optional<std::string> m_chosenKey;  // what is chosen now
    bool m_rebuilding = false;
};

}  // namespace ornak
