// A long working session in the real main window, opened on a big inventory:
// paging, resizing a column, editing, saving to a share that fails every other
// time. Nothing a round creates may outlive it. The window runs in this process
// so that its GDI objects can be counted; the program's one argument, the
// number of rounds, makes it the interactive window.
#include "ProcessCensus.h"
#include "ProgramDriver.h"
#include "WineFixtures.h"
#include "recensement/app/Unit1.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>
#include <vector>

namespace {

int rounds = 0;

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Wine also reports where the real pointer is: it goes where the test says the mouse is.
LPARAM At(HWND hwnd, int x, int y)
{
    POINT screen{x, y};
    ClientToScreen(hwnd, &screen);
    SetCursorPos(screen.x, screen.y);
    return MAKELPARAM(x, y);
}

// Presses OK on each error box of the window's thread, as the user would.
class BoxDismisser {
public:
    explicit BoxDismisser(DWORD thread) : thread_(thread), watcher_([this] { Watch(); }) {}
    ~BoxDismisser()
    {
        stop_ = true;
        watcher_.join();
    }
    int Dismissed() const { return dismissed_; }

private:
    // A named callback, as a lambda would have the wrong calling convention in the PE32 build.
    static BOOL CALLBACK FindVisibleBox(HWND hwnd, LPARAM found)
    {
        if (ClassOf(hwnd) != "#32770" || !IsWindowVisible(hwnd))
            return TRUE;
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }

    void Watch()
    {
        while (!stop_) {
            HWND box = nullptr;
            EnumThreadWindows(thread_, FindVisibleBox, reinterpret_cast<LPARAM>(&box));
            if (box) {
                // As a reader would, only once it has drawn itself (what it draws with stays cached).
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                // Counted before it closes: the window's thread goes on as soon as it has.
                ++dismissed_;
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                WaitUntil([&] { return !IsWindow(box); });
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    DWORD thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> dismissed_{0};
    std::thread watcher_;
};

HWND TopLevelWithAChild()
{
    const HWND parent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, parent, nullptr, nullptr, nullptr);
    return parent;
}

std::vector<HGDIOBJ> GdiObjects()
{
    return {CreateSolidBrush(0), CreatePen(PS_SOLID, 1, 0), CreateBitmap(4, 4, 1, 32, nullptr),
            CreateFontA(13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma")};
}

TEST(Census, SeesWhatIsCreatedOnPurposeAndFreed)
{
    // A first window and a first font bring helpers that stay (the thread's IME
    // window lives while the thread has a window): let them come first.
    const HWND anchor = TopLevelWithAChild();
    for (HGDIOBJ object : GdiObjects())
        DeleteObject(object);
    const Census before = TakeCensus();

    const HWND parent = TopLevelWithAChild();
    const std::vector<HGDIOBJ> objects = GdiObjects();
    const HANDLE events[] = {CreateEventA(nullptr, FALSE, FALSE, nullptr), CreateEventA(nullptr, FALSE, FALSE, nullptr),
                             CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    const SIZE_T size = 8 << 20;
    void* memory = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    std::memset(memory, 1, size);

    const Census during = TakeCensus();
    DestroyWindow(parent);
    for (HGDIOBJ object : objects)
        DeleteObject(object);
    for (HANDLE event : events)
        CloseHandle(event);
    VirtualFree(memory, 0, MEM_RELEASE);
    const Census after = TakeCensus();
    DestroyWindow(anchor);

    EXPECT_EQ(during.windows, before.windows + 2);
    EXPECT_EQ(during.gdiObjects, before.gdiObjects + 4);
    EXPECT_EQ(during.kernelHandles, before.kernelHandles + 3);
    EXPECT_GE(during.privateKiB, before.privateKiB + 8000);
    EXPECT_TRUE(after.SameObjects(before)) << after << " after, " << before << " before";
    EXPECT_LT(after.privateKiB, during.privateKiB - 7000);
}

TEST(LongSession, LeavesNothingBehindRoundAfterRound)
{
    const int rows = 20000;
    DeleteUninstallKey();
    WriteNumberedPrograms(rows);
    DeleteFileA(ExportFile().c_str());

    TApplication application;
    TForm1 form(application);
    application.SetMainForm(form);
    ASSERT_EQ(form.Inventory.RowCount(), rows + 1);
    ShowWindow(application.Handle(), SW_SHOWNA);
    form.Show();
    const HWND grid = form.StringGrid1.Handle();
    const HWND button = form.Button1.Handle();
    BoxDismisser dismisser(GetCurrentThreadId());
    Pump();

    const int settled = 10;  // both ways a save can end have run a few times, with whatever they cache
    Census reference;
    int failedSaves = 0;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const int page : {SB_PAGEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_PAGEUP, SB_TOP}) {
            SendMessageA(grid, WM_VSCROLL, page, 0);
            UpdateWindow(grid);
        }
        ASSERT_EQ(form.StringGrid1.TopRow(), 1);

        const int line = form.StringGrid1.ColWidth(0);
        const int newWidth = line + (round % 2 ? 40 : -40);
        SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, At(grid, line, 10));
        SendMessageA(grid, WM_MOUSEMOVE, MK_LBUTTON, At(grid, newWidth, 10));
        SendMessageA(grid, WM_LBUTTONUP, 0, At(grid, newWidth, 10));
        ASSERT_EQ(form.StringGrid1.ColWidth(0), newWidth);

        const int row = 1 + round % 10;
        const std::string text = "Tour " + std::to_string(round) + " \xE9" "dit\xE9";
        const LPARAM cell = At(grid, 20, 25 * row + 12);
        SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, cell);
        SendMessageA(grid, WM_LBUTTONUP, 0, cell);
        for (char c : text)
            SendMessageA(grid, WM_CHAR, static_cast<unsigned char>(c), 0);
        SendMessageA(Child(grid, "Edit"), WM_KEYDOWN, VK_RETURN, 0);
        ASSERT_EQ(form.Inventory.Cell(0, row), text);

        if (round % 2) {
            ShareOutage outage;
            SendMessageA(button, BM_CLICK, 0, 0);
            ++failedSaves;
        } else {
            SendMessageA(button, BM_CLICK, 0, 0);
            ASSERT_NE(ReadAll(ExportFile()).find(text), std::string::npos);
        }
        ASSERT_EQ(dismisser.Dismissed(), failedSaves);
        Pump();

        const Census now = TakeCensus();
        if (round == settled) {
            reference = now;
        } else if (round > settled) {
            ASSERT_TRUE(now.SameObjects(reference)) << now << " now, " << reference << " after round " << settled;
        }
        if (round % 50 == 0 || round == settled)
            std::cout << "round " << round << ": " << now << std::endl;
    }
    const long grownKiB = TakeCensus().privateKiB - reference.privateKiB;
    std::cout << "private memory grew by " << grownKiB << " KiB over " << rounds - settled << " rounds" << std::endl;
    EXPECT_LT(grownKiB, 2048);
    PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
    Pump();
    DeleteUninstallKey();
}

}  // namespace

// The one argument, the number of rounds, is also what opens the window interactively.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    rounds = argc == 2 ? std::atoi(argv[1]) : 0;
    if (rounds < 20) {
        std::fprintf(stderr, "usage: session_tests ROUNDS (20 or more), and nothing else\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
