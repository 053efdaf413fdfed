// The real program's cell editor on a long cell of words against a short one,
// in the same run: F2 until the editor shows the cell's text, then three
// characters typed at its end. Prints the seconds each takes and the ratios of
// the long cell to the short one: the machine's load decides the seconds, the
// ratios say whether the editor's work grows with the text.
// usage: long_cell_bench RECENSEMENT_EXE (a Windows path) [long cell in KiB, 1024 by default]
#include "ProgramDriver.h"
#include "WineFixtures.h"
#include "WordsText.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace std::chrono_literals;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds from `since` until the editor holds `length` characters and has
// drawn them (its paint is sent, and so waited for, once the text is there);
// a negative figure if it never does.
double SecondsUntilShown(HWND grid, HWND& editor, std::size_t length, Clock::time_point since)
{
    const bool there = WaitUntil(
        [&] {
            return (editor = Child(grid, "Edit")) && IsWindowVisible(editor) &&
                   static_cast<std::size_t>(SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0)) == length;
        },
        600s);
    if (!there)
        return -1;
    UpdateWindow(editor);
    return Since(since);
}

struct Timing {
    double open, type;  // seconds
};

// F2 on the cell of that row, then "abc" typed at its end.
bool TimeCell(HWND grid, int row, std::size_t length, Timing& timing)
{
    ClickCell(grid, 0, row);
    SendMessageA(grid, WM_NULL, 0, 0);  // the click is taken before the clock starts
    HWND editor = nullptr;
    auto start = Clock::now();
    PostMessageA(grid, WM_KEYDOWN, VK_F2, 0);  // the caret goes to the end of the text
    timing.open = SecondsUntilShown(grid, editor, length, start);
    if (timing.open < 0)
        return false;
    start = Clock::now();
    Type(editor, "abc");
    timing.type = SecondsUntilShown(grid, editor, length + 3, start);
    PostMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
    return timing.type >= 0 && WaitUntil([&] { return !IsWindowVisible(editor); }, 600s);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::printf("usage: long_cell_bench RECENSEMENT_EXE [long cell in KiB]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::size_t kib = argc == 3 ? static_cast<std::size_t>(std::atoi(argv[2])) : 1024;
    const std::string shortCell = Words(1 << 10), longCell = Words(kib << 10);
    DeleteUninstallKey();
    WriteUninstallSubkey("A", {{"DisplayName", REG_SZ, shortCell + '\0'}, {"UninstallString", REG_SZ, "a.exe"}});
    WriteUninstallSubkey("B", {{"DisplayName", REG_SZ, longCell + '\0'}, {"UninstallString", REG_SZ, "b.exe"}});
    int status = 0;
    {
        Program program(" afficher", -1, argv[1]);
        const HWND form = program.WaitForVisibleForm(30s);
        Timing timings[2]{};
        if (!form || !TimeCell(Child(form, "TStringGrid"), 1, shortCell.size(), timings[0]) ||
            !TimeCell(Child(form, "TStringGrid"), 2, longCell.size(), timings[1])) {
            std::printf("the cell editor did not show the cell's text\n");
            status = 1;
        } else {
            std::printf("cell of %zu KiB of words: F2 %.3f s, three characters %.3f s; 1 KiB: %.3f s, %.3f s; "
                        "ratios %.1f and %.1f\n",
                        longCell.size() >> 10, timings[1].open, timings[1].type, timings[0].open, timings[0].type,
                        timings[1].open / timings[0].open, timings[1].type / timings[0].type);
        }
        if (form) {
            SendMessageA(SaveButton(form), BM_CLICK, 0, 0);  // as the test does, so that closing asks nothing
            PostMessageA(form, WM_CLOSE, 0, 0);
        }
        if (!program.Ended(600s))
            status = 1;
    }
    DeleteUninstallKey();
    return status;
}
