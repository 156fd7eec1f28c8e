#pragma once
// The main window over the scripted serial port and a settings store in memory, with lookups of
// its controls by object name and the read data of a panel that holds the default configuration.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTabWidget>

#include "fake_serial_port.h"
#include "memory_settings_store.h"
#include "protocol/config_block.h"
#include "ui/main_window/frm_main_config.h"
#include "ui/main_window/input_properties.h"

namespace ornak::testing {

// A window of its own, for a table of cases that each start from the start-up state.
struct FreshWindow {
    template <typename T = QWidget>
    T* child(const QString& name) const {
        T* found = window.findChild<T*>(name);
        if (!found) {
            ADD_FAILURE() << "no control " << name.toStdString();
        }
        return found;
    }
    InputProperties* row(int n) const {
        return child<InputProperties>(QStringLiteral("InputP%1").arg(n));
    }

    MemorySettingsStore store;
    FakeSerialPort port;
    frmMainConfig window{port, store};
};

class WindowTest : public ::testing::Test {
protected:
    template <typename T = QWidget>
    T* child(const QString& name) const {
        return fresh.child<T>(name);
    }
    InputProperties* row(int n) const { return fresh.row(n); }
    QComboBox* delay(int n) const { return child<QComboBox>(QStringLiteral("ComboT%1").arg(n)); }
    QTabWidget* tabs() const { return child<QTabWidget>("SSTab1"); }

    FreshWindow fresh;
    FakeSerialPort& port = fresh.port;
    frmMainConfig& window = fresh.window;
};

// R1 to R113 as a panel with a new configuration sends them; element k - 1 holds Rk.
inline ReadData defaultReadData() {
    ReadData r{};
    for (int k = 1; k <= 40; ++k) {
        r[k - 1] = 0xFF;  // the five bitmaps: NO, MANUAL, BUZZER, SINGLE, FAULT
    }
    r[41 - 1] = 0xF0;  // auto acknowledge off
    r[42 - 1] = 0x01;  // its time code for the first entry
    r[43 - 1] = 25;    // 250 ms
    r[44 - 1] = 16;    // points
    r[45 - 1] = 0xF0;
    r[111 - 1] = 0x01;  // ringback time code for the first entry; R110 (off) and delays stay 0
    return r;
}

}  // namespace ornak::testing
