// The real Recensement.exe, launched as a logon script or a user would, and
// watched from outside: its windows, its boxes, its file and its exit.
#include "WineFixtures.h"
#include "export/GridExport.h"
#include "inventory/UninstallScan.h"
#include "platform/win32/Win32Files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string FixtureExport = ";\r\n"
                                  "Lower case names;lower.exe /uninstall\r\n"
                                  "%ProgramFiles%;%SystemRoot%\\x.exe\r\n"
                                  "Kept;c.exe\r\n"
                                  "Whole;d.exe\r\n"
                                  ";e.exe\r\n"
                                  "Name; with separator;\"C:\\Program Files\\g\\g.exe\" /x\r\n";

std::string ExportFile()
{
    Win32ComputerName names;
    return InventoryPath(names);
}

std::string ShareFolder()
{
    const std::string folder = ExportFolder();
    return folder.substr(0, folder.size() - 1);
}

std::string ClassOf(HWND hwnd)
{
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// WM_GETTEXT, as GetWindowText does not read the controls of another process.
std::string TextOf(HWND hwnd)
{
    char text[1024] = {};
    SendMessageA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s)
{
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// One run of the program; it is ended on the way out if a test left it running.
class Program {
public:
    Program(const std::string& arguments, int showCommand = -1, const std::string& exe = RECENSEMENT_EXE)
    {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (showCommand >= 0) {
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = static_cast<WORD>(showCommand);
        }
        std::string commandLine = exe.find(' ') == std::string::npos || !arguments.empty()
                                      ? "\"" + exe + "\"" + arguments
                                      : exe;  // a path with a blank, unquoted, and nothing else
        started_ = Clock::now();
        if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process_))
            ADD_FAILURE() << "cannot start " << exe;
    }

    ~Program()
    {
        if (Running()) {
            if (HWND box = Box())
                ADD_FAILURE() << "left with a message box: " << BoxText(box);
            TerminateProcess(process_.hProcess, 99);
            WaitForSingleObject(process_.hProcess, 5000);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

    // Waits for the end; a message box that shows up meanwhile fails the test at once.
    bool Ended(std::chrono::milliseconds timeout = 10s)
    {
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

    DWORD ExitCode() const
    {
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    double SecondsSinceStart() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

    HWND TopLevel(const std::string& className) const
    {
        struct Search {
            DWORD pid;
            std::string className;
            HWND found;
        } search{process_.dwProcessId, className, nullptr};
        EnumWindows(
            [](HWND hwnd, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD pid = 0;
                GetWindowThreadProcessId(hwnd, &pid);
                if (pid == s->pid && ClassOf(hwnd) == s->className && (s->className != "#32770" || IsWindowVisible(hwnd))) {
                    s->found = hwnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    HWND Form() const { return TopLevel("TForm1"); }
    HWND Application() const { return TopLevel("TApplication"); }
    // A message box, once it shows.
    HWND Box() const { return TopLevel("#32770"); }

    static std::string BoxText(HWND box)
    {
        char text[1024] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        return text;
    }

    HWND WaitForVisibleForm()
    {
        HWND form = nullptr;
        WaitUntil([&] { return (form = Form()) && IsWindowVisible(form); });
        return form;
    }

private:
    PROCESS_INFORMATION process_{};
    Clock::time_point started_;
};

// A copy of the program, in a folder of the temporary folder.
std::string ProgramCopy(const std::string& folder, const std::string& name)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string directory = std::string(temp) + folder;
    CreateDirectoryA(directory.c_str(), nullptr);
    const std::string copy = directory + "\\" + name;
    EXPECT_TRUE(CopyFileA(RECENSEMENT_EXE, copy.c_str(), FALSE)) << copy;
    return copy;
}

HWND Child(HWND parent, const std::string& className)
{
    return FindWindowExA(parent, nullptr, className.c_str(), nullptr);
}

HWND SaveButton(HWND form)
{
    return FindWindowExA(Child(form, "TPanel"), nullptr, "BUTTON", "Sauvegarde");
}

void ClickCell(HWND grid, int col, int row)
{
    // Rows are 24 pixels and one line high, below the header row; columns 267 and 627 wide.
    const int x = col == 0 ? 100 : 400;
    const int y = 25 * row + 12;
    PostMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(grid, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void Type(HWND grid, const std::string& text)
{
    for (char c : text)
        PostMessageA(grid, WM_CHAR, static_cast<unsigned char>(c), 0);
}

// A key pressed and released as a keyboard does it: the system hands it to
// whichever window has the focus in the program in front.
void PressKey(WORD key)
{
    INPUT input[2] = {};
    for (INPUT& event : input) {
        event.type = INPUT_KEYBOARD;
        event.ki.wVk = key;
        event.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    }
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

void PressLetters(const std::string& lowerCaseLetters)
{
    for (char c : lowerCaseLetters)
        PressKey(static_cast<WORD>(c - 'a' + 'A'));
}

// The active window and the focus of the thread that owns a window.
GUITHREADINFO InputState(HWND window)
{
    GUITHREADINFO state{};
    state.cbSize = sizeof state;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &state);
    return state;
}

// Whether the keys typed now go to this control of this window.
bool HasFocus(HWND window, HWND control)
{
    const GUITHREADINFO state = InputState(window);
    return GetForegroundWindow() == window && state.hwndActive == window && state.hwndFocus == control;
}

// A message box once the keys typed go to its button; nullptr if none comes.
HWND BoxInFront(const Program& program)
{
    HWND box = nullptr;
    const bool inFront = WaitUntil([&] {
        return (box = program.Box()) && HasFocus(box, GetDlgItem(box, IDOK));
    });
    return inFront ? box : nullptr;
}

// The share disappears for a while (a server down, a folder renamed).
class ShareOutage {
public:
    ShareOutage() { EXPECT_TRUE(MoveFileA(ShareFolder().c_str(), (ShareFolder() + ".away").c_str())); }
    ~ShareOutage() { End(); }
    void End()
    {
        if (!ended_)
            EXPECT_TRUE(MoveFileA((ShareFolder() + ".away").c_str(), ShareFolder().c_str()));
        ended_ = true;
    }

private:
    bool ended_ = false;
};

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeleteUninstallKey();
        ImportRegFixture("uninstall.reg");
        DeleteFileA(ExportFile().c_str());
    }
    void TearDown() override { DeleteUninstallKey(); }
};

TEST_F(ProgramRun, WithoutOneArgumentItExportsAndEndsByItselfAfterASecond)
{
    for (const std::string arguments : {"", " two arguments", " \"\""}) {
        DeleteFileA(ExportFile().c_str());
        Program program(arguments);
        ASSERT_TRUE(program.Ended()) << "[" << arguments << "]";
        const double seconds = program.SecondsSinceStart();
        EXPECT_GT(seconds, 0.9) << arguments;
        EXPECT_LT(seconds, 6.0) << arguments;
        EXPECT_EQ(program.ExitCode(), 0u);
        EXPECT_EQ(ReadAll(ExportFile()), FixtureExport) << "[" << arguments << "]";
    }
}

TEST_F(ProgramRun, OneArgumentShowsTheTableUntilTheUserClosesIt)
{
    Program program(" \"one argument with blanks\"");
    const HWND form = program.WaitForVisibleForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(form), "Form1");
    EXPECT_EQ(TextOf(program.Application()), "Recensement");
    EXPECT_TRUE(IsWindowVisible(Child(form, "TStringGrid")));
    RECT bounds;
    GetWindowRect(form, &bounds);
    EXPECT_EQ(bounds.left, 222);
    EXPECT_EQ(bounds.top, 172);
    EXPECT_EQ(bounds.right - bounds.left, 940);
    EXPECT_EQ(bounds.bottom - bounds.top, 500);

    std::this_thread::sleep_for(1500ms);  // past the tick of the other mode
    EXPECT_TRUE(program.Running());
    PostMessageA(form, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.Ended());
    EXPECT_EQ(program.ExitCode(), 0u);
    EXPECT_EQ(ReadAll(ExportFile()), "(missing)");  // closing saves nothing
}

TEST_F(ProgramRun, AnUnquotedProgramPathWithABlankCountsAsOneArgument)
{
    Program program("", -1, ProgramCopy("Mes outils", "Recensement.exe"));
    ASSERT_TRUE(program.WaitForVisibleForm());
    PostMessageA(program.Form(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended());
}

TEST_F(ProgramRun, TheTitleIsTheFileNameWithItsCapitalsAfterTheFirstLowered)
{
    Program program(" titre", -1, ProgramCopy("Outils", "R\xC9SUM\xC9.V2.EXE"));
    ASSERT_TRUE(program.WaitForVisibleForm());
    EXPECT_EQ(TextOf(program.Application()), "R\xE9sum\xE9");
    PostMessageA(program.Form(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended());
}

TEST_F(ProgramRun, SavesTheTableAsEdited)
{
    Program program(" edit");
    const HWND form = program.WaitForVisibleForm();
    ASSERT_TRUE(form);
    const HWND grid = Child(form, "TStringGrid");
    ClickCell(grid, 0, 1);
    Type(grid, "Logiciel \xE9" "dit\xE9");
    // Sent messages overtake posted ones: click only once the typing is all in.
    ASSERT_TRUE(WaitUntil([&] { return TextOf(Child(grid, "Edit")) == "Logiciel \xE9" "dit\xE9"; }));
    SendMessageA(SaveButton(form), BM_CLICK, 0, 0);

    std::string expected = FixtureExport;
    expected.replace(expected.find("Lower case names"), 16, "Logiciel \xE9" "dit\xE9");
    ASSERT_TRUE(WaitUntil([&] { return ReadAll(ExportFile()) == expected; })) << ReadAll(ExportFile());

    SendMessageA(SaveButton(form), BM_CLICK, 0, 0);  // again, without edits: the same bytes
    EXPECT_EQ(ReadAll(ExportFile()), expected);
    EXPECT_FALSE(program.Box());
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended());
}

TEST_F(ProgramRun, AFailedSaveIsShownAndALaterSaveWritesTheFile)
{
    Program program(" edit");
    const HWND form = program.WaitForVisibleForm();
    ASSERT_TRUE(form);
    ShareOutage outage;
    PostMessageA(SaveButton(form), BM_CLICK, 0, 0);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = program.Box()) != nullptr; }));
    EXPECT_EQ(TextOf(box), "Recensement");
    EXPECT_EQ(Program::BoxText(box), "Nom de fichier incorrect.");
    EXPECT_FALSE(IsWindowEnabled(form));  // modal to the whole program

    outage.End();
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !program.Box() && IsWindowEnabled(form); }));
    SendMessageA(SaveButton(form), BM_CLICK, 0, 0);
    EXPECT_EQ(ReadAll(ExportFile()), FixtureExport);
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended());
}

TEST_F(ProgramRun, AfterAnErrorBoxTheKeyboardGoesBackToTheControlThatHadIt)
{
    Program program(" edit");
    const HWND form = program.WaitForVisibleForm();
    ASSERT_TRUE(form);
    const HWND grid = Child(form, "TStringGrid");
    const HWND button = SaveButton(form);
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(form, grid); }));

    // A save while the share is away, its box dismissed from the keyboard.
    const auto failedSave = [&](const std::function<void()>& press) {
        ShareOutage outage;
        press();
        const HWND box = BoxInFront(program);
        ASSERT_TRUE(box);
        EXPECT_EQ(Program::BoxText(box), "Nom de fichier incorrect.");
        PressKey(VK_RETURN);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) && IsWindowEnabled(form); }));
    };

    // The button's notification alone, which leaves the focus in the grid.
    failedSave([&] {
        PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    });
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(form, grid); }));
    PressLetters("retape");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(Child(grid, "Edit")) == "retape"; }));
    PressKey(VK_RETURN);
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(form, button); }));

    failedSave([] { PressKey(VK_SPACE); });
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(form, button); }));

    // Brought back from its task-bar entry, which is the application window's;
    // the message sent after it returns once the program has taken the activation.
    SetForegroundWindow(program.Application());
    SendMessageA(program.Application(), WM_NULL, 0, 0);

    PressKey(VK_SPACE);
    std::string expected = FixtureExport;
    expected.replace(expected.find("Lower case names"), 16, "retape");
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(ExportFile()) == expected; })) << ReadAll(ExportFile());
    EXPECT_TRUE(HasFocus(form, button));
    EXPECT_FALSE(program.Box());
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended());
}

TEST_F(ProgramRun, AfterTheBoxOfAFailedScanTheKeyboardWorksInTheGrid)
{
    DeleteUninstallKey();
    Program program(" edit");
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = program.Box()) != nullptr; }));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    const HWND form = program.WaitForVisibleForm();
    ASSERT_TRUE(form);
    const HWND grid = Child(form, "TStringGrid");
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(form, grid); }));
    PressLetters("vu");
    EXPECT_TRUE(WaitUntil([&] { return TextOf(Child(grid, "Edit")) == "vu"; }));
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended());
}

TEST_F(ProgramRun, AnUnattendedFailureWaitsForTheUserThenEndsWithinASecond)
{
    const struct {
        const char* label;
        bool shareAway;
        const char* message;
    } cases[] = {
        {"share unreachable", true, "Nom de fichier incorrect."},
        {"uninstall key unreadable", false,
         "Echec \xE0 l'ouverture de la cl\xE9 '\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<ShareOutage> outage;
        if (c.shareAway)
            outage = std::make_unique<ShareOutage>();
        else
            DeleteUninstallKey();

        Program program("");
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = program.Box()) != nullptr; }));
        EXPECT_EQ(TextOf(box), "Recensement");
        EXPECT_EQ(Program::BoxText(box), c.message);

        std::this_thread::sleep_for(3s);  // three ticks come and go
        EXPECT_TRUE(program.Running());
        EXPECT_TRUE(IsWindow(box));

        outage.reset();
        const auto dismissed = Clock::now();
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
        ASSERT_TRUE(program.Ended(5s));
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - dismissed).count(), 2.5);
        EXPECT_EQ(program.ExitCode(), 0u);
        EXPECT_EQ(ReadAll(ExportFile()), "(missing)");  // no export after a failed scan
        ImportRegFixture("uninstall.reg");
    }
}

TEST_F(ProgramRun, StartsAsTheLauncherAsks)
{
    {
        // Minimized without activation: only the task-bar entry; restoring it shows the table.
        Program program(" show", SW_SHOWMINNOACTIVE);
        HWND application = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (application = program.Application()) && IsIconic(application); }));
        const HWND form = program.Form();
        EXPECT_FALSE(IsWindowVisible(form));
        SendMessageA(application, WM_SYSCOMMAND, SC_RESTORE, 0);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(form) != FALSE; }));
        EXPECT_FALSE(IsIconic(form));
        EXPECT_FALSE(IsZoomed(form));
        EXPECT_TRUE(IsWindowVisible(Child(form, "TStringGrid")));
        PostMessageA(form, WM_CLOSE, 0, 0);
        EXPECT_TRUE(program.Ended());
    }
    {
        // Unattended and maximized: the window shows, without its table, until the tick.
        Program program("", SW_SHOWMAXIMIZED);
        const HWND form = program.WaitForVisibleForm();
        ASSERT_TRUE(form);
        EXPECT_TRUE(IsZoomed(form));
        EXPECT_FALSE(IsWindowVisible(Child(form, "TStringGrid")));
        EXPECT_TRUE(program.Ended());
        EXPECT_EQ(ReadAll(ExportFile()), FixtureExport);
    }
    {
        // Unattended as usual: nothing but a minimized task-bar entry.
        Program program("");
        HWND application = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (application = program.Application()) && IsIconic(application); }));
        EXPECT_FALSE(IsWindowVisible(program.Form()));
        EXPECT_TRUE(program.Ended());
    }
}

}  // namespace
