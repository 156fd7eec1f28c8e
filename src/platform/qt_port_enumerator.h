#pragma once
// The serial ports this computer has, from QSerialPortInfo, for the Setup dialog's port list and
// for the advice under a port that does not open.

#include "settings/port_list.h"

namespace ornak {

class QtPortEnumerator : public PortEnumerator {
public:
    // Safe from any thread: every call asks the system afresh.
    std::vector<PortInfo> ports() const override;
};

}  // namespace ornak
