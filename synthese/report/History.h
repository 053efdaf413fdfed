#pragma once

#include "synthese/model/Changes.h"
#include "synthese/store/HistoryFiles.h"
#include "synthese/store/Memory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace synthese {

// One run's part in the memory and the journal: compares each computer whose
// inventory moved with what the memory last knew, has the new memory written
// as the computers come, and the journal (the earlier one and this run's
// lines) at the end. The files themselves are HistoryFiles'.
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
    void KeepDamagedAside() { files_.KeepDamagedAside(); }
    // The new memory and journal, to publish with the rest of the report.
    ReportFile& Memory() { return files_.Memory(); }
    ReportFile& Journal() { return files_.Journal(); }  // once finished

private:
    void Forget(const std::string& reason);
    bool FirstTime(const std::string& computer);

    std::int64_t now_;
    TitleSplitter split_;
    ChangeHistory history_;
    HistoryFiles files_;
    std::optional<memory::Reader> memory_;  // none once it turned out damaged
    bool compare_ = false;                  // there is an earlier memory to compare with
    std::unordered_set<std::string> remembered_;  // computers in the new memory, each once
};

}  // namespace synthese
