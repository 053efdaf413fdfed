/*
 * Starts hold_file.exe on a path and meets it through two named events, one saying the file is
 * open, the other telling it to let go.
 */
#include "FileHolder.h"

FileHolder::FileHolder(const std::string& path, DWORD milliseconds)
{
    static int count = 0;
    // Process id and counter keep the event names of several holders apart.
    const std::string id = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
    ready_ = CreateEventA(nullptr, TRUE, FALSE, ("FileHeld" + id).c_str());
    release_ = CreateEventA(nullptr, TRUE, FALSE, ("FileLetGo" + id).c_str());
    std::string line = "\"" HOLD_FILE_EXE "\" \"" + path + "\" FileHeld" + id + " FileLetGo" + id + " " +
                       std::to_string(milliseconds);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return;
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    // Waiting on the process too ends the wait early when the child exits without opening the
    // file; held_ then stays false.
    const HANDLE either[] = {ready_, process_};
    held_ = WaitForMultipleObjects(2, either, FALSE, 30000) == WAIT_OBJECT_0;
}

FileHolder::~FileHolder()
{
    SetEvent(release_);
    if (process_) {
        WaitForSingleObject(process_, 30000);
        CloseHandle(process_);
    }
    CloseHandle(release_);
    CloseHandle(ready_);
}

void FileHolder::Kill()
{
    TerminateProcess(process_, 9);
    WaitForSingleObject(process_, 30000);
}
