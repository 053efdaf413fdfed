#include "export/GridExport.h"

#include "export/BusyRetry.h"
#include "export/InOutError.h"
#include "export/LineFormat.h"
#include "export/TextFile.h"

#include <algorithm>
#include <atomic>

#ifndef RECENSEMENT_SERVER
#error "RECENSEMENT_SERVER names the file server that collects the inventories"
#endif

namespace {

void WriteRows(TextFile& out, const InventoryTable& grid)
{
    const int rowCount = grid.RowCount();
    for (int row = 0; row < rowCount; ++row) {
        const int colCount = grid.ColCount;
        for (int col = 0; col < colCount; ++col) {
            out.Write(grid.Cell(col, row));
            if (col == colCount - 1)
                out.Write(line_format::LineEnd);
            else
                out.Write(std::string_view(&line_format::Separator, 1));
        }
    }
}

// Each export of each process writes its own temporary file: on a terminal
// server many sessions of one computer log on at once, and a slow logon can
// overlap the next, so two runs may export the same inventory together.
// Only the move into place is shared, and it waits for a busy target.
std::string TemporaryName(files::Api& files, const std::string& fileName)
{
    static std::atomic<std::uint32_t> exports{0};
    return fileName + "." + std::to_string(files.ProcessId()) + "-" + std::to_string(++exports) + ".tmp";
}

}  // namespace

std::string ExportFolder()
{
    return "\\\\" RECENSEMENT_SERVER "\\Riduvodu\\Ressource\\recensement\\";
}

std::string GetLocalComputerName(ComputerNameApi& api)
{
    char buffer[16] = {};
    std::uint32_t size = sizeof buffer;
    if (!api.QueryComputerName(buffer, size))
        return {};
    return std::string(buffer, std::find(std::begin(buffer), std::end(buffer), '\0'));
}

void WriteGridToFile(files::Api& files, const InventoryTable& grid, const std::string& fileName)
{
    const std::string tempName = TemporaryName(files, fileName);
    TextFile out(files, tempName);
    try {
        WriteRows(out, grid);
        out.Close();
        std::uint32_t error = 0;
        if (!RetryWhileBusy(files, [&] { return files.Replace(tempName, fileName); }, error))
            throw EInOutError(error);
    } catch (const EInOutError&) {
        // Never leave a partial export where a reader of the folder could take it for a whole one.
        out.Release();
        std::uint32_t ignored = 0;
        RetryWhileBusy(files, [&] { return files.Delete(tempName); }, ignored);
        throw;
    }
}

std::string InventoryPath(ComputerNameApi& names)
{
    return ExportFolder() + GetLocalComputerName(names) + ".csv";
}
