#pragma once
// The facts behind a port that did not open, read from the system: who may open the device,
// and which programs hold it, from their lock files (/run/lock/LCK..ttyUSB0) or from the files
// they have open (/proc/<pid>/fd). POSIX only; elsewhere nothing is known.

#include <string>
#include <vector>

#include "platform/port_advice.h"

namespace ornak {

// Where programs leave the lock files of the serial ports they hold, in the order searched.
std::vector<std::string> defaultLockDirectories();

// The device's owner, group and mode, and whether this process (by its effective user and
// groups) is or could be in that group.
DeviceAccess deviceAccess(const std::string& device);

// Whether this process, by its effective user and groups, may read and write the device.
bool mayReadAndWrite(const std::string& device);

// The living programs that hold the device: those named in a lock file under any of its names
// (the name given, the device it resolves to, `otherNames` such as its by-id links), in the
// lock-file formats in use (QLockFile's, UUCP's in text and binary); where no lock names one,
// those with the device open, as far as this user may see under `procDirectory`. Each program
// once, in the order found.
std::vector<PortHolder> findPortHolders(const std::string& device,
                                        const std::vector<std::string>& otherNames,
                                        const std::vector<std::string>& lockDirectories,
                                        const std::string& procDirectory = "/proc");

// The pid a lock file names, 0 for none: UUCP's ten-column text, QLockFile's
// "pid\nprogram\nhost", or UUCP's binary int of four bytes.
long pidInLockFile(const std::string& content);

// The name a process runs under: its program file's name, else the kernel's short name.
std::string processName(long pid, const std::string& procDirectory = "/proc");

}  // namespace ornak
