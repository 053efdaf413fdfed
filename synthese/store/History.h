#pragma once

#include "synthese/model/Changes.h"
#include "synthese/model/ProgramList.h"
#include "synthese/store/HistoryFiles.h"
#include "synthese/store/Memory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
    // retireAfterDays: how long an absent computer waits before it is retired;
    // changesDays: how many days of the journal's changes the report shows.
    History(const std::string& reportFolder, std::int64_t now, int retireAfterDays, int changesDays,
            TitleSplitter split);

    // A computer whose inventory was read whole and lists programs, with its
    // record for the new memory as memory::AppendComputerAsRead formed it:
    // journals what changed since the memory's record, and puts this record in
    // the new memory.
    void JournalAndRemember(const std::string& computer, std::int64_t modified, const ProgramList& programs,
                            std::string_view formed);
    // A computer whose inventory is unreadable or empty: its earlier record, if
    // any, goes into the new memory as it was; nothing is journalled.
    void KeepEarlier(const std::string& computer);

    // Whether the earlier memory follows this computer under this very
    // spelling: of two files that name one computer, the one it follows.
    bool Follows(const std::string& computer) const;
    // How many computers the earlier memory holds.
    std::size_t RememberedCount() const;
    // The remembered computers (as the memory spells them) that none of
    // these names is, case aside: those whose file is not in the folder.
    std::vector<std::string> Missing(const std::vector<std::string>& present) const;
    // A remembered computer whose file is not in the folder. While its last
    // inventory is within the retirement's days, it is absent: its record is
    // kept in the new memory, nothing is journalled, and this gives that
    // inventory's date and programs. Older, it is retired: one "poste retiré"
    // line in the journal, and the new memory forgets it; this gives nothing.
    struct Remembered {
        std::int64_t date = 0;
        std::vector<std::string> programs;
    };
    std::optional<Remembered> KeepAbsentOrRetire(const std::string& computer);

    // After the last computer: the journal. What the report shows of the changes.
    ChangeHistory Finish();

    // Moves a damaged memory or journal aside under a dated name, before the
    // new ones are published in its place.
    void KeepDamagedAside() { files_.KeepDamagedAside(); }
    // The new memory and journal, to publish with the rest of the report.
    ReportFile& Memory() { return files_.Memory(); }
    ReportFile& Journal() { return files_.Journal(); }  // once finished
    std::vector<ReportFile*> JournalMonths() { return files_.JournalMonths(); }

private:
    void Forget(const std::string& reason);
    bool FirstTime(const std::string& computer);

    std::int64_t now_;
    int retireAfterDays_;
    TitleSplitter split_;
    ChangeHistory history_;
    HistoryFiles files_;
    std::optional<memory::Reader> memory_;  // none once it turned out damaged
    bool compare_ = false;                  // there is an earlier memory to compare with
    std::unordered_set<std::string> remembered_;  // computers in the new memory, each once, case-folded
};

}  // namespace synthese
