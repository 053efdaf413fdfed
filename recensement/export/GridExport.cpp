#include "recensement/export/GridExport.h"

#include "recensement/export/InOutError.h"
#include "recensement/export/TextFile.h"
#include "common/files/Moves.h"
#include "common/files/SystemErrors.h"
#include "common/text/InventoryFormat.h"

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
                out.Write(inventory_format::LineEnd);
            else
                out.Write(std::string_view(&inventory_format::Separator, 1));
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

// The export's moves through the file calls it is given.
class ApiMoves : public files::Moves {
public:
    explicit ApiMoves(files::Api& api) : api_(api) {}
    files::Code Move(const std::string& from, const std::string& to) override
    {
        return api_.Replace(from, to) ? files::Success : api_.LastError();
    }
    files::Code Remove(const std::string& path) override
    {
        return api_.Delete(path) ? files::Success : api_.LastError();
    }
    bool IsBusy(files::Code code) override { return files::IsBusyOnWindows(code); }
    void Pause(std::uint32_t milliseconds) override { api_.Pause(milliseconds); }

private:
    files::Api& api_;
};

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
    ApiMoves moves(files);
    TextFile out(files, tempName);
    const files::Code error = files::WriteBeside(moves, tempName, fileName, [&] {
        WriteRows(out, grid);
        out.Close();
    });
    if (error != files::Success)
        throw EInOutError(error);
}

std::string InventoryPath(const std::string& folder, ComputerNameApi& names)
{
    return folder + GetLocalComputerName(names) + ".csv";
}
