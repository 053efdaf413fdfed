#pragma once

#include "synthese/store/WriteBehind.h"
#include "synthese/system/FileMoves.h"
#include "synthese/system/OutputFile.h"

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace synthese {

// One file of the report, written under a temporary name of this run's own
// beside its final one ("inventaire.csv.synthese-<run>.tmp") and moved into
// place with the others only when all are complete, so a reader never sees
// half a report. Unless moved, the temporary file is removed when this ends,
// also when a failure ends the run.
class ReportFile {
public:
    ReportFile(const std::string& folder, const std::string& name);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    std::ostream& Stream() { return out_; }
    void Write(std::string_view text) { out_.write(text.data(), static_cast<std::streamsize>(text.size())); }

    // Writes out what is buffered and closes the file; raises Exception, with
    // the system's reason (disk full, read-only...), when anything written did
    // not reach it.
    void Close();

    const std::string& FinalPath() const { return final_; }
    const std::string& TemporaryPath() const { return temporary_; }
    void MarkPublished() { published_ = true; }

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(folder::OutputFile& file);
        // Waits for what was handed over: the first failure, or Success.
        folder::SystemCode Finish();

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        void Drain();
        WriteBehind writer_;
        WriteBehind::Block bytes_;
    };

    void Check(folder::SystemCode code);

    std::string final_;
    std::string temporary_;
    folder::OutputFile file_;
    Buffer buffer_;
    std::ostream out_;
    bool published_ = false;
};

// Closes the files and moves them all into place, or none: see Publish.
void PublishTogether(const std::vector<ReportFile*>& files,
                     folder::FileMoves& moves = folder::SystemMoves());

}  // namespace synthese
