// The real Recensement.exe, launched as a logon script or a user would, and
// watched from outside: its windows, its boxes, its file and its exit.
#include "EmulatedTime.h"
#include "ProgramDriver.h"
#include "UninstallFixture.h"
#include "WineFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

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

class ProgramRun : public UninstallFixture {};

TEST_F(ProgramRun, WithoutOneArgumentItExportsAndEndsByItselfAfterASecond)
{
    for (const std::string arguments : {"", " two arguments", " \"\""}) {
        DeleteFileA(ExportFile().c_str());
        Program program(arguments);
        ASSERT_TRUE(program.Ended()) << "[" << arguments << "]";
        const double seconds = program.SecondsSinceStart();
        EXPECT_GT(seconds, 0.9) << arguments;
        EXPECT_LT(seconds, 6.0 * WaitScale()) << arguments;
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
    EXPECT_EQ(program.ExitCode(), 0u);  // a window the user closed
}

TEST_F(ProgramRun, AnUnattendedFailureWaitsForTheUserThenEndsWithinASecond)
{
    const struct {
        const char* label;
        bool shareAway;
        const char* message;
        DWORD exitCode;  // so that a script can tell a failed scan from a failed export
    } cases[] = {
        {"share unreachable", true, "Nom de fichier incorrect.", 2},
        {"uninstall key unreadable", false,
         "Echec \xE0 l'ouverture de la cl\xE9 '\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall'", 1},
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
        EXPECT_EQ(program.ExitCode(), c.exitCode);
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
