#pragma once

#include "TemporaryFolder.h"
#include "WholeFiles.h"

#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace synthese::test {

// A share whose inventories carry the dates a test gives them, for runs made
// one after another at times of the test's choosing.
class DatedShare : public TemporaryFolder {
protected:
    static constexpr std::int64_t Start = 1781524800;  // 2026-06-15 12:00 UTC
    static constexpr std::int64_t Hour = 3600;
    static constexpr std::int64_t Day = 24 * Hour;

    // An inventory as Recensement writes it, dated.
    void Inventory(const std::string& computer, const std::vector<std::string>& programs, std::int64_t date)
    {
        std::string bytes = ";\r\n";
        for (const std::string& program : programs)
            bytes += program + ";uninstall.exe\r\n";
        Dated(computer, bytes, date);
    }
    void Dated(const std::string& computer, const std::string& bytes, std::int64_t date)
    {
        const std::filesystem::path path = share / (computer + ".csv");
        WriteFile(path, bytes);
        const timespec times[2] = {{static_cast<time_t>(date), 0}, {static_cast<time_t>(date), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
};

}  // namespace synthese::test
