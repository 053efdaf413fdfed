/*
 * Lets an InputFile be read as a standard stream through a 64 KiB buffer. Opening empties the
 * buffer, underflow refills it from the file, and a seek moves inside it when it can. Throughout,
 * start_ is the file offset of the first byte held, and the file itself stands just after the last
 * one.
 */
#include "synthese/system/InputFile.h"

#include <algorithm>

namespace synthese::folder {

InputStream::InputStream() : std::istream(nullptr)
{
    // The base is built before buffer_, so the buffer is attached only now; rdbuf also clears the
    // badbit set by the null one.
    rdbuf(&buffer_);
}

std::optional<Refused> InputStream::Open(const std::string& path)
{
    auto refused = buffer_.file.Open(path);
    // Done even after a refusal, so that no byte of the previous file is left to read.
    buffer_.Restart();
    clear(refused ? std::ios_base::failbit : std::ios_base::goodbit);
    return refused;
}

InputStream::Buffer::Buffer() : bytes_(1 << 16) {}

void InputStream::Buffer::Restart()
{
    start_ = 0;
    setg(bytes_.data(), bytes_.data(), bytes_.data());
}

InputStream::Buffer::int_type InputStream::Buffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    // The bytes just used up are passed over: from 0, a full buffer of 65536 moves start_ to
    // 65536.
    start_ += static_cast<std::uint64_t>(egptr() - eback());
    const std::size_t count = file.Read(bytes_.data(), bytes_.size());  // a failure becomes the stream's badbit
    setg(bytes_.data(), bytes_.data(), bytes_.data() + count);
    return count == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

InputStream::Buffer::pos_type InputStream::Buffer::seekoff(off_type offset, std::ios_base::seekdir from,
                                                           std::ios_base::openmode which)
{
    if (!(which & std::ios_base::in) || from == std::ios_base::end)
        return pos_type(off_type(-1));
    const auto here = static_cast<off_type>(start_) + (gptr() - eback());
    const off_type target = from == std::ios_base::cur ? here + offset : offset;
    if (target < 0)
        return pos_type(off_type(-1));
    const auto held = static_cast<off_type>(start_);
    // The end of the held bytes is included, since the file already stands there for the next
    // refill. A tellg, offset 0 from the current place, also ends here and moves nothing.
    if (target >= held && target <= held + (egptr() - eback())) {
        setg(eback(), eback() + (target - held), egptr());
        return pos_type(target);
    }
    try {
        file.Seek(static_cast<std::uint64_t>(target));
    } catch (...) {
        return pos_type(off_type(-1));
    }
    start_ = static_cast<std::uint64_t>(target);
    // An empty buffer makes the next read call underflow at the new place.
    setg(bytes_.data(), bytes_.data(), bytes_.data());
    return pos_type(target);
}

InputStream::Buffer::pos_type InputStream::Buffer::seekpos(pos_type position, std::ios_base::openmode which)
{
    return seekoff(off_type(position), std::ios_base::beg, which);
}

}  // namespace synthese::folder
