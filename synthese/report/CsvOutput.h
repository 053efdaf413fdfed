#pragma once

#include "synthese/model/Synthesis.h"
#include "synthese/store/Csv.h"

#include <ostream>
#include <string>
#include <string_view>

// The report's own CSV files, in the conventions of store/Csv.h.
namespace synthese::csv {

// One computer's lines in inventaire.csv: what comes before and after the
// program's two fields is the same on each, so it is formed once.
class InventoryLines {
public:
    InventoryLines(const Computer& computer, const std::string& date);
    void Append(std::string& out, const FieldPair& programAndUninstall) const;
    // What a line adds to its two fields' text, quotes aside.
    std::size_t AddedPerLine() const { return prefix_.size() + 1 + suffix_.size(); }

private:
    std::string prefix_;  // the computer's field and ';'
    std::string suffix_;  // ';', the date and the line end
};

std::string InventoryHeader();
void WritePrograms(std::ostream& out, const Synthesis& synthesis);
void WriteComputers(std::ostream& out, const Synthesis& synthesis);

}  // namespace synthese::csv
