#pragma once
// What a path names, for the editor's reads and saves: only a regular file (or a link to one)
// is ever read or replaced; a folder, a device, a named pipe or a socket is refused before
// anything is opened, with a reason people understand.

#include <QString>
#include <string>

namespace ornak {

enum class FileKind { Missing, Regular, Folder, Device, Pipe, Socket, Other };

// The kind of what path names, links followed to their target.
FileKind fileKindOf(const QString& path);

// "It is a named pipe, not a file." for anything that exists and is not a regular file, or
// "A folder of that name is in the way." when saving over a folder; empty for a regular file or
// a path where nothing is yet.
std::string readRefusalOf(FileKind kind);
std::string saveRefusalOf(FileKind kind);

}  // namespace ornak
