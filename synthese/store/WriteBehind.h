#pragma once

#include "synthese/system/OutputFile.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace synthese {

// Writes full blocks to a file on a thread of its own, in the order handed
// over, while the caller fills the next ones: the run's thread counts every
// inventory in and also forms the report, and copying hundreds of megabytes
// into the system's cache would otherwise wait on it. At most a few blocks
// wait, so memory stays bounded. The thread starts with the first block; a
// file that never fills one never has one.
class WriteBehind {
public:
    // Bytes left as they come from the system: a small file touches only the
    // memory it fills.
    struct Block {
        explicit Block(std::size_t size) : bytes(new char[size]), capacity(size) {}
        std::unique_ptr<char[]> bytes;
        std::size_t capacity;
    };

    // Where the blocks go, one call at a time on the writing thread: the report's file.
    using Destination = std::function<folder::SystemCode(const char* data, std::size_t size)>;

    explicit WriteBehind(Destination write) : write_(std::move(write)) {}
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Hands over the first size bytes of block; gives back a block of the
    // same size to fill next. Once a write failed, nothing more is written.
    Block Hand(Block block, std::size_t size);

    // Waits until every block handed over is written: the first failure, or Success.
    folder::SystemCode Finish();

private:
    static constexpr std::size_t MaxWaiting = 2;

    void Write();

    Destination write_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<Block, std::size_t>> waiting_;
    std::vector<Block> spare_;
    bool writing_ = false;  // the thread holds a block
    bool stop_ = false;
    folder::SystemCode failure_ = folder::Success;
    std::thread thread_;
};

}  // namespace synthese
