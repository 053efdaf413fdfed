/*
 * Lists, opens, creates and moves files through the POSIX calls, turning most failures into an
 * Exception built from errno. List opens the folder and hands each name to Describe, which asks
 * for its status relative to that open folder. An entry whose status cannot be had stays in the
 * list with a reason, while a failure of the listing itself throws and gives no partial result.
 */
#include "synthese/system/Folder.h"

#include "common/errors/Exception.h"
#include "synthese/messages/Messages.h"
#include "common/text/Cp1252.h"
#include "common/text/Utf8.h"

#include <cerrno>
#include <cstdio>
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

// The entry itself, never what a link names.
Entry Describe(int folder, const char* name)
{
    Entry entry{NameText(name), Kind::File, 0, {}, {}};
    // Kept only when the conversion changed the bytes, since the file can then be opened only by
    // them: a lone byte E9 becomes "é", C3 A9 in UTF-8, and stored holds E9.
    if (entry.name != name)
        entry.stored = name;
    struct stat status {};
    if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        entry.kind = Kind::Unknown;
        entry.reason = messages::CannotOpen + messages::SystemReason(errno);
        return entry;
    }
    entry.modified = status.st_mtime;
    if (S_ISDIR(status.st_mode))
        entry.kind = Kind::Directory;
    else if (S_ISLNK(status.st_mode))
        entry.kind = Kind::Link;
    else if (!S_ISREG(status.st_mode))
        entry.kind = Kind::Special;
    return entry;
}

}  // namespace

std::vector<Entry> List(const std::string& folder)
{
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        // Saved first, because the stat below may overwrite errno.
        const int error = errno;
        struct stat status {};
        const bool file = error == ENOTDIR && stat(folder.c_str(), &status) == 0;  // not a missing parent
        throw Exception(messages::CannotListFolder(folder, file ? messages::NotAFolder : messages::SystemReason(error)));
    }
    std::vector<Entry> entries;
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared before each call, since Describe may have left a value in it.
    errno = 0;
    while (const dirent* item = readdir(dir.get())) {
        const std::string_view name = item->d_name;
        if (name != "." && name != "..")
            entries.push_back(Describe(dirfd(dir.get()), item->d_name));
        errno = 0;
    }
    if (errno != 0)
        throw Exception(messages::CannotListFolder(folder, messages::SystemReason(errno)));
    return entries;
}

std::FILE* OpenForReading(const std::string& path, files::Code& failure)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        failure = static_cast<files::Code>(errno);
    return file;
}

void CreateAll(const std::string& folder)
{
    struct stat status {};
    // stat follows links, so a link to a folder passes as a folder.
    if (stat(folder.c_str(), &status) == 0) {
        if (!S_ISDIR(status.st_mode))
            throw Exception(messages::CannotCreateFolder(folder, messages::NotAFolder));
        return;
    }
    // Trailing slashes are skipped to find the parent: in "/srv/a/b/" the last name ends at 7 and
    // the slash before it is at 6, which gives "/srv/a". The recursion ends at an existing folder,
    // at the root or at a relative name's first part.
    const std::size_t slash = folder.find_last_of('/', folder.find_last_not_of('/'));
    if (slash != std::string::npos && slash > 0)
        CreateAll(folder.substr(0, slash));
    // EEXIST passes, for another process may have created the folder since the stat above.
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
