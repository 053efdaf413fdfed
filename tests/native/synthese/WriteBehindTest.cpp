// The report's blocks go to the file on a thread of their own: in the order
// handed over, with no more than a few waiting however slow the file is, and
// the first failure of that thread is the one the report gets.
#include "synthese/store/WriteBehind.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace synthese {
namespace {

constexpr std::size_t BlockSize = 64;

// Fills a block with its number, so that a block lost, repeated or moved shows.
WriteBehind::Block Filled(WriteBehind::Block block, int number)
{
    for (std::size_t i = 0; i < BlockSize; ++i)
        block.bytes[i] = static_cast<char>('A' + number % 26);
    return block;
}

TEST(WriteBehind, WritesEveryBlockInTheOrderHandedOver)
{
    std::string written;
    WriteBehind writer([&written](const char* data, std::size_t size) {
        written.append(data, size);
        return folder::Success;
    });
    std::string expected;
    WriteBehind::Block block(BlockSize);
    for (int number = 0; number < 500; ++number) {
        const std::size_t used = 1 + static_cast<std::size_t>(number) % BlockSize;  // blocks not always full
        block = writer.Hand(Filled(std::move(block), number), used);
        expected.append(used, static_cast<char>('A' + number % 26));
    }
    EXPECT_EQ(writer.Finish(), folder::Success);
    EXPECT_TRUE(written == expected) << "the file differs from what was handed over";
}

// A file that takes no block until told: the caller is held once a few wait,
// so memory stays bounded whatever the report's size.
TEST(WriteBehind, HoldsTheCallerOnceAFewBlocksWait)
{
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> writes{0};
    WriteBehind writer([&](const char*, std::size_t) {
        std::unique_lock<std::mutex> lock(mutex);
        opened.wait(lock, [&] { return open; });
        ++writes;
        return folder::Success;
    });
    std::atomic<int> handed{0};
    std::thread caller([&] {
        WriteBehind::Block block(BlockSize);
        for (int number = 0; number < 20; ++number) {
            block = writer.Hand(Filled(std::move(block), number), BlockSize);
            ++handed;
        }
    });
    // One block being written, two waiting: the fourth hand waits for room,
    // and is still waiting a while after the third.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (handed.load() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(handed.load(), 3);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        open = true;
    }
    opened.notify_all();
    caller.join();
    EXPECT_EQ(writer.Finish(), folder::Success);
    EXPECT_EQ(writes.load(), 20);
}

// The third write fails: the report gets that failure, and nothing after it is written.
TEST(WriteBehind, GivesTheFirstFailureOfTheWritingThread)
{
    constexpr folder::SystemCode DiskFull = 28;
    int calls = 0;
    WriteBehind writer([&calls](const char*, std::size_t) {
        ++calls;
        return calls == 3 ? DiskFull : calls > 3 ? folder::SystemCode{5} : folder::Success;
    });
    WriteBehind::Block block(BlockSize);
    for (int number = 0; number < 10; ++number)
        block = writer.Hand(Filled(std::move(block), number), BlockSize);
    EXPECT_EQ(writer.Finish(), DiskFull);
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace synthese
