// The real program against registries far beyond a PC's: tens of thousands of
// programs, texts of a mebibyte, value names of the greatest length. Every
// byte reaches the file and the grid's editor.
#include "ProgramDriver.h"
#include "WineFixtures.h"

#include "WordsText.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace std::chrono_literals;

// RECENSEMENT_STRESS_ROWS=100000 runs the first test at that size.
int StressRows()
{
    const char* rows = std::getenv("RECENSEMENT_STRESS_ROWS");
    return rows ? std::atoi(rows) : 20000;
}

// Where two long texts part, rather than both texts in a failure message.
std::string Difference(const std::string& actual, const std::string& expected)
{
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    if (at == actual.size() && at == expected.size())
        return "";
    return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
           ", first difference at byte " + std::to_string(at) + ": [" + actual.substr(at, 40) + "] instead of [" +
           expected.substr(at, 40) + "]";
}

// Every byte that survives the ANSI code page both ways, none that ends a line.
std::string Text(std::size_t size, int start)
{
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; text.size() < size; ++i) {
        const int code = 0x20 + static_cast<int>((i + start) % 0xC0);
        text += static_cast<char>(code < 0x80 ? code : code + 0x20);
    }
    return text;
}

std::string UnattendedExport(std::chrono::seconds timeout)
{
    Program program("");
    EXPECT_TRUE(program.Ended(timeout));
    EXPECT_EQ(program.ExitCode(), 0u);
    return ReadAll(ExportFile());
}

class Stress : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeleteUninstallKey();
        DeleteFileA(ExportFile().c_str());
    }
    void TearDown() override { DeleteUninstallKey(); }
};

TEST_F(Stress, EveryProgramOfAHugeRegistryIsExportedInOrder)
{
    const int rows = StressRows();
    const std::string expected = WriteNumberedPrograms(rows);
    EXPECT_EQ(Difference(UnattendedExport(std::chrono::seconds(60 + rows / 200)), expected), "");
}

TEST_F(Stress, HugeTextsReachTheFileAndTheEditorWhole)
{
    const std::string name = Text(1 << 20, 0);
    const std::string command = Text(256 << 10, 7);
    WriteUninstallSubkey("Enorme", {{"DisplayName", REG_SZ, name + '\0'}, {"UninstallString", REG_SZ, command + '\0'}});
    WriteUninstallSubkey("Ordinaire", {{"DisplayName", REG_SZ, "Ordinaire"}, {"UninstallString", REG_SZ, "o.exe"}});
    EXPECT_EQ(Difference(UnattendedExport(60s), ";\r\n" + name + ";" + command + "\r\nOrdinaire;o.exe\r\n"), "");

    Program program(" afficher");
    const HWND form = program.WaitForVisibleForm(30s);
    ASSERT_TRUE(form);
    const HWND grid = Child(form, "TStringGrid");
    for (const auto& [col, text] : {std::pair{0, name}, std::pair{1, command}}) {
        ClickCell(grid, col, 1);
        PostMessageA(grid, WM_KEYDOWN, VK_F2, 0);
        HWND editor = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (editor = Child(grid, "Edit")) && IsWindowVisible(editor); }, 30s));
        ASSERT_TRUE(WaitUntil([&] { return TextOf(editor).size() == text.size(); }, 30s)) << col;
        EXPECT_EQ(Difference(TextOf(editor), text), "") << col;
        PostMessageA(editor, WM_KEYDOWN, VK_ESCAPE, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(editor); }, 30s));
    }
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended(30s));
}

TEST_F(Stress, TextTypedAtTheEndOfAHundredKilobyteCellIsSaved)
{
    const std::string name = Text(100 << 10, 3);
    WriteUninstallSubkey("Long", {{"DisplayName", REG_SZ, name + '\0'}, {"UninstallString", REG_SZ, "l.exe"}});
    Program program(" afficher");
    const HWND form = program.WaitForVisibleForm(30s);
    ASSERT_TRUE(form);
    const HWND grid = Child(form, "TStringGrid");
    ClickCell(grid, 0, 1);
    PostMessageA(grid, WM_KEYDOWN, VK_F2, 0);  // the caret goes to the end of the text
    HWND editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (editor = Child(grid, "Edit")) && IsWindowVisible(editor); }, 30s));
    Type(editor, " fin");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(editor).size() == name.size() + 4; }, 30s)) << TextOf(editor).size();
    PostMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(editor); }, 30s));
    SendMessageA(SaveButton(form), BM_CLICK, 0, 0);
    EXPECT_EQ(Difference(ReadAll(ExportFile()), ";\r\n" + name + " fin;l.exe\r\n"), "");
    EXPECT_FALSE(program.Box());
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended(30s));
}

TEST_F(Stress, ValueNamesOfTheGreatestLengthAreEnumeratedBesideTheWantedOnes)
{
    const std::size_t longest = 16383;
    const std::string likeDisplayName = "DisplayName" + std::string(longest - 11, 'x');
    const std::string other(longest, 'W');
    WriteUninstallSubkey("Longs", {{likeDisplayName, REG_SZ, "faux"},
                                   {"DisplayName", REG_SZ, "Noms longs"},
                                   {other, REG_DWORD, std::string("\x01\x00\x00\x00", 4)},
                                   {"UninstallString", REG_SZ, "longs.exe"}});
    WriteUninstallSubkey("Seulement longs", {{likeDisplayName, REG_SZ, "faux"}, {other, REG_SZ, "faux"}});
    EXPECT_EQ(UnattendedExport(60s), ";\r\nNoms longs;longs.exe\r\n");
}

// RECENSEMENT_LONG_CELL_KIB sets the long cell's size (1024 by default).
std::size_t LongCellSize()
{
    const char* kib = std::getenv("RECENSEMENT_LONG_CELL_KIB");
    return static_cast<std::size_t>(kib ? std::atoi(kib) : 1024) << 10;
}

// Until the editor holds `length` characters and has drawn them: its paint is
// sent, and so waited for, once the text is there.
void WaitUntilShown(HWND grid, HWND& editor, std::size_t length)
{
    const bool there = WaitUntil(
        [&] {
            return (editor = Child(grid, "Edit")) && IsWindowVisible(editor) &&
                   static_cast<std::size_t>(SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0)) == length;
        },
        600s);
    EXPECT_TRUE(there) << length;
    UpdateWindow(editor);
}

// F2 on a long cell of words and on a short one, then three characters typed at
// each one's end: both open, take the typing and reach the file whole. What each
// step costs, the long cell against the short one, bench/win32/LongCellBench.cpp prints.
TEST_F(Stress, ACellOfAMebibyteOfWordsOpensAndTakesTypingAsAShortOneDoes)
{
    const std::string shortCell = Words(1 << 10), longCell = Words(LongCellSize());
    WriteUninstallSubkey("A", {{"DisplayName", REG_SZ, shortCell + '\0'}, {"UninstallString", REG_SZ, "a.exe"}});
    WriteUninstallSubkey("B", {{"DisplayName", REG_SZ, longCell + '\0'}, {"UninstallString", REG_SZ, "b.exe"}});
    Program program(" afficher");
    const HWND form = program.WaitForVisibleForm(30s);
    ASSERT_TRUE(form);
    const HWND grid = Child(form, "TStringGrid");
    for (int row : {1, 2}) {
        const std::string& text = row == 1 ? shortCell : longCell;
        ClickCell(grid, 0, row);
        SendMessageA(grid, WM_NULL, 0, 0);  // the click is taken before the key
        HWND editor = nullptr;
        PostMessageA(grid, WM_KEYDOWN, VK_F2, 0);  // the caret goes to the end of the text
        WaitUntilShown(grid, editor, text.size());
        Type(editor, "abc");
        WaitUntilShown(grid, editor, text.size() + 3);
        PostMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(editor); }, 600s));
    }
    SendMessageA(SaveButton(form), BM_CLICK, 0, 0);
    EXPECT_EQ(Difference(ReadAll(ExportFile()), ";\r\n" + shortCell + "abc;a.exe\r\n" + longCell + "abc;b.exe\r\n"), "");
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended(600s));
}

}  // namespace
