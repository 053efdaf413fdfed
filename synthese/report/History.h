#pragma once

#include "synthese/model/Changes.h"
#include "synthese/store/Memory.h"
#include "synthese/store/ReportFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace synthese {

// One run's part in the memory and the journal: compares each computer whose
// inventory moved with what the memory last knew, writes the new memory as
// the computers come, and the journal (the earlier one and this run's lines)
// at the end. Both are report files: published with the rest or not at all.
class History {
public:
    // Reads the memory there; raises Exception when it is there but cannot be opened.
    History(const std::string& reportFolder, std::int64_t now, int days, TitleSplitter split);

    // A computer whose inventory was read whole and lists programs (display names).
    void Read(const std::string& computer, std::int64_t modified, std::vector<std::string> programs);
    // A computer whose inventory is unreadable or empty: its memory, if any, stays as it was.
    void Unusable(const std::string& computer);

    // After the last computer: those whose file left the folder, then the
    // journal. What the report shows of the changes.
    ChangeHistory Finish();

    // Moves a damaged memory or journal aside under a dated name, before the
    // new ones are published in its place.
    void KeepDamagedAside();
    // The new memory and journal, to publish with the rest of the report.
    ReportFile& Memory() { return newMemory_; }
    ReportFile& Journal() { return *journal_; }  // once finished

private:
    void Forget(const std::string& reason);
    bool FirstTime(const std::string& computer);
    std::string SetAsideName(std::string_view fileName) const;

    std::string folder_;
    std::int64_t now_;
    TitleSplitter split_;
    ChangeHistory history_;
    std::optional<memory::Reader> memory_;  // none once it turned out damaged
    bool compare_ = false;                  // there is an earlier memory to compare with
    ReportFile newMemory_;
    std::optional<ReportFile> journal_;
    std::string record_;                    // one computer's, reused
    std::unordered_set<std::string> remembered_;  // computers in the new memory, each once
    std::vector<std::string> setAside_;     // file names to move aside when publishing
};

}  // namespace synthese
