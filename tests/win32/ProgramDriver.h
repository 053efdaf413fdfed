#pragma once

// The real Recensement.exe, launched as a logon script or a user would, and
// watched and driven from outside: its windows, its boxes, its file and its exit.
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

using Clock = std::chrono::steady_clock;

// Polls until the condition holds; false if the timeout came first.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

std::string ClassOf(HWND hwnd);
// WM_GETTEXT, as GetWindowText does not read the controls of another process; any length.
std::string TextOf(HWND hwnd);
HWND Child(HWND parent, const std::string& className);
HWND SaveButton(HWND form);
// A click on a cell of the main window's grid, whose first rows show.
void ClickCell(HWND grid, int col, int row);
void Type(HWND grid, const std::string& text);

// Where the program writes on this computer, and the share's folder.
std::string ExportFile();
std::string ShareFolder();

// One run of the program; it is ended on the way out if a test left it running.
class Program {
public:
    explicit Program(const std::string& arguments, int showCommand = -1, const std::string& exe = RECENSEMENT_EXE);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Running() const;
    // Waits for the end; a message box that shows up meanwhile fails the test at once.
    bool Ended(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
    DWORD ExitCode() const;
    double SecondsSinceStart() const;

    HWND TopLevel(const std::string& className) const;
    HWND Form() const { return TopLevel("TForm1"); }
    HWND Application() const { return TopLevel("TApplication"); }
    // A message box, once it shows.
    HWND Box() const { return TopLevel("#32770"); }
    static std::string BoxText(HWND box);
    HWND WaitForVisibleForm(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

private:
    PROCESS_INFORMATION process_{};
    Clock::time_point started_;
};

// The share disappears for a while (a server down, a folder renamed).
class ShareOutage {
public:
    ShareOutage();
    ~ShareOutage() { End(); }
    ShareOutage(const ShareOutage&) = delete;
    ShareOutage& operator=(const ShareOutage&) = delete;
    void End();

private:
    bool ended_ = false;
};
