// Runs a program on the default desktop of a window station that no user sees,
// as a computer start-up script or a service account would run it, and ends
// with the program's exit code, or 99 if it did not end within 15 seconds.
// The program inherits this console program's standard error, where Wine's
// traces go.
//
//     run_unseen.exe STATION PROGRAM
#include <windows.h>

#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 98;
    // Made without WSF_VISIBLE, as Windows makes every window station but the interactive one.
    if (!CreateWindowStationA(argv[1], 0, WINSTA_ALL_ACCESS, nullptr))
        return 97;
    std::string desktop = std::string(argv[1]) + "\\Default";
    std::string commandLine = "\"" + std::string(argv[2]) + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop.data();
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 96;
    DWORD code = 99;
    if (WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
