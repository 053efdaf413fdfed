#pragma once

#include "common/files/Moves.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The file-system calls Synthese needs that the standard library does not
// give alike on Linux and Windows: names of folder entries in UTF-8 (listed and
// opened with the wide calls on Windows), modification times, a move that
// replaces. Paths are as the command line gives them: the system's bytes on
// Linux, UTF-8 on Windows (see console::Arguments), where every call is a wide one.
// Failures raise Exception with a French message naming the path.
namespace synthese::folder {

enum class Kind {
    Directory,
    File,     // a regular file
    Link,     // a symbolic link or a junction: never followed
    Special,  // a pipe, a device, a socket: never opened
    Unknown,  // its kind could not be had: reason says why
};

struct Entry {
    // UTF-8. Linux stores bytes: they are taken as UTF-8 when they are
    // well-formed UTF-8 (a Linux file server writes names so), else as cp1252.
    std::string name;
    Kind kind = Kind::File;
    std::int64_t modified = 0;  // seconds since 1970 (UTC)
    std::string stored;         // the name's bytes on Linux when they differ from name; empty otherwise
    std::string reason;         // Kind::Unknown: why its kind and date could not be had, in French
};

// The entries directly in a folder, in no particular order.
std::vector<Entry> List(const std::string& folder);

// Opens a file by its path to read its bytes, or returns null with the system's
// error code in `failure` (for Reason): for a file the administrator names
// (InputFile.h reads the share's).
std::FILE* OpenForReading(const std::string& path, files::Code& failure);

// Creates the folder and any missing parent; an existing one is fine.
void CreateAll(const std::string& folder);

// Moves from over to, replacing a file already there.
void Replace(const std::string& from, const std::string& to);

// Removes a file if it is there, silently.
void RemoveQuietly(const std::string& path);

// The path of a name in a folder.
std::string Join(const std::string& folder, const std::string& name);

}  // namespace synthese::folder
