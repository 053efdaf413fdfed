#pragma once

#include "recensement/platform/RegistryApi.h"

#include <cstdint>
#include <string>

// What the organisation's Group Policy says of this program, read from the
// machine's policy key. Nothing here judges the values: the export decides
// whether a folder is one it may write to.
//
// HKLM\SOFTWARE\Policies\Recensement
//   Dossier           REG_SZ     the folder the inventories go to, in place of the one built in
//   JournalDesEchecs  REG_DWORD  1: an unattended run's failure goes to the event log even where
//                                a user sees the desktop (default 0: the box, as always)
namespace policy {

inline constexpr const char* KeyPath = "SOFTWARE\\Policies\\Recensement";
inline constexpr const char* FolderValue = "Dossier";
inline constexpr const char* EventLogValue = "JournalDesEchecs";

struct MachinePolicy {
    enum class Folder {
        Absent,      // no key or no value: the folder built in
        Text,        // REG_SZ or REG_EXPAND_SZ, its bytes up to the first NUL in `folder`
        NotText,     // another type
        TooLong,     // text longer than any path
        Unreadable,  // the key or the value could not be read: `status` says why
    };
    Folder folderState = Folder::Absent;
    std::string folder;
    registry::Status status = registry::Success;
    bool failuresToEventLog = false;
};

// A policy applies to the machine whichever the program's bitness: 64-bit
// Windows keeps this key in one place for both views, and a policy tool of
// either bitness may have written it where the other does not look. The
// 64-bit view is read first; where it has no key, the 32-bit view.
MachinePolicy ReadMachinePolicy(registry::Api& registry);

}  // namespace policy
