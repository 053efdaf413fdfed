#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The fuzz input read front to back, so that a seed can be written by hand.
// Once the bytes run out every read gives zeros: the plainest answer.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return offset_ < size_ ? data_[offset_++] : 0; }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(U16()) | static_cast<std::uint32_t>(U16()) << 16; }

    // Up to length bytes, fewer when the input ends first.
    std::string Bytes(std::size_t length)
    {
        const std::size_t taken = length < size_ - offset_ ? length : size_ - offset_;
        std::string bytes(reinterpret_cast<const char*>(data_) + offset_, taken);
        offset_ += taken;
        return bytes;
    }

    std::u16string Units(std::size_t length)
    {
        std::u16string units;
        while (units.size() < length && offset_ < size_)
            units += static_cast<char16_t>(U16());
        return units;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

// A broken promise: libFuzzer keeps the input that led here.
[[noreturn]] inline void Violated(const char* rule)
{
    std::fprintf(stderr, "violated: %s\n", rule);
    std::abort();
}

inline void Require(bool holds, const char* rule)
{
    if (!holds)
        Violated(rule);
}
