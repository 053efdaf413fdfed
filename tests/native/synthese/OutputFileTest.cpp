// A report file's bytes reach the disk whole and in order, whatever the size
// of each write, through a pipe or without one.
#include "synthese/system/OutputFile.h"
#include "synthese/system/PagePipe.h"
#include "TemporaryFolder.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace synthese::test {
namespace {

using OutputFileTest = TemporaryFolder;

// Bytes that differ from one write to the next and within a page, so that a
// block lost, repeated or moved shows.
std::string Patterned(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 4093 + seed * 17) % 251);
    return bytes;
}

TEST_F(OutputFileTest, WritesEveryByteInOrderWhateverTheSizeOfEachWrite)
{
    // Around the size a pipe is used from, around a page, and far more than a pipe holds at once.
    const std::vector<std::size_t> sizes = {1,       4095,           65535,        65536, 65537, (1 << 20),
                                            (1 << 20) + 4097, (5 << 20) + 7, 3, (2 << 20) - 1};
    folder::OutputFile file;
    const std::string path = (root / "inventaire.csv").string();
    ASSERT_EQ(file.Create(path), folder::Success);
    std::string expected;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        const std::string bytes = Patterned(sizes[k], static_cast<unsigned>(k));
        ASSERT_EQ(file.Write(bytes.data(), bytes.size()), folder::Success) << "write " << k;
        expected += bytes;
    }
    ASSERT_EQ(file.Close(), folder::Success);
    EXPECT_TRUE(ReadFile(path) == expected) << "the file differs from what was written";
}

// A file the system cannot splice into (opened for appending): nothing passes
// through the pipe, now or later, and the caller writes it all its own way.
TEST_F(OutputFileTest, APipeThatCannotReachTheFileLeavesEveryByteToTheCaller)
{
    const std::string path = (root / "ajout.csv").string();
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ASSERT_GE(file, 0);
    folder::PagePipe pipe;
    const std::string bytes = Patterned(3 << 20, 1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::size_t written = 99;
        EXPECT_EQ(pipe.Write(file, bytes.data(), bytes.size(), written), folder::Success);
        EXPECT_EQ(written, 0u) << "attempt " << attempt;
    }
    close(file);
    EXPECT_EQ(ReadFile(path), "");
}

}  // namespace
}  // namespace synthese::test
