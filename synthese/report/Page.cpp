/*
 * Gathers the page's HTML in a buffer until it is flushed to the stream, and provides the pieces
 * the sections share. Text and Json escape what they are given, each for its own place in the
 * page. The data block needs its calls in order: OpenData, then DataMember before each value, then
 * CloseData.
 */
#include "synthese/report/Page.h"

#include "synthese/report/FrenchNumbers.h"
#include "synthese/report/HtmlText.h"

namespace synthese {

Page& Page::Text(std::string_view text)
{
    AppendHtmlText(html_, text);
    return *this;
}

Page& Page::Json(std::string_view text)
{
    AppendJsonText(html_, text);
    return *this;
}

void Page::OpenData()
{
    // Not a script: CSP lets data through, and the browser never runs it.
    html_ += "<script type=\"application/json\" id=\"donnees\">{";
    firstMember_ = true;
}

Page& Page::DataMember(std::string_view name)
{
    // The comma goes before each member but the first, so none is left trailing, which JSON
    // forbids.
    html_ += firstMember_ ? "\"" : ",\"";
    // Written as it stands, so a name must need no escaping.
    html_ += name;
    html_ += "\":";
    firstMember_ = false;
    return *this;
}

void Page::CloseData()
{
    html_ += "}</script>\n";
}

void Page::Flush()
{
    out_.write(html_.data(), static_cast<std::streamsize>(html_.size()));
    html_.clear();
}

std::string PageNumber(std::uint64_t number)
{
    return Grouped(number, "\u00A0");
}

void WriteFilter(Page& page, std::string_view table, std::string_view label)
{
    page << "<p class=\"tools\" hidden><input type=\"search\" data-table=\"" << table
         << "\" autocomplete=\"off\" placeholder=\"";
    page.Text(label) << "\" aria-label=\"";
    page.Text(label) << "\"><output></output></p>\n";
}

bool OpenSection(Page& page, std::string_view id, std::string_view title, std::uint64_t count,
                 std::string_view whenEmpty)
{
    page << "<section id=\"" << id << "\">\n<h2>";
    page.Text(title) << " <small>(";
    page.Text(PageNumber(count)) << ")</small></h2>\n";
    // True leaves the section open, for the caller to close, as CloseTable does; false means it is
    // already closed.
    if (count > 0)
        return true;
    page << "<p class=\"none\">";
    page.Text(whenEmpty) << "</p>\n</section>\n";
    return false;
}

void CloseTable(Page& page)
{
    page << "</tbody></table>\n</section>\n";
}

void WriteWithoutScript(Page& page, std::string_view sentence, std::string_view file)
{
    page << "<p class=\"sans-script\">";
    page.Text(sentence) << " ";
    page.Link(file) << ".</p>\n";
}

std::size_t ProgramsOnPage(std::size_t programs)
{
    return programs < MaxProgramsOnPage ? programs : MaxProgramsOnPage;
}

void WriteCapped(Page& page, std::size_t shown, std::size_t total, std::string_view what, std::string_view file)
{
    if (shown >= total)
        return;
    page << "<p class=\"plafond\">";
    page.Text("La page montre les " + PageNumber(shown) + " " + std::string(what) + " les plus répandus sur " +
              PageNumber(total) + " ; tous sont dans ")
        .Link(file) << ".</p>\n";
}

std::string RowId(char kind, std::uint32_t index)
{
    // Counts from 1: 'p' and 0 give "p1". Widening before the addition keeps the largest 32-bit
    // index from wrapping to 0.
    return kind + std::to_string(std::uint64_t{index} + 1);
}

}  // namespace synthese
