// A report file's bytes reach the disk whole and in order, whatever the size
// of each write.
#include "synthese/system/OutputFile.h"
#include "TemporaryFolder.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>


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
    // Small and large writes, around a page and far beyond it.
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

}  // namespace
}  // namespace synthese::test
