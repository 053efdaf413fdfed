#include "synthese/system/FolderIdentity.h"

#include "synthese/system/WidePath.h"

#include <windows.h>

#include <optional>

namespace synthese::folder {

namespace {

std::optional<Identity> IdentityOf(const std::wstring& path)
{
    // A folder opens only with backup semantics; reading its attributes needs no right to its files.
    const HANDLE folder = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const BOOL known = GetFileInformationByHandle(folder, &information);
    CloseHandle(folder);
    if (!known || !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return Identity{information.dwVolumeSerialNumber,
                    (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

std::wstring FullPath(const std::wstring& path)
{
    std::wstring full(MAX_PATH, L'\0');
    DWORD size = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (size >= full.size()) {
        full.assign(size + 1, L'\0');
        size = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (size == 0 || size >= full.size())
        return path;
    full.resize(size);
    return full;
}

// The folder a path is in, as Windows reads "..": by the path's text. Nothing above a
// drive's root or a server's name.
std::wstring Parent(const std::wstring& path)
{
    const std::size_t end = path.find_last_not_of(L'\\');
    const std::size_t separator = end == std::wstring::npos ? end : path.find_last_of(L'\\', end);
    if (separator == std::wstring::npos || separator < 2)
        return {};
    std::wstring parent = path.substr(0, separator);
    if (parent.back() == L':')
        parent += L'\\';  // a drive's root, not the drive's device
    return parent;
}

}  // namespace

Lineage LineageOf(const std::string& path)
{
    Lineage lineage;
    bool first = true;
    for (std::wstring current = FullPath(WidePath(path)); !current.empty(); current = Parent(current), first = false) {
        if (const auto identity = IdentityOf(current)) {
            lineage.folderExists = lineage.folderExists || first;
            lineage.identities.push_back(*identity);
        }
    }
    return lineage;
}

}  // namespace synthese::folder
