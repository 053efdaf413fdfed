#pragma once

#include "synthese/model/Changes.h"
#include "synthese/store/Memory.h"
#include "synthese/store/ReportFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synthese {

// The memory and the journal in the report folder: the earlier ones read, the
// new ones written as report files (published with the rest of the report or
// not at all), a damaged one set aside under a dated name.
class HistoryFiles {
public:
    // Starts the new memory. now dates the names of damaged files set aside.
    HistoryFiles(const std::string& reportFolder, std::int64_t now);

    // Where the earlier memory is, to open with memory::Reader.
    std::string EarlierMemory() const;

    // Appends a computer's record to the new memory.
    void Remember(std::string_view computer, std::int64_t date, const std::vector<std::string>& programs);
    // Appends a record memory::AppendComputerAsRead formed.
    void Remember(std::string_view record) { memory_.Write(record); }

    // Starts the new journal with the earlier one, copied as it is but for
    // the months before since's, which leave it for files of their own (see
    // Journal.h), and gives its changes dated from since on. False when there is an earlier journal
    // but not with the journal's header: the new journal then starts afresh.
    // Raises Exception when the earlier journal cannot be read.
    bool StartJournal(std::string_view since, std::vector<Change>& earlier);
    // Appends changes to the new journal, in the order given.
    void AppendToJournal(const std::vector<Change>& changes);

    // The dated name a damaged file will be kept under, once KeepDamagedAside
    // moves it there, before the new files are published in its place.
    std::string SetAside(std::string_view fileName);
    void KeepDamagedAside();

    ReportFile& Memory() { return memory_; }
    ReportFile& Journal() { return *journal_; }  // once started
    // The months' files the journal's old lines left for, once started: new files only.
    std::vector<ReportFile*> JournalMonths();

private:
    std::ostream& MonthFile(const std::string& month);

    std::string folder_;
    std::int64_t now_;
    ReportFile memory_;
    std::optional<ReportFile> journal_;
    std::map<std::string, std::unique_ptr<ReportFile>> months_;  // by month, "AAAA-MM"
    std::string record_;  // one computer's, reused
    std::vector<std::pair<std::string, std::string>> setAside_;  // file name, name aside
};

}  // namespace synthese
