#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

// What every part of synthese.html writes through, so that each section can
// live in its own file.
namespace synthese {

// The page goes to the stream in pieces of about 64 KiB, never held whole: for
// ten thousand computers it runs to tens of megabytes.
class Page {
public:
    explicit Page(std::ostream& out) : out_(out) {}

    // Markup of our own, ASCII.
    Page& operator<<(std::string_view markup)
    {
        html_ += markup;
        return *this;
    }
    // Any text, ours or read from a share: escaped.
    Page& Text(std::string_view text);
    // A link to one of the report's files (report/ReportFiles.h), named as the folder shows it.
    Page& Link(std::string_view fileName) { return *this << "<a href=\"" << fileName << "\">" << fileName << "</a>"; }
    // Any text as a JSON string, for the data the script draws from: escaped too.
    Page& Json(std::string_view text);
    // The data the script draws the large lists from sits in one element at
    // the page's end, a JSON object whose members the sections write in turn:
    // OpenData, then for each member DataMember and its value, then CloseData.
    void OpenData();
    Page& DataMember(std::string_view name);
    void CloseData();

    void FlushIfFull()
    {
        if (html_.size() >= 1 << 16)
            Flush();
    }
    void Flush();

private:
    std::ostream& out_;
    std::string html_;
    bool firstMember_ = true;
};

// However many names the inventories hold, the page stays light enough for a
// browser to open: it carries the most common programs and titles up to
// these, and says which CSV holds them all. Programs and titles are sorted
// most common first, so that the page's are those of the lowest indices.
inline constexpr std::size_t MaxProgramsOnPage = 20000;
inline constexpr std::size_t MaxTitlesOnPage = 2000;
// Without script, the titles are in the page's markup: the most common only,
// and of each at most its newest versions.
inline constexpr std::size_t MaxTitlesWithoutScript = 100;
inline constexpr std::size_t MaxVersionsWithoutScript = 50;
inline constexpr std::size_t MaxAmbiguousOnPage = 2000;  // distinct texts, in the order they come
std::size_t ProgramsOnPage(std::size_t programs);

// When a list holds more than the page carries: one sentence, shown with or
// without script, saying how many it shows and which file holds them all.
void WriteCapped(Page& page, std::size_t shown, std::size_t total, std::string_view what, std::string_view file);

// Numbers on the page: groups of three digits joined by a no-break space.
std::string PageNumber(std::uint64_t number);

// A search box the script reveals: without script it would do nothing.
void WriteFilter(Page& page, std::string_view table, std::string_view label);

// A section's title with its count; when it has nothing to list, says so and closes it.
bool OpenSection(Page& page, std::string_view id, std::string_view title, std::uint64_t count,
                 std::string_view whenEmpty);

void CloseTable(Page& page);

// The id of a row other parts point at: 'p' a program, 'c' a computer, 't' a
// title, and its index from 0 ("p1" is the first program).
std::string RowId(char kind, std::uint32_t index);

// Where a list is drawn by the script: one sentence, shown only without it,
// saying which of the report's files holds the list.
void WriteWithoutScript(Page& page, std::string_view sentence, std::string_view file);

}  // namespace synthese
