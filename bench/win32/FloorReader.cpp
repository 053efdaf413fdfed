// The floor as a program of its own, started like Recensement.exe and timed against
// it: the least registry reading that gives the same file, and one write of the whole
// file. It writes <COMPUTER NAME>.floor.csv beside the real export.
#include "FloorScan.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const std::string lines = FloorInventory();
    if (lines.empty())
        return 1;
    char computer[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD computerLength = sizeof computer;
    GetComputerNameA(computer, &computerLength);
    const std::string path = std::string("\\\\" RECENSEMENT_SERVER "\\Riduvodu\\Ressource\\recensement\\") + computer +
                             ".floor.csv";
    return WriteFloorFile(path, lines) ? 0 : 2;
}
