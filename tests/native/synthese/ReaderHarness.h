#pragma once

#include "synthese/share/InventoryReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// One inventory's text through the reader, as the tests of its checks and its
// encodings read it.
namespace synthese::test {

// Hands out its text a few bytes at a time, so that lines straddle reads.
class TextSource : public ByteSource {
public:
    TextSource(std::string text, std::size_t step) : text_(std::move(text)), step_(step) {}

    std::size_t Read(char* buffer, std::size_t size) override
    {
        const std::size_t count = std::min({size, step_, text_.size() - at_});
        std::memcpy(buffer, text_.data() + at_, count);
        at_ += count;
        return count;
    }

private:
    std::string text_;
    std::size_t step_;
    std::size_t at_ = 0;
};

using Lines = std::vector<std::string>;

// The program lines the reader hands on ("3:A;a"), its lines without ';'
// ("3!A"), then the reason it gives up, if it does ("illisible: ..."): a
// refused file shows any line handed on before the refusal.
inline Lines ReadInventory(const std::string& text, std::size_t step = 1 << 20)
{
    // One reader for every case, as a reading thread keeps its buffers from file to file.
    static InventoryReader reader;
    TextSource source(text, step);
    Lines lines;
    try {
        reader.Read(
            source, [&](std::uint64_t number, std::string_view line) {
                lines.push_back(std::to_string(number) + ":" + std::string(line));
            },
            [&](std::uint64_t number, std::string_view line) {
                lines.push_back(std::to_string(number) + "!" + std::string(line));
            });
    } catch (const UnreadableInventory& failure) {
        lines.push_back("illisible: " + failure.Message());
    }
    return lines;
}

}  // namespace synthese::test
