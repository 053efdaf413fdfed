/*
 * Opens the policy key in the first view that has it, then reads both values through that one
 * handle. Trouble with the key or the folder value is recorded in folderState; trouble with the
 * event-log value just leaves its default.
 */
#include "recensement/platform/MachinePolicy.h"

#include <algorithm>

namespace policy {

namespace {

// Far above any folder path a file call takes: longer data is not a path, and is not held.
constexpr std::uint32_t LargestValueBytes = 4096;

struct OpenKey {
    registry::Api& api;
    registry::Key key = 0;
    ~OpenKey()
    {
        if (key)
            api.CloseKey(key);
    }
};

void ReadFolder(registry::Api& api, registry::Key key, MachinePolicy& policy)
{
    std::uint32_t type = 0;
    std::string data(LargestValueBytes, '\0');
    std::uint32_t size = LargestValueBytes;
    const registry::Status status =
        api.QueryValue(key, FolderValue, &type, reinterpret_cast<unsigned char*>(data.data()), size);
    if (status == registry::FileNotFound)
        return;
    // Tested before the type, so an oversized value of another type also counts as TooLong.
    if (status == registry::MoreData) {
        policy.folderState = MachinePolicy::Folder::TooLong;
        return;
    }
    if (status != registry::Success) {
        policy.folderState = MachinePolicy::Folder::Unreadable;
        policy.status = status;
        return;
    }
    if (type != registry::TypeSz && type != registry::TypeExpandSz) {
        policy.folderState = MachinePolicy::Folder::NotText;
        return;
    }
    // The registry does not promise a terminating NUL; trust only the size it gave back.
    data.resize(std::min<std::size_t>(size, data.size()));
    policy.folderState = MachinePolicy::Folder::Text;
    // With bytes "C:\" and a NUL, size 4, the folder is the first three characters; with no NUL,
    // find gives npos and substr keeps them all.
    policy.folder = data.substr(0, data.find('\0'));
}

void ReadEventLogChoice(registry::Api& api, registry::Key key, MachinePolicy& policy)
{
    std::uint32_t type = 0;
    unsigned char data[4] = {};
    std::uint32_t size = sizeof data;
    // Any non-zero DWORD turns this on: 256 is stored as bytes 0, 1, 0, 0, and their OR is 1.
    // Another type or size leaves it false.
    if (api.QueryValue(key, EventLogValue, &type, data, size) == registry::Success && type == registry::TypeDword &&
        size == sizeof data)
        policy.failuresToEventLog = (data[0] | data[1] | data[2] | data[3]) != 0;
}

}  // namespace

MachinePolicy ReadMachinePolicy(registry::Api& api)
{
    MachinePolicy policy;
    OpenKey opened{api};
    registry::Status status = registry::FileNotFound;
    for (const std::uint32_t view : {registry::KeyWow64_64Key, registry::KeyWow64_32Key}) {
        status = api.OpenKey(registry::LocalMachine, KeyPath, registry::KeyRead | view, opened.key);
        // Only a missing key leads on to the 32-bit view. A refusal in the 64-bit view ends the
        // search, so it is reported rather than hidden by the other view's answer.
        if (status != registry::FileNotFound)
            break;
    }
    if (status == registry::FileNotFound)
        return policy;
    if (status != registry::Success) {
        // A failed open gives no key to own; zero keeps the destructor from closing one.
        opened.key = 0;
        policy.folderState = MachinePolicy::Folder::Unreadable;
        policy.status = status;
        return policy;
    }
    ReadFolder(api, opened.key, policy);
    ReadEventLogChoice(api, opened.key, policy);
    return policy;
}

}  // namespace policy
