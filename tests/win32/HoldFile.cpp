// Holds a file open as a reader of the share does, without delete sharing, so
// that nobody may replace or delete it meanwhile:
//     hold_file <path> <ready event> <release event> <milliseconds>
// Signals the ready event once the file is open; lets go when the release
// event is signalled or the time is up.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const HANDLE file = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    const HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    const HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
    const int status = ready && release ? 0 : 4;
    if (status == 0) {
        SetEvent(ready);
        WaitForSingleObject(release, std::strtoul(argv[4], nullptr, 10));
    }
    if (release)
        CloseHandle(release);
    if (ready)
        CloseHandle(ready);
    CloseHandle(file);
    return status;
}
