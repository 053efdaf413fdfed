#include "synthese/system/Folder.h"

#include "common/errors/Exception.h"
#include "synthese/messages/Messages.h"
#include "common/text/Cp1252.h"
#include "common/text/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <future>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace synthese::folder {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

std::string NameText(std::string_view stored)
{
    return text::IsUtf8(stored) ? std::string(stored) : text::Cp1252ToUtf8(stored);
}

Entry Describe(int folder, const char* name)
{
    Entry entry{NameText(name), Kind::File, 0, {}};
    if (entry.name != name)
        entry.stored = name;
    struct stat status {};
    if (fstatat(folder, name, &status, 0) != 0 && fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return entry;
    entry.modified = status.st_mtime;
    if (S_ISDIR(status.st_mode))
        entry.kind = Kind::Directory;
    else if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        entry.kind = Kind::Special;
    return entry;
}

// Looks at the entries on several threads when they are many: on a share
// across the network each look is a round trip, and on a local disk forty
// thousand of them are still a good part of a run that nothing else overlaps.
std::vector<Entry> DescribeAll(int folder, const std::vector<std::string>& names)
{
    constexpr std::size_t PerThread = 2048, MostThreads = 8;
    std::vector<Entry> entries(names.size());
    const std::size_t threads = std::min(MostThreads, (names.size() + PerThread - 1) / PerThread);
    const std::size_t share = threads == 0 ? 0 : (names.size() + threads - 1) / threads;
    const auto describe = [&](std::size_t part) {
        for (std::size_t i = part * share; i < std::min(names.size(), (part + 1) * share); ++i)
            entries[i] = Describe(folder, names[i].c_str());
    };
    {
        std::vector<std::future<void>> others;  // each waits for its thread when it goes
        for (std::size_t part = 1; part < threads; ++part)
            others.push_back(std::async(std::launch::async, describe, part));
        describe(0);
        for (auto& other : others)
            other.get();
    }
    return entries;
}

}  // namespace

std::vector<Entry> List(const std::string& folder)
{
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        const int error = errno;
        struct stat status {};
        const bool file = error == ENOTDIR && stat(folder.c_str(), &status) == 0;  // not a missing parent
        throw Exception(messages::CannotListFolder(folder, file ? messages::NotAFolder : messages::SystemReason(error)));
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* item = readdir(dir.get())) {
        const std::string_view name = item->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
        errno = 0;
    }
    if (errno != 0)
        throw Exception(messages::CannotListFolder(folder, messages::SystemReason(errno)));
    return DescribeAll(dirfd(dir.get()), names);
}

std::FILE* OpenForReading(const std::string& path)
{
    return std::fopen(path.c_str(), "rb");
}

void OpenForReading(std::ifstream& stream, const std::string& path)
{
    stream.open(path, std::ios::binary);
}

std::FILE* OpenForReading(const std::string& folder, const Entry& entry)
{
    return std::fopen(Join(folder, entry.stored.empty() ? entry.name : entry.stored).c_str(), "rb");
}

void CreateAll(const std::string& folder)
{
    struct stat status {};
    if (stat(folder.c_str(), &status) == 0) {
        if (!S_ISDIR(status.st_mode))
            throw Exception(messages::CannotCreateFolder(folder, messages::NotAFolder));
        return;
    }
    const std::size_t slash = folder.find_last_of('/', folder.find_last_not_of('/'));
    if (slash != std::string::npos && slash > 0)
        CreateAll(folder.substr(0, slash));
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        throw Exception(messages::CannotCreateFolder(folder, messages::SystemReason(errno)));
}

void Replace(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
        throw Exception(messages::CannotReplace(to, messages::SystemReason(errno)));
}

void RemoveQuietly(const std::string& path)
{
    std::remove(path.c_str());
}

std::string Join(const std::string& folder, const std::string& name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + '/' + name;
}

}  // namespace synthese::folder
