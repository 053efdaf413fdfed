#pragma once

#include "synthese/model/Synthesis.h"
#include "synthese/store/Journal.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The files of the report folder, each declared once: its name, what writes
// it, and whether the page and the digest point the reader to it. A file
// written from the finished model is one entry of ReportFiles (and one name
// below, when a section of the page links it); the run writes each entry that
// has a writer, and publishes them all together.
namespace synthese {

namespace report_file {
inline constexpr std::string_view Inventory = "inventaire.csv";
inline constexpr std::string_view Programs = "programmes.csv";
inline constexpr std::string_view Computers = "postes.csv";
inline constexpr std::string_view Titles = "titres.csv";
inline constexpr std::string_view Behind = "retards.csv";
inline constexpr std::string_view Deviations = "ecarts.csv";
inline constexpr std::string_view Page = "synthese.html";
inline constexpr std::string_view Digest = "resume.txt";
inline constexpr std::string_view Subject = "objet.txt";  // the digest's subject, for the mailer
inline constexpr std::string_view Journal = journal::FileName;  // the store's, which reads it back
}  // namespace report_file

// Where the report is: its folder's path, and the page's address as its readers
// open it (empty: its path in the folder).
struct ReportPlace {
    std::string folder;
    std::string pageAddress;
};

// Writes one file from the finished model.
using WriteReportFile = void (*)(std::ostream& out, const Synthesis& synthesis, const ReportPlace& place);

struct ReportFileEntry {
    std::string_view name;
    // Null for the files the run writes as it goes: the inventory (computer by
    // computer, as they are read), the reference (from the earlier one), and the
    // memory and the journal with their months (History's).
    WriteReportFile write;
    bool linkedFromPage;  // the page points the reader to it
    bool namedInDigest;   // resume.txt gives its path
};

// Every file of the report, in the order the run publishes them (the months of
// the journal follow it).
const std::vector<ReportFileEntry>& ReportFiles();

}  // namespace synthese
