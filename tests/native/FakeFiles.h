#pragma once

#include "recensement/platform/ComputerNameApi.h"
#include "recensement/platform/FileApi.h"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Files in memory that keep a log of every call and can fail calls of a kind from the k-th on.
class FakeFiles : public files::Api {
public:
    enum class Call { Create, Write, Flush, Close, Replace, Delete };

    struct Failure {
        Call call;
        int ordinal;           // 1 for the first call of that kind
        std::uint32_t code;
        bool shortWrite = false;  // WriteFile says yes but writes less
        int times = 1;            // how many calls in a row fail
    };

    std::map<std::string, std::string> disk;
    std::vector<std::string> folders;  // without a trailing backslash
    std::vector<std::uint32_t> writeSizes;
    std::vector<std::uint32_t> pauses;  // milliseconds
    std::vector<std::string> created;   // every path opened for writing, in order
    std::uint32_t processId = 4242;
    std::uint64_t now = 134'000'000'000'000'000;    // the clock, in 100-ns steps since 1601
    std::map<std::string, std::uint64_t> writtenAt;  // a file's last write; `now` when not given
    std::vector<std::string> searches;             // every pattern searched for, in order
    std::uint32_t fileType = files::TypeDisk;
    std::vector<Failure> failures;

    int OpenHandles() const { return static_cast<int>(open_.size()); }

    bool CreateForWriting(const std::string& path, files::Handle& handle) override
    {
        created.push_back(path);
        if (Fails(Call::Create))
            return false;
        if (!FolderExists(path))
            return Error(files::ErrorPathNotFound);
        disk[path].clear();
        writtenAt[path] = now;
        handle = nextHandle_++;
        open_[handle] = path;
        return true;
    }

    std::uint32_t FileType(files::Handle) override { return fileType; }

    bool Write(files::Handle handle, const char* data, std::uint32_t size, std::uint32_t& written) override
    {
        writeSizes.push_back(size);
        written = 0;
        if (const Failure* failure = Fails(Call::Write)) {
            if (!failure->shortWrite)
                return false;
            size /= 2;
        }
        disk.at(open_.at(handle)).append(data, size);
        written = size;
        return true;
    }

    // A console, or a handle already closed, refuses the call as Windows does.
    bool Flush(files::Handle handle) override
    {
        if (Fails(Call::Flush))
            return false;
        return (open_.count(handle) == 1 && fileType == files::TypeDisk) || Error(InvalidHandle);
    }

    bool Close(files::Handle handle) override
    {
        const bool known = open_.erase(handle) == 1;
        return !Fails(Call::Close) && known;
    }

    bool Replace(const std::string& from, const std::string& to) override
    {
        if (Fails(Call::Replace))
            return false;
        if (!disk.count(from))
            return Error(FileNotFound);
        auto node = disk.extract(from);
        node.key() = to;
        disk.insert_or_assign(to, std::move(node.mapped()));
        writtenAt[to] = LastWrite(from);
        writtenAt.erase(from);
        return true;
    }

    bool Delete(const std::string& path) override
    {
        if (Fails(Call::Delete))
            return false;
        writtenAt.erase(path);
        return disk.erase(path) == 1 || Error(FileNotFound);
    }

    // Every file of the pattern's folder, whatever the rest of the pattern: a
    // real search also meets names it did not mean (short names, say), so the
    // caller must judge each name itself.
    std::vector<files::FoundFile> FindFiles(const std::string& pattern) override
    {
        searches.push_back(pattern);
        const std::string folder = pattern.substr(0, pattern.rfind('\\') + 1);
        std::vector<files::FoundFile> found;
        for (const auto& [path, data] : disk)
            if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                path.find('\\', folder.size()) == std::string::npos)
                found.push_back({path.substr(folder.size()), LastWrite(path)});
        return found;
    }

    std::uint64_t Now() override { return now; }

    std::uint32_t LastError() override { return lastError_; }

    void Pause(std::uint32_t milliseconds) override { pauses.push_back(milliseconds); }

    std::uint32_t ProcessId() override { return processId; }

private:
    static constexpr std::uint32_t FileNotFound = 2;

    std::uint64_t LastWrite(const std::string& path) const
    {
        const auto it = writtenAt.find(path);
        return it == writtenAt.end() ? now : it->second;
    }
    static constexpr std::uint32_t InvalidHandle = 6;

    const Failure* Fails(Call call)
    {
        const int ordinal = ++calls_[call];
        for (const Failure& failure : failures)
            if (failure.call == call && ordinal >= failure.ordinal && ordinal < failure.ordinal + failure.times) {
                lastError_ = failure.code;
                return &failure;
            }
        return nullptr;
    }

    bool Error(std::uint32_t code)
    {
        lastError_ = code;
        return false;
    }

    bool FolderExists(const std::string& path) const
    {
        const std::string folder = path.substr(0, path.rfind('\\'));
        for (const auto& known : folders)
            if (known == folder)
                return true;
        return false;
    }

    std::map<Call, int> calls_;
    std::map<files::Handle, std::string> open_;
    files::Handle nextHandle_ = 0x40;
    std::uint32_t lastError_ = 0;
};

class FakeComputerName : public ComputerNameApi {
public:
    std::optional<std::string> name = "POSTE-042";

    bool QueryComputerName(char* buffer, std::uint32_t& size) override
    {
        if (!name || name->size() + 1 > size)
            return false;
        std::memcpy(buffer, name->c_str(), name->size() + 1);
        size = static_cast<std::uint32_t>(name->size());
        return true;
    }
};
