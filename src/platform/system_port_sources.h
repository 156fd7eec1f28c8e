#pragma once
// The system's sources for the Setup dialog's port list, held together by whoever opens the
// dialog: the serial port library's ports, the stable names in /dev/serial/by-id and the
// system's notices of their changes.

#include "platform/link_directory.h"
#include "platform/port_change_watch.h"
#include "platform/qt_port_enumerator.h"

namespace ornak {

struct SystemPortSources {
    QtPortEnumerator ports;
    LinkDirectory links;
    PortChangeWatch changes;
};

}  // namespace ornak
