#pragma once

#include "synthese/system/Folder.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

// Reading a file that others may write: on the share every computer can put
// anything in place of a file, so a file is opened without following a link
// and without waiting for a writer (a pipe), and read only when what opened
// is a regular file. Paths and failures as in Folder.h.
namespace synthese::folder {

// A file's size and date as its handle tells them.
struct FileStatus {
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // seconds since 1970 (UTC)
    std::int64_t fineDate = 0;  // the same date to the system's finest step: two writes in one second differ

    bool operator==(const FileStatus& other) const
    {
        return size == other.size && modified == other.modified && fineDate == other.fineDate;
    }
    bool operator!=(const FileStatus& other) const { return !(*this == other); }
};

// Why a file was not opened.
struct Refused {
    enum class Cause { Missing, Link, NotRegular, Failed };
    Cause cause;
    std::string reason;  // French: "lien symbolique", "ce n'est pas un fichier ordinaire", or the system's words
};

// A folder held open while its files are opened, each relative to it.
class OpenedFolder {
public:
    // Raises Exception, worded as List's, when the folder cannot be opened.
    explicit OpenedFolder(std::string path);
    ~OpenedFolder();
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::intptr_t Handle() const { return handle_; }

private:
    std::string path_;
    std::intptr_t handle_ = -1;  // a folder's descriptor where the system opens files relative to one
};

// A regular file open for reading.
class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // A listed entry of a folder, relative to the folder.
    std::optional<Refused> Open(const OpenedFolder& folder, const Entry& entry);
    // A file by its path; only its last part is kept from being a link.
    std::optional<Refused> Open(const std::string& path);

    bool IsOpen() const { return handle_ != -1; }
    // Raises Exception with the French reason when the system cannot tell.
    FileStatus Status() const;
    // Up to size bytes; 0 at the end. Raises Exception with CannotRead's words.
    std::size_t Read(char* buffer, std::size_t size);
    // Puts the next read at offset from the start. Raises Exception.
    void Seek(std::uint64_t offset);
    void Close();

private:
    std::intptr_t handle_ = -1;  // a file descriptor, or a HANDLE
};

// A regular file as an input stream, for what reads the report folder's own
// files line by line. A failed read sets badbit.
class InputStream : public std::istream {
public:
    InputStream();
    std::optional<Refused> Open(const std::string& path);
    bool is_open() const { return buffer_.file.IsOpen(); }

private:
    class Buffer : public std::streambuf {
    public:
        Buffer();
        InputFile file;
        void Restart();  // at the start of a file just opened

    protected:
        int_type underflow() override;
        pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode which) override;
        pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

    private:
        std::vector<char> bytes_;
        std::uint64_t start_ = 0;  // where in the file the bytes held begin
    };
    Buffer buffer_;
};

}  // namespace synthese::folder
