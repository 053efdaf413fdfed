#include "recensement/export/TextFile.h"

#include "recensement/export/InOutError.h"

#include <algorithm>
#include <cstring>

TextFile::TextFile(files::Api& api, const std::string& path) : api_(api)
{
    if (!api_.CreateForWriting(path, handle_))
        throw EInOutError(api_.LastError());
    open_ = true;
    const std::uint32_t type = api_.FileType(handle_);
    // A console or printer shows each piece as it comes; a disk file waits for a full buffer.
    unbuffered_ = type == files::TypeChar;
    // Only a disk file has system buffers to flush; a console refuses the call.
    flushable_ = type == files::TypeDisk;
}

TextFile::~TextFile()
{
    Release();
}

void TextFile::Release()
{
    if (!open_)
        return;
    open_ = false;
    api_.Close(handle_);
}

void TextFile::Write(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t chunk = std::min(text.size(), buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, text.data(), chunk);
        used_ += chunk;
        text.remove_prefix(chunk);
        if (used_ == buffer_.size())
            WriteBuffer();
    }
    if (unbuffered_ && used_ > 0)
        WriteBuffer();
}

void TextFile::Close()
{
    if (used_ > 0)
        WriteBuffer();
    // A share that caches writes may accept each one and report the failure only here.
    if (flushable_ && !api_.Flush(handle_))
        Fail(api_.LastError());
    open_ = false;
    if (!api_.Close(handle_))
        throw EInOutError(api_.LastError());
}

void TextFile::WriteBuffer()
{
    std::uint32_t written = 0;
    if (!api_.Write(handle_, buffer_.data(), static_cast<std::uint32_t>(used_), written))
        Fail(api_.LastError());
    // A short count with success is still a full disk: the bytes are not in the file.
    if (written != used_)
        Fail(files::ErrorDiskFull);
    used_ = 0;
}

void TextFile::Fail(std::uint32_t errorCode)
{
    used_ = 0;
    Release();
    throw EInOutError(errorCode);
}
