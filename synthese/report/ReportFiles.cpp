/*
 * Pairs each report file's name with the function that writes it. Writers that need only the model
 * are adapted by FromModel to the common signature; Digest also uses the place, to say where the
 * page is. Entries with a null writer are listed for their name, order and flags only.
 */
#include "synthese/report/ReportFiles.h"

#include "synthese/report/CsvOutput.h"
#include "synthese/report/Digest.h"
#include "synthese/report/HtmlReport.h"
#include "synthese/report/Subject.h"
#include "synthese/report/TitleFiles.h"
#include "synthese/store/Memory.h"
#include "synthese/store/ReferenceFile.h"
#include "synthese/system/Folder.h"

namespace synthese {

namespace {

// The writer is a template argument, so each use is a distinct plain function whose address fits
// WriteReportFile.
template <void (*write)(std::ostream&, const Synthesis&)>
void FromModel(std::ostream& out, const Synthesis& synthesis, const ReportPlace&)
{
    write(out, synthesis);
}

// The digest names the page as its readers open it from a mail: by the address given, else by its path.
void Digest(std::ostream& out, const Synthesis& synthesis, const ReportPlace& place)
{
    WriteDigest(out, synthesis,
                place.pageAddress.empty() ? folder::Join(place.folder, std::string(report_file::Page))
                                          : place.pageAddress);
}

}  // namespace

const std::vector<ReportFileEntry>& ReportFiles()
{
    // Built on the first call and shared by later ones. The two flags are filled by position, so
    // swapping them would still compile.
    static const std::vector<ReportFileEntry> files = {
        // name, writer, linked from the page, named in the digest
        {report_file::Inventory, nullptr, true, false},
        {report_file::Programs, FromModel<csv::WritePrograms>, true, false},
        {report_file::Computers, FromModel<csv::WriteComputers>, true, false},
        {report_file::Titles, FromModel<csv::WriteTitles>, true, false},
        {report_file::Behind, FromModel<csv::WriteBehind>, true, false},
        {report_file::Deviations, FromModel<csv::WriteDeviations>, true, false},
        {report_file::Page, FromModel<WriteHtmlReport>, false, true},
        {report_file::Digest, Digest, false, false},
        {report_file::Subject, FromModel<WriteSubject>, false, false},
        {reference::FileName, nullptr, false, false},
        {memory::FileName, nullptr, false, false},
        {report_file::Journal, nullptr, true, false},
    };
    return files;
}

}  // namespace synthese
