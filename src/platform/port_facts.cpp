// Reads who may open a device and which programs hold it: stat and the group database, lock
// files, and the open files that /proc shows.

#include "platform/port_facts.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ornak {

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32

// More than any pid in text with its line end; the rest of a lock file is not needed.
constexpr std::size_t kLockReadMax = 256;
constexpr std::size_t kBinaryPidSize = 4;

std::string readHead(const fs::path& path, std::size_t limit) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {};
    }
    std::string text(limit, '\0');
    file.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

void addUnique(std::vector<std::string>& list, std::string item) {
    if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(std::move(item));
    }
}

// The second line of a QLockFile: the program that took the lock.
std::string lockProgram(const std::string& content) {
    const std::size_t first = content.find('\n');
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t second = content.find('\n', first + 1);
    return content.substr(first + 1,
                          second == std::string::npos ? std::string::npos : second - first - 1);
}

bool alive(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The names a lock file may carry for a device path: the serial library's (the path after
// /dev/, each '/' as '_': "ttyUSB0", "serial_by-id_usb-FTDI...") and UUCP's (the last part).
std::vector<std::string> lockNames(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const std::string& path : paths) {
        std::string qtName = path.rfind("/dev/", 0) == 0 ? path.substr(5) : path;
        std::replace(qtName.begin(), qtName.end(), '/', '_');
        addUnique(names, qtName);
        addUnique(names, fs::path(path).filename().string());
    }
    return names;
}

std::string nameOf(uid_t uid) {
    const passwd* user = getpwuid(uid);
    return user ? user->pw_name : std::to_string(uid);
}

std::string groupNameOf(gid_t gid) {
    const group* entry = getgrgid(gid);
    return entry ? entry->gr_name : std::to_string(gid);
}

std::string modeText(mode_t mode) {
    std::string text = S_ISCHR(mode) ? "c" : S_ISDIR(mode) ? "d" : S_ISREG(mode) ? "-" : "?";
    const char* letters = "rwx";
    for (int bit = 8; bit >= 0; --bit) {
        text += (mode & (1U << bit)) ? letters[(8 - bit) % 3] : '-';
    }
    return text;
}

bool sessionHas(gid_t gid) {
    if (getegid() == gid) {
        return true;
    }
    const int count = getgroups(0, nullptr);
    if (count <= 0) {
        return false;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

bool listedIn(gid_t gid, const std::string& userName) {
    const passwd* user = getpwnam(userName.c_str());
    if (user && user->pw_gid == gid) {
        return true;
    }
    const group* entry = getgrgid(gid);
    if (!entry) {
        return false;
    }
    for (char** member = entry->gr_mem; member && *member; ++member) {
        if (userName == *member) {
            return true;
        }
    }
    return false;
}

#endif

}  // namespace

std::vector<std::string> defaultLockDirectories() {
    // /var/lock is a link to /run/lock on most systems; both are searched, once.
    return {"/var/lock",  "/run/lock", "/var/lock/lockdev", "/var/spool/locks", "/var/spool/uucp",
            "/etc/locks", "/tmp"};
}

#ifndef _WIN32

long pidInLockFile(const std::string& content) {
    // Four bytes that are not all text are a binary pid: its high byte is zero for every pid the
    // kernel hands out, while its low byte may look like a digit.
    if (content.size() == kBinaryPidSize &&
        content.find_first_not_of("0123456789 \t\n") != std::string::npos) {
        std::int32_t pid = 0;
        std::memcpy(&pid, content.data(), sizeof pid);
        return pid;
    }
    std::size_t i = content.find_first_not_of(" \t");
    if (i != std::string::npos && content[i] >= '0' && content[i] <= '9') {
        long pid = 0;
        for (; i < content.size() && content[i] >= '0' && content[i] <= '9'; ++i) {
            pid = pid * 10 + (content[i] - '0');
            if (pid > 1L << 30) {
                return 0;
            }
        }
        return pid;
    }
    return 0;
}

DeviceAccess deviceAccess(const std::string& device) {
    DeviceAccess access;
    access.userName = nameOf(geteuid());
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0) {
        return access;
    }
    access.known = true;
    access.characterDevice = S_ISCHR(info.st_mode);
    access.owner = nameOf(info.st_uid);
    access.group = groupNameOf(info.st_gid);
    access.mode = modeText(info.st_mode);
    access.groupMayOpen =
        info.st_gid != 0 && (info.st_mode & S_IRGRP) != 0 && (info.st_mode & S_IWGRP) != 0;
    access.userInGroup = listedIn(info.st_gid, access.userName);
    access.sessionHasGroup = sessionHas(info.st_gid);
    return access;
}

bool mayReadAndWrite(const std::string& device) {
    // The effective user and groups, as open() checks them.
    return faccessat(AT_FDCWD, device.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
}

std::string processName(long pid, const std::string& procDirectory) {
    const fs::path dir = fs::path(procDirectory) / std::to_string(pid);
    const std::string command = readHead(dir / "cmdline", 4096);
    const std::string program = command.substr(0, command.find('\0'));
    if (!program.empty()) {
        return fs::path(program).filename().string();
    }
    std::string comm = readHead(dir / "comm", 64);
    while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\0')) {
        comm.pop_back();
    }
    return comm;
}

std::vector<PortHolder> findPortHolders(const std::string& device,
                                        const std::vector<std::string>& otherNames,
                                        const std::vector<std::string>& lockDirectories,
                                        const std::string& procDirectory) {
    std::vector<PortHolder> holders;
    auto add = [&](long pid, std::string name) {
        const bool known = std::any_of(holders.begin(), holders.end(),
                                       [pid](const PortHolder& h) { return h.pid == pid; });
        if (!known) {
            holders.push_back({pid, std::move(name)});
        }
    };

    std::error_code error;
    const fs::path resolved = fs::canonical(device, error);
    std::vector<std::string> paths{device};
    if (!error) {
        addUnique(paths, resolved.string());
    }
    for (const std::string& name : otherNames) {
        addUnique(paths, name);
    }

    std::vector<std::string> searched;
    for (const std::string& dir : lockDirectories) {
        std::error_code dirError;
        const fs::path real = fs::canonical(dir, dirError);
        if (dirError ||
            std::find(searched.begin(), searched.end(), real.string()) != searched.end()) {
            continue;
        }
        searched.push_back(real.string());
        for (const std::string& name : lockNames(paths)) {
            const std::string content = readHead(real / ("LCK.." + name), kLockReadMax);
            const long pid = pidInLockFile(content);
            if (alive(pid)) {
                std::string program = processName(pid, procDirectory);
                add(pid, program.empty() ? lockProgram(content) : program);
            }
        }
    }

    // A lock names the program that keeps others out. Without one, the programs that have the
    // device open are the candidates (a pseudo-terminal's own maker among them).
    if (error || !holders.empty()) {
        return holders;
    }
    // Every open file of every process this user may look into.
    for (fs::directory_iterator it(procDirectory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string pidText = it->path().filename().string();
        const bool isPid = !pidText.empty() && pidText.size() < 10 &&
                           std::all_of(pidText.begin(), pidText.end(),
                                       [](char c) { return c >= '0' && c <= '9'; });
        if (!isPid) {
            continue;
        }
        std::error_code fdError;
        for (fs::directory_iterator fd(it->path() / "fd", fdError), fdEnd; !fdError && fd != fdEnd;
             fd.increment(fdError)) {
            std::error_code linkError;
            if (fs::read_symlink(fd->path(), linkError) == resolved && !linkError) {
                const long pid = std::stol(pidText);
                add(pid, processName(pid, procDirectory));
                break;
            }
        }
    }
    return holders;
}

#else

long pidInLockFile(const std::string&) {
    return 0;
}

DeviceAccess deviceAccess(const std::string&) {
    return {};
}

bool mayReadAndWrite(const std::string&) {
    return true;
}

std::string processName(long, const std::string&) {
    return {};
}

std::vector<PortHolder> findPortHolders(const std::string&, const std::vector<std::string>&,
                                        const std::vector<std::string>&, const std::string&) {
    return {};
}

#endif

}  // namespace ornak
