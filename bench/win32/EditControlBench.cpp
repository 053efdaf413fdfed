// The system's single-line edit box alone, with no code of Recensement: set up as
// the grid's cell editor is (same styles, limit and font), given a cell of short
// words, then three characters typed at its end. It prints what each costs per
// KiB of text at several sizes against the smallest, measured in this run: a
// ratio that stays near 1 means the box's work grows with the text, not with its
// square. usage: edit_control_bench [largest KiB, 1024 by default]
#include "WordsText.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Costs {
    double open, type;  // seconds
};

Costs Measure(HWND editor, const std::string& text)
{
    auto start = Clock::now();
    SetWindowTextA(editor, text.c_str());
    const int end = GetWindowTextLengthA(editor);
    SendMessageA(editor, EM_SETSEL, end, end);
    UpdateWindow(editor);
    const double open = Since(start);
    start = Clock::now();
    for (const char c : {'a', 'b', 'c'}) {
        SendMessageA(editor, WM_CHAR, static_cast<unsigned char>(c), 0);
        UpdateWindow(editor);
    }
    return {open, Since(start)};
}

}  // namespace

int main(int argc, char** argv)
{
    const int largest = argc > 1 ? std::atoi(argv[1]) : 1024;
    const HWND top = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 200, nullptr,
                                     nullptr, nullptr, nullptr);
    const HWND editor = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 2, 2, 265, 22, top,
                                        nullptr, nullptr, nullptr);
    const HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    SendMessageA(editor, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(editor, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    SetFocus(editor);

    Measure(editor, Words(1 << 10));  // warm: the first use loads the fonts
    const int smallest = largest / 8 > 0 ? largest / 8 : 1;
    const Costs base = Measure(editor, Words(static_cast<std::size_t>(smallest) << 10));
    std::printf("edit box alone, %d KiB of words: text set and drawn %.3f s, three characters %.3f s\n", smallest,
                base.open, base.type);
    for (int kib = smallest * 2; kib <= largest; kib *= 2) {
        const Costs c = Measure(editor, Words(static_cast<std::size_t>(kib) << 10));
        const double scale = static_cast<double>(kib) / smallest;
        std::printf("edit box alone, %d KiB of words: text set and drawn %.3f s, three characters %.3f s; "
                    "cost per KiB / at %d KiB: %.2f and %.2f\n",
                    kib, c.open, c.type, smallest, c.open / base.open / scale, c.type / base.type / scale);
    }
    DestroyWindow(top);
    DeleteObject(font);
    return 0;
}
