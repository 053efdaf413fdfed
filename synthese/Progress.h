#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace synthese {

// One line on a terminal, rewritten in place as the inventories are read: how
// many of how many, and about how long is left. Written only where someone
// watches: a log or a mail gets none of it.
class Progress {
public:
    using Output = std::function<void(std::string_view)>;
    using Clock = std::function<std::chrono::milliseconds()>;

    Progress(Output output, Clock clock);
    ~Progress();  // clears the line, so that whatever follows starts on a clean one
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // read of total inventories are read; from 0 at the start to total at the end.
    void Read(std::size_t read, std::size_t total);
    void Clear();

private:
    void Show(const std::string& line);

    Output output;
    Clock clock;
    std::chrono::milliseconds started;
    std::optional<std::chrono::milliseconds> lastShown;
    std::size_t shownWidth = 0;  // characters on the terminal, to be blanked
};

// "Inventaires lus : 1 200 / 4 000 ; encore environ 3 min"; no estimate when
// left is empty; "écriture du rapport" once all are read.
std::string ProgressLine(std::size_t read, std::size_t total, std::optional<std::chrono::seconds> left);

// The time left as one reads it at a glance, rounded up to the minute.
std::string TimeLeft(std::chrono::seconds left);

}  // namespace synthese
