// Does the cost per program stay flat as inventories grow? Each figure is the
// time per row at a size, divided by the time per row at the reference size,
// both measured in this run: about 1 means linear, 10 would mean quadratic.
#include "recensement/export/GridExport.h"
#include "recensement/inventory/InventoryTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// A file system that takes every byte and keeps none.
class NullFiles : public files::Api {
public:
    bool CreateForWriting(const std::string&, files::Handle& handle) override { return handle = 1, true; }
    std::uint32_t FileType(files::Handle) override { return files::TypeDisk; }
    bool Write(files::Handle, const char*, std::uint32_t size, std::uint32_t& written) override
    {
        written = size;
        return true;
    }
    bool Flush(files::Handle) override { return true; }
    bool Close(files::Handle) override { return true; }
    bool Replace(const std::string&, const std::string&) override { return true; }
    bool Delete(const std::string&) override { return true; }
    std::uint32_t LastError() override { return 0; }
    void Pause(std::uint32_t) override {}
    std::uint32_t ProcessId() override { return 1; }
    std::vector<files::FoundFile> FindFiles(const std::string&) override { return {}; }
    std::uint64_t Now() override { return 0; }
};

void FillAsTheScanDoes(InventoryTable& table, int rows)
{
    for (int n = 0; n < rows; ++n) {
        table.SetCell(0, n + 1, "Programme " + std::to_string(n));
        table.SetCell(1, n + 1, "MsiExec.exe /X{00000000-0000-0000-0000-" + std::to_string(n) + "}");
        table.SetRowCount(n + 2);
    }
}

// Best of a few runs, in nanoseconds per row.
double NanosecondsPerRow(int rows, const std::function<void()>& work)
{
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count() / rows);
    }
    return best;
}

void Report(const char* what, const std::function<double(int)>& perRow)
{
    const int reference = 10000;
    const double base = perRow(reference);
    std::printf("%-28s per-row cost relative to %d rows:", what, reference);
    for (int rows : {1000, 10000, 100000, 400000})
        std::printf("  %d: %.2f", rows, perRow(rows) / base);
    std::printf("\n");
}

}  // namespace

int main()
{
    Report("fill the table", [](int rows) {
        return NanosecondsPerRow(rows, [rows] {
            InventoryTable table;
            FillAsTheScanDoes(table, rows);
        });
    });
    Report("export the table", [](int rows) {
        InventoryTable table;
        FillAsTheScanDoes(table, rows);
        NullFiles files;
        return NanosecondsPerRow(rows, [&] { WriteGridToFile(files, table, "x.csv"); });
    });
}
