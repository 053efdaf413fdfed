#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace synthese {

// Reads items 0 to count - 1 with several threads and hands each result to
// consume on the calling thread, in the order of the items, whatever the order
// in which the reads end: on a share each file costs round trips, and several
// files read at once wait for them together. At most window results are read
// ahead of the one consume waits for, so memory stays bounded however many
// items there are. read runs on the readers' threads, each with a ReaderState
// of its own that it keeps from item to item (its buffers, say), and must
// touch nothing else shared; an exception from read or consume ends the work
// and is raised here.
template <typename Result, typename ReaderState>
void ReadInOrder(std::size_t count, unsigned readers, std::size_t window,
                 const std::function<Result(ReaderState&, std::size_t)>& read,
                 const std::function<void(std::size_t, Result&)>& consume)
{
    readers = std::max(readers, 1u);
    window = std::max<std::size_t>(window, readers);
    std::mutex mutex;
    // Each item ends a read and a consume: waking a thread at each costs more
    // than reading a small file, so a side wakes the other only when it waits
    // for just that, and idle readers all at once when half the window is free.
    std::condition_variable readable;    // readers wait for room in the window
    std::condition_variable consumable;  // the calling thread waits for its next result
    std::size_t idleReaders = 0;
    bool consumerWaits = false;
    std::vector<std::optional<Result>> slots(window);  // item i in slot i % window
    std::size_t next = 0;      // the next item to read
    std::size_t consumed = 0;  // items consumed so far
    std::exception_ptr failure;
    bool stop = false;

    const auto reader = [&] {
        // A local, not thread_local: built with MinGW, a thread_local object can
        // be destroyed after its storage is freed, which breaks the heap as the
        // thread ends (Synthese.exe crashed so, now and then, under Wine).
        ReaderState state;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            const auto canGoOn = [&] { return stop || next == count || next < consumed + window; };
            if (!canGoOn()) {
                ++idleReaders;
                readable.wait(lock, canGoOn);
                --idleReaders;
            }
            if (stop || next == count)
                return;
            const std::size_t item = next++;
            lock.unlock();
            std::optional<Result> result;
            std::exception_ptr error;
            try {
                result.emplace(read(state, item));
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            if (error) {
                if (!failure)
                    failure = error;
                stop = true;
                readable.notify_all();
                consumable.notify_one();
            } else {
                slots[item % window] = std::move(result);
                if (consumerWaits && item == consumed)
                    consumable.notify_one();
            }
        }
    };

    std::vector<std::thread> threads;
    const auto finish = [&] {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        readable.notify_all();
        for (auto& thread : threads)
            thread.join();
    };
    try {
        for (unsigned i = 0; i < readers && i < count; ++i)
            threads.emplace_back(reader);
        while (consumed < count) {
            std::unique_lock<std::mutex> lock(mutex);
            const auto ready = [&] { return failure || slots[consumed % window].has_value(); };
            if (!ready()) {
                consumerWaits = true;
                consumable.wait(lock, ready);
                consumerWaits = false;
            }
            if (failure)
                break;
            Result result = std::move(*slots[consumed % window]);
            slots[consumed % window].reset();
            lock.unlock();
            consume(consumed, result);
            lock.lock();
            ++consumed;
            if (idleReaders > 0 && next - consumed <= window / 2)
                readable.notify_all();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace synthese
