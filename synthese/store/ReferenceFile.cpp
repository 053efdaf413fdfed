/*
 * Turns a PreviousReport into lines of separated fields and back. Read joins physical lines into
 * logical ones, checks the heading, then lets each line's first field and field count decide where
 * its values go; a line that fits no case raises Damaged. Write forms the same kinds of line, so a
 * label, field order or field count changed on one side must change on the other. ReadPrevious
 * turns damage into a message and lets other failures through.
 */
#include "synthese/store/ReferenceFile.h"

#include "synthese/messages/Messages.h"
#include "synthese/store/Csv.h"
#include "synthese/system/Folder.h"
#include "synthese/system/InputFile.h"

#include <sstream>

namespace synthese::reference {

namespace {

constexpr std::string_view Heading = "Reference des changements;version 1";
// Write passes these words to WriteState as the second field of state lines, and Whose matches
// them on reading.
constexpr std::string_view OfReport = "rapport", OfReference = "reference";

void WriteState(std::ostream& out, const ReportState& state, std::string_view whose)
{
    std::string text;
    const auto field = [&text](std::string_view value) {
        csv::AppendField(text, value);
    };
    const auto end = [&out, &text] {
        csv::EndLine(text);
        out << text;
        text.clear();
    };
    // Pointers, since pairs holding the vectors themselves would copy them.
    for (const auto& [label, names] : {std::pair<std::string_view, const std::vector<std::string>*>{"Ancien", &state.old},
                                       {"Absent", &state.absent}})
        for (const std::string& name : *names) {
            field(label);
            text += csv::Separator;
            field(whose);
            text += csv::Separator;
            field(name);
            end();
        }
    for (const DeviationSeen& deviation : state.deviations) {
        // Five fields, each followed by a separator, then the program without one: six in all, the
        // count Read asks of an "Ecart" line.
        for (const std::string_view value : {std::string_view("Ecart"), whose, std::string_view(deviation.computer),
                                             std::string_view(deviation.required ? "manquant" : "interdit"),
                                             std::string_view(deviation.pattern)}) {
            field(value);
            text += csv::Separator;
        }
        field(deviation.program);
        end();
    }
}

std::int64_t Number(const std::string& text)
{
    // The largest number of 18 digits, 999999999999999999, fits in 64 bits, so stoll cannot
    // overflow. A sign or a space is refused too.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        throw Damaged(messages::NumberExpected(text));
    return std::stoll(text);
}

// The file's logical lines: a quoted field may hold a line end.
std::vector<std::string> Lines(std::istream& in)
{
    std::vector<std::string> lines;
    std::string line, physical;
    bool open = false;
    while (std::getline(in, physical)) {
        // getline drops the '\n'; one inside an open quote belongs to the field and is put back.
        if (open)
            line += '\n';
        line += physical;
        // A doubled quote flips the state twice and so leaves it unchanged: "a""b" has four quotes
        // and ends closed.
        for (const char c : physical)
            if (c == '"')
                open = !open;
        if (!open) {
            // Only the end of a logical line loses its '\r'; inside quotes it is part of the
            // value.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
        }
    }
    if (open)
        throw Damaged(messages::QuoteNeverClosed);
    return lines;
}

// Returns a reference into report itself, so what Read appends lands there.
ReportState& Whose(PreviousReport& report, const std::string& field)
{
    if (field == OfReport)
        return report.state;
    if (field == OfReference)
        return report.reference.state;
    throw Damaged(messages::NeitherReportNorReference(field));
}

}  // namespace

std::optional<PreviousReport> Read(const std::string& path)
{
    // Like the memory and the journal: never a link followed or a pipe waited on.
    folder::InputStream in;
    if (const auto refused = in.Open(path)) {
        // No file is the ordinary case of no earlier report. The other causes raise a plain
        // Exception, which ReadPrevious does not catch.
        if (refused->cause == folder::Refused::Cause::Missing)
            return std::nullopt;
        if (refused->cause != folder::Refused::Cause::Failed)
            throw Exception(messages::ReportFileRefused(path, refused->reason));
        throw Exception(messages::CannotReadFile(path, refused->reason));
    }
    std::vector<std::string> lines = Lines(in);
    // Reaching the end of the file does not set bad(), only a read error does. Checked before the
    // heading, so that a read failing at once is not reported as damage.
    if (in.bad())
        throw Exception(messages::CannotReadFile(path, messages::ReadError));
    // Compared whole: a missing byte order mark or another version number is damage.
    if (lines.empty() || lines[0] != std::string(csv::ByteOrderMark) + std::string(Heading))
        throw Damaged(messages::UnexpectedHeading);

    PreviousReport report;
    bool dated = false;
    std::vector<std::string> fields;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!csv::Split(lines[i], fields) || fields.empty())
            throw Damaged(messages::UnreadableLine(i + 1));
        for (std::string& field : fields)
            field = csv::Unguarded(std::move(field));
        // A reference into fields: the branches below may move the other fields out, but not this
        // one.
        const std::string& kind = fields[0];
        const std::size_t size = fields.size();
        if (kind == "Rapport" && size == 3) {
            report.date = Number(fields[1]);
            report.computers = static_cast<std::uint64_t>(Number(fields[2]));
            dated = true;
        } else if (kind == "Reference" && size == 2) {
            report.reference.known = true;
            report.reference.date = Number(fields[1]);
        } else if ((kind == "Ancien" || kind == "Absent") && size == 3) {
            ReportState& state = Whose(report, fields[1]);
            (kind == "Ancien" ? state.old : state.absent).push_back(std::move(fields[2]));
        } else if (kind == "Ecart" && size == 6 && (fields[3] == "manquant" || fields[3] == "interdit")) {
            // The pattern comes before the required flag here, but after its word in the file.
            // fields[3] is only compared, so moving its neighbours does not disturb it.
            Whose(report, fields[1]).deviations.push_back(
                {std::move(fields[2]), std::move(fields[4]), fields[3] == "manquant", std::move(fields[5])});
        } else if (kind == "Changement" && size == 7) {
            Change change;
            if (!ChangeKindOf(fields[3], change.kind))
                throw Damaged(messages::UnknownChange(i + 1, fields[3]));
            change.date = std::move(fields[1]);
            change.computer = std::move(fields[2]);
            change.program = std::move(fields[4]);
            change.before = std::move(fields[5]);
            change.after = std::move(fields[6]);
            report.reference.changes.push_back(std::move(change));
        } else {
            throw Damaged(messages::UnexpectedLine(i + 1));
        }
    }
    // The "Rapport" line may stand anywhere after the heading, but without one the report would
    // pass for one dated 0 with no computers.
    if (!dated)
        throw Damaged(messages::ReportLineMissing);
    return report;
}

// An absent file and a damaged one both give nothing; only the damaged one sets problem, which is
// otherwise left as it was.
std::optional<PreviousReport> ReadPrevious(const std::string& reportFolder, std::string& problem)
{
    try {
        return Read(folder::Join(reportFolder, std::string(FileName)));
    } catch (const Damaged& damage) {
        problem = messages::DamagedReference(std::string(FileName), damage.Message());
        return std::nullopt;
    }
}

void Write(std::ostream& out, const PreviousReport& report)
{
    out << csv::Header(Heading);
    std::string text;
    const auto line = [&out, &text](std::initializer_list<std::string_view> fields) {
        text.clear();
        bool first = true;
        for (const std::string_view field : fields) {
            if (!first)
                text += csv::Separator;
            csv::AppendField(text, field);
            first = false;
        }
        csv::EndLine(text);
        out << text;
    };
    // The to_string results live until the whole call ends, so the views line receives stay valid
    // while it writes them.
    line({"Rapport", std::to_string(report.date), std::to_string(report.computers)});
    if (report.reference.known)
        line({"Reference", std::to_string(report.reference.date)});
    WriteState(out, report.state, OfReport);
    if (report.reference.known)
        WriteState(out, report.reference.state, OfReference);
    // Seven fields, with the label fourth, where Read hands it to ChangeKindOf.
    for (const Change& change : report.reference.changes)
        line({"Changement", change.date, change.computer, ChangeLabel(change.kind), change.program, change.before,
              change.after});
}

}  // namespace synthese::reference
