// Figures of Recensement under Wine, each a ratio against a reference measured
// in this same run (these machines are noisy):
// - the whole unattended run against the floor (the least registry reading that
//   gives the same file) and against `reg query /s`, alternating runs, medians;
//   beside it, the scan and export alone, without the run's fixed one-second close
//   timer, against the floor's reading and writing, both in this process;
// - the cost per subkey of the scan and the export at two sizes;
// - the grid's repaint and paging with a huge table against a small one;
// - the private memory a huge table takes against its text bytes.
#include "FloorScan.h"
#include "ProcessCensus.h"
#include "WineFixtures.h"
#include "recensement/export/GridExport.h"
#include "recensement/inventory/UninstallScan.h"
#include "recensement/platform/win32/Win32Files.h"
#include "recensement/platform/win32/Win32Registry.h"
#include "recensement/ui/StringGrid.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A program's eight values, of four types, as installers write them.
void WriteMixedPrograms(int count)
{
    for (int n = 0; n < count; ++n) {
        char key[32];
        std::snprintf(key, sizeof key, "{%08X-1111-4000-8000-00000000A001}", n);
        const std::string number = std::to_string(n);
        const std::string dword("\x20\x03\x00\x00", 4);
        WriteUninstallSubkey(key, {{"DisplayVersion", REG_SZ, "1." + number + '\0'},
                                   {"Publisher", REG_SZ, "Editeur " + number + '\0'},
                                   {"DisplayName", REG_SZ, "Programme " + number + " (x64)" + '\0'},
                                   {"EstimatedSize", REG_DWORD, dword},
                                   {"InstallDate", REG_SZ, std::string("20240115") + '\0'},
                                   {"UninstallString", REG_EXPAND_SZ, "MsiExec.exe /X" + std::string(key) + '\0'},
                                   {"NoModify", REG_DWORD, std::string("\x01\x00\x00\x00", 4)},
                                   {"Signature", REG_BINARY, std::string(16, '\x5A')}});
    }
}

void Replace(int count)
{
    DeleteUninstallKey();
    WriteMixedPrograms(count);
}

// Runs a command line to its end, its output thrown away; its time in seconds.
double TimedRun(const std::string& commandLine)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = nul;
    PROCESS_INFORMATION process{};
    std::string line = commandLine;
    const auto start = Clock::now();
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("cannot run %s\n", commandLine.c_str());
        std::exit(1);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(nul);
    return seconds;
}

// Recensement's scan and export of the table, as its unattended run does them.
void ScanAndExport(const std::string& path)
{
    Win32Registry registry;
    Win32Files files;
    InventoryTable table;
    ReadUninstallEntries(registry, table);
    WriteGridToFile(files, table, path);
}

void AgainstTheFloorAndRegQuery(const std::string& recensement, const std::string& floorReader)
{
    const int subkeys = 5000, runs = 5;
    Replace(subkeys);
    const std::string regQuery = "reg.exe query \"HKLM" + UninstallKeyPath + "\" /s";
    std::vector<double> program, floor, query;
    for (int run = 0; run < runs; ++run) {
        program.push_back(TimedRun("\"" + recensement + "\""));
        floor.push_back(TimedRun("\"" + floorReader + "\""));
        query.push_back(TimedRun(regQuery));
    }
    Win32ComputerName names;
    const std::string path = InventoryPath(ExportFolder(), names);
    const std::string floorPath = path.substr(0, path.size() - 4) + ".floor.csv";
    const std::string exported = ReadAll(path);
    if (exported != ReadAll(floorPath) || exported.size() < 100000) {
        std::printf("the program and the floor do not write the same file (%zu and %zu bytes)\n", exported.size(),
                    ReadAll(floorPath).size());
        std::exit(1);
    }
    std::vector<double> scan, floorScan;
    for (int run = 0; run < runs; ++run) {
        scan.push_back(SecondsOf([&] { ScanAndExport(path); }));
        floorScan.push_back(SecondsOf([&] { WriteFloorFile(floorPath, FloorInventory()); }));
    }
    if (ReadAll(path) != ReadAll(floorPath)) {
        std::printf("in process, the scan and the floor do not write the same file\n");
        std::exit(1);
    }
    std::printf("%d subkeys of 8 values, medians of %d alternating runs: Recensement.exe %.2f s (with its fixed "
                "1 s close timer), floor %.2f s, reg query %.2f s\n",
                subkeys, runs, Median(program), Median(floor), Median(query));
    std::printf("  Recensement / floor     = %.2f   (goal 1.1 at most)\n", Median(program) / Median(floor));
    std::printf("  Recensement / reg query = %.2f   (goal 0.4 at most)\n", Median(program) / Median(query));
    std::printf("scan and export alone, in process: Recensement's %.2f s, the floor's %.2f s\n", Median(scan),
                Median(floorScan));
    std::printf("  scan and export / floor = %.2f\n", Median(scan) / Median(floorScan));
}

// The scan and the export of the real code in this process, per subkey, best of three.
double SecondsPerSubkey(int subkeys)
{
    Replace(subkeys);
    Win32Registry registry;
    Win32Files files;
    Win32ComputerName names;
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        InventoryTable table;
        best = std::min(best, SecondsOf([&] {
                            ReadUninstallEntries(registry, table);
                            WriteGridToFile(files, table, InventoryPath(ExportFolder(), names));
                        }));
    }
    return best / subkeys;
}

void Scaling()
{
    const double small = SecondsPerSubkey(1000);
    const double large = SecondsPerSubkey(20000);
    std::printf("scan and export per subkey: %.1f us at 1,000, %.1f us at 20,000\n", small * 1e6, large * 1e6);
    std::printf("  20,000 / 1,000          = %.2f   (goal 1.2 at most)\n", large / small);
}

void Fill(InventoryTable& table, int rows)
{
    for (int row = 1; row <= rows; ++row) {
        const std::string number = std::to_string(row);
        table.SetCell(0, row, "Programme " + number + " (x64)");
        table.SetCell(1, row, "MsiExec.exe /X{" + number + "-1111-4000-8000-00000000A001}");
        table.SetRowCount(row + 1);
    }
}

struct GridFigures {
    double repaint;  // the whole window, seconds
    double page;     // one page down and its repaint, seconds, paging top to bottom
    int pages;
    int visibleRows;
};

GridFigures TimeGrid(int rows)
{
    const HWND parent = CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 940, 500,
                                        nullptr, nullptr, nullptr, nullptr);
    InventoryTable table;
    Fill(table, rows);
    GridFigures figures{1e300, 1e300, 0, 0};
    {
        TStringGrid grid(parent, table, {267, 627}, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        grid.SetBounds(0, 41, 932, 425);
        grid.TableChanged();
        figures.visibleRows = grid.VisibleRowCount();
        for (int run = 0; run < 20; ++run)
            figures.repaint = std::min(figures.repaint, SecondsOf([&] {
                RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            }));
        // A page: the page-down request, then the grid drawn whole, paging from top
        // to bottom as often as it takes to page 2,000 times at least. A table that
        // fits in the window pages down without moving.
        const double seconds = SecondsOf([&] {
            while (figures.pages < 2000) {
                SendMessageA(grid.Handle(), WM_VSCROLL, SB_TOP, 0);
                for (bool moved = true; moved && (figures.pages < 2000 || rows > 10000); ++figures.pages) {
                    const int top = grid.TopRow();
                    SendMessageA(grid.Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
                    RedrawWindow(grid.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                    moved = grid.TopRow() != top || rows <= grid.VisibleRowCount();
                }
            }
        });
        figures.page = seconds / figures.pages;
    }
    DestroyWindow(parent);
    return figures;
}

void Grid()
{
    const GridFigures small = TimeGrid(10);
    // One row more than fit: the same cells and scroll bar drawn as with 100,000 rows.
    const int screenfulRows = small.visibleRows + 1;
    const GridFigures screenful = TimeGrid(screenfulRows);
    const GridFigures thousand = TimeGrid(1000);
    const GridFigures large = TimeGrid(100000);
    std::printf("grid, whole-window repaint: %.2f ms with 10 rows, %.2f ms with %d, %.2f ms with 100,000\n",
                small.repaint * 1e3, screenful.repaint * 1e3, screenfulRows, large.repaint * 1e3);
    std::printf("grid, a page down and its repaint: %.2f ms with 10 rows (not moving), %.2f ms with 1,000, "
                "%.2f ms with 100,000 (%d pages top to bottom)\n",
                small.page * 1e3, thousand.page * 1e3, large.page * 1e3, large.pages);
    std::printf("  repaint 100,000 / 10    = %.2f   (goal 1.2 at most)\n", large.repaint / small.repaint);
    std::printf("  page 100,000 / 10       = %.2f   (goal 1.2 at most)\n", large.page / small.page);
    std::printf("  repaint 100,000 / %d    = %.2f   (the same cells and scroll bar drawn)\n", screenfulRows,
                large.repaint / screenful.repaint);
    std::printf("  page 100,000 / 1,000    = %.2f   (both moving a page each time)\n", large.page / thousand.page);
}

void Memory()
{
    const long before = TakeCensus().privateKiB;
    InventoryTable table;
    Fill(table, 100000);
    const long after = TakeCensus().privateKiB;
    std::size_t textBytes = 0;
    for (int row = 1; row < table.RowCount(); ++row)
        textBytes += table.Cell(0, row).size() + table.Cell(1, row).size();
    const double extra = (after - before) * 1024.0;
    std::printf("a 100,000-row table: %.1f MiB of text, %.1f MiB more private memory\n",
                static_cast<double>(textBytes) / 1048576.0,
                extra / 1048576.0);
    std::printf("  private memory / text   = %.2f   (goal 3 at most)\n", extra / static_cast<double>(textBytes));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::printf("usage: wine_bench RECENSEMENT_EXE FLOOR_READER_EXE (Windows paths)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Memory();
    Grid();
    AgainstTheFloorAndRegQuery(argv[1], argv[2]);
    Scaling();
    DeleteUninstallKey();
    return 0;
}
