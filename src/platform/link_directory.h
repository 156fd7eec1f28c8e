#pragma once
// The symbolic links of one folder, such as /dev/serial/by-id where the system names each USB
// serial adapter by maker, model and serial number.

#include <string>

#include "settings/port_list.h"

namespace ornak {

class LinkDirectory : public DeviceLinkSource {
public:
    explicit LinkDirectory(std::string folder = kStableLinkDirectory);

    // Each link with the device it points at now (fully resolved); links that point nowhere,
    // as during an unplug, are left out. A folder that does not exist has none. Safe from any
    // thread.
    std::vector<DeviceLink> links() const override;

private:
    std::string m_folder;
};

}  // namespace ornak
