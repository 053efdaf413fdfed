/*
 * Runs the program as a separate process and works it from outside, through window messages and
 * searches limited to its process id. Polling goes through WaitUntil, whose timeout is stretched
 * by WaitScale. Ended and the destructor report a message box they find as a test failure, with
 * its text. ShareOutage renames the share's folder, and puts it back once, in End or at
 * destruction.
 */
#include "ProgramDriver.h"

#include "EmulatedTime.h"

#include "recensement/export/GridExport.h"
#include "recensement/platform/win32/Win32Files.h"

#include <gtest/gtest.h>

#include <thread>

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout * WaitScale());
    // The condition is tested before the deadline, so one that came true during the last sleep
    // still counts.
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string ClassOf(HWND hwnd)
{
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

std::string TextOf(HWND hwnd)
{
    // The extra character is for the terminating null, which WM_GETTEXT leaves out of its answer:
    // "Form1" needs 6, then shrinks to 5.
    std::string text(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0) + 1, '\0');
    text.resize(SendMessageA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    return text;
}

HWND Child(HWND parent, const std::string& className)
{
    return FindWindowExA(parent, nullptr, className.c_str(), nullptr);
}

HWND SaveButton(HWND form)
{
    // Child sees direct children only, so the panel is found first, then the button by its
    // caption.
    return FindWindowExA(Child(form, "TPanel"), nullptr, "BUTTON", "Sauvegarde");
}

void ClickCell(HWND grid, int col, int row)
{
    // Rows are 24 pixels and one line high, below the header row; columns 267 and 627 wide.
    const int x = col == 0 ? 100 : 400;
    // Row 1 gives 37, the middle of its 25 to 48 span.
    const int y = 25 * row + 12;
    PostMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(grid, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void Type(HWND grid, const std::string& text)
{
    // Without the cast, a signed char such as \xE9 would be sign-extended instead of arriving as
    // 0xE9.
    for (char c : text)
        PostMessageA(grid, WM_CHAR, static_cast<unsigned char>(c), 0);
}

std::string ExportFile()
{
    Win32ComputerName names;
    return InventoryPath(ExportFolder(), names);
}

std::string ShareFolder()
{
    const std::string folder = ExportFolder();
    // The last character is cut whatever it is, so ExportFolder must end with a separator;
    // ShareOutage appends ".away" to the result.
    return folder.substr(0, folder.size() - 1);
}

Program::Program(const std::string& arguments, int showCommand, const std::string& exe)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // A negative value leaves the launch default; 0 is SW_HIDE and is passed on.
    if (showCommand >= 0) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(showCommand);
    }
    // The arguments follow the closing quote directly, so they must bring their own leading blank,
    // as in " edit".
    std::string commandLine = exe.find(' ') == std::string::npos || !arguments.empty()
                                  ? "\"" + exe + "\"" + arguments
                                  : exe;  // a path with a blank, unquoted, and nothing else
    started_ = Clock::now();
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process_)) {
        const DWORD error = GetLastError();  // before the failure's message is formed
        ADD_FAILURE() << "cannot start " << exe << " (Windows error " << error << ")";
    }
}

Program::~Program()
{
    if (Running()) {
        // The box has to be read before the process is terminated, as its windows go with it.
        if (HWND box = Box())
            ADD_FAILURE() << "left with a message box: " << BoxText(box);
        TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool Program::Running() const
{
    // A wait of zero only asks for the state. Comparing the exit code with STILL_ACTIVE would take
    // a program that ended with 259 for a running one.
    return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool Program::Ended(std::chrono::milliseconds timeout)
{
    // A box ends the polling early by returning true; the last !Running() then turns the answer
    // into false.
    return WaitUntil(
               [&] {
                   if (HWND box = Box()) {
                       ADD_FAILURE() << "unexpected message box: " << BoxText(box);
                       return true;
                   }
                   return !Running();
               },
               timeout) &&
           !Running();
}

DWORD Program::ExitCode() const
{
    // Meaningful once the program has ended; before that the system answers STILL_ACTIVE (259).
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

double Program::SecondsSinceStart() const
{
    return std::chrono::duration<double>(Clock::now() - started_).count();
}

namespace {

struct TopLevelSearch {
    DWORD pid;
    std::string className;
    HWND found;
};

// A named callback, as a lambda would have the wrong calling convention in the PE32 build.
BOOL CALLBACK MatchTopLevel(HWND hwnd, LPARAM data)
{
    auto* s = reinterpret_cast<TopLevelSearch*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    // A dialog counts only when visible, while other classes match hidden too: Form and
    // Application must find windows that are not shown.
    if (pid == s->pid && ClassOf(hwnd) == s->className && (s->className != "#32770" || IsWindowVisible(hwnd))) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND Program::TopLevel(const std::string& className) const
{
    TopLevelSearch search{process_.dwProcessId, className, nullptr};
    // EnumWindows also returns FALSE when the callback stops it at a match, so the outcome is read
    // from found, null if nothing matched.
    EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string Program::BoxText(HWND box)
{
    char text[1024] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    return text;
}

HWND Program::WaitForVisibleForm(std::chrono::milliseconds timeout)
{
    HWND form = nullptr;
    // The form is looked up again at each poll, as it may not exist yet when the wait begins.
    WaitUntil([&] { return (form = Form()) && IsWindowVisible(form); }, timeout);
    return form;
}

ShareOutage::ShareOutage()
{
    // MoveFileA fails if the target exists, so one outage must end before the next begins.
    EXPECT_TRUE(MoveFileA(ShareFolder().c_str(), (ShareFolder() + ".away").c_str()));
}

void ShareOutage::End()
{
    // A test may call End before the destructor does; a second rename would fail, as the ".away"
    // folder is gone by then.
    if (!ended_) {
        EXPECT_TRUE(MoveFileA((ShareFolder() + ".away").c_str(), ShareFolder().c_str()));
    }
    ended_ = true;
}
