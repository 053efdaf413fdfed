#include "synthese/report/Page.h"

#include "synthese/report/FrenchNumbers.h"
#include "synthese/report/HtmlText.h"

namespace synthese {

Page& Page::Text(std::string_view text)
{
    AppendHtmlText(html_, text);
    return *this;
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

std::string RowId(char kind, std::uint32_t index)
{
    return kind + std::to_string(std::uint64_t{index} + 1);
}

}  // namespace synthese
