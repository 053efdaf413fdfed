/*
 * Hand queues blocks, Write empties the queue on its own thread, and used blocks return through
 * spare_. One mutex guards this state, and one condition variable serves every wait.
 */
#include "synthese/store/WriteBehind.h"

namespace synthese {

WriteBehind::~WriteBehind()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    // The thread first writes what still waits; it does not exist if nothing was handed over.
    if (thread_.joinable())
        thread_.join();
}

WriteBehind::Block WriteBehind::Hand(Block block, std::size_t size)
{
    const std::size_t capacity = block.capacity;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return waiting_.size() < MaxWaiting; });
        waiting_.emplace_back(std::move(block), size);
        if (!thread_.joinable())
            thread_ = std::thread([this] { Write(); });
        if (!spare_.empty()) {
            block = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    changed_.notify_all();
    // Allocated only when no spare was free: two waiting, one being written and one being filled
    // make four blocks at most.
    if (!block.bytes)
        block = Block(capacity);
    return block;
}

folder::SystemCode WriteBehind::Finish()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // A block being written has already left waiting_, hence both conditions.
    changed_.wait(lock, [&] { return waiting_.empty() && !writing_; });
    return failure_;
}

void WriteBehind::Write()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || !waiting_.empty(); });
        if (waiting_.empty())
            return;  // stopped, with nothing left to write
        auto [block, size] = std::move(waiting_.front());
        waiting_.pop_front();
        writing_ = true;
        const bool failed = failure_ != folder::Success;
        lock.unlock();
        changed_.notify_all();
        // After a failure blocks are still taken but dropped, so Hand and Finish do not wait
        // forever.
        const folder::SystemCode written = failed ? folder::Success : write_(block.bytes.get(), size);
        lock.lock();
        if (failure_ == folder::Success)
            failure_ = written;
        writing_ = false;
        spare_.push_back(std::move(block));
        changed_.notify_all();
    }
}

}  // namespace synthese
