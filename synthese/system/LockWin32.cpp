#include "synthese/system/ReportLock.h"

#include "synthese/messages/Failures.h"
#include "synthese/messages/Messages.h"
#include "synthese/system/Folder.h"
#include "synthese/system/WidePath.h"

#include <windows.h>

namespace synthese::folder {

ReportLock::ReportLock(const std::string& folder, unsigned waitMilliseconds)
{
    // Opened without sharing: nobody else can open it while this run lives, and
    // the system closes it when the process ends, however it ends.
    const std::wstring path = WidePath(Join(folder, FileName));
    const ULONGLONG deadline = GetTickCount64() + waitMilliseconds;
    for (;;) {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<std::intptr_t>(file);
            return;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION)
            throw Exception(messages::CannotLock(folder, messages::WindowsReason(error)));
        if (GetTickCount64() >= deadline)
            throw ReportFolderBusy(messages::ReportFolderBusy(folder));
        Sleep(100);
    }
}

ReportLock::~ReportLock()
{
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace synthese::folder
