#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace synthese {

// One file of the report, written under a temporary name beside its final
// one ("inventaire.csv.tmp") and moved into place only when complete, so a
// reader never sees half a report. Unless moved, the temporary file is
// removed when this ends, also when a failure ends the run.
class ReportFile {
public:
    ReportFile(const std::string& folder, const std::string& name);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    std::ostream& Stream() { return out_; }

    // Writes out what is buffered and closes the file; raises Exception when
    // anything written did not reach it.
    void Close();
    // Moves the closed file over the final one.
    void Publish();

private:
    void Check();

    std::string final_;
    std::string temporary_;
    std::vector<char> buffer_;
    std::ofstream out_;
    bool published_ = false;
};

}  // namespace synthese
