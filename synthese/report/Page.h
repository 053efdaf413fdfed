#pragma once

#include <cstdint>
#include <functional>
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
    void FlushIfFull()
    {
        if (html_.size() >= 1 << 16)
            Flush();
    }
    void Flush();

private:
    std::ostream& out_;
    std::string html_;
};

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

// What a section adds to one computer's view, after its programs: called for
// each computer in turn, writing nothing when it has nothing to say of it.
using ComputerDetail = std::function<void(Page& page, std::uint32_t computer)>;

}  // namespace synthese
