/*
 * Implements the file and computer-name interfaces on Windows. The objects keep no state: the
 * caller holds the handle from CreateForWriting and passes it to Write, Flush and Close.
 */
#pragma once

#include "recensement/platform/ComputerNameApi.h"
#include "recensement/platform/FileApi.h"

class Win32Files : public files::Api {
public:
    bool CreateForWriting(const std::string& path, files::Handle& handle) override;
    std::uint32_t FileType(files::Handle handle) override;
    bool Write(files::Handle handle, const char* data, std::uint32_t size, std::uint32_t& written) override;
    bool Flush(files::Handle handle) override;
    bool Close(files::Handle handle) override;
    bool Replace(const std::string& from, const std::string& to) override;
    bool Delete(const std::string& path) override;
    // Ask straight after the failure: the thread's next Win32 call may overwrite the code.
    std::uint32_t LastError() override;
    void Pause(std::uint32_t milliseconds) override;
    std::uint32_t ProcessId() override;
    // In Win32FileSearch.cpp.
    std::vector<files::FoundFile> FindFiles(const std::string& pattern) override;
    // Counted in the same ticks as the write times from FindFiles, so the two can be compared.
    std::uint64_t Now() override;
};

class Win32ComputerName : public ComputerNameApi {
public:
    bool QueryComputerName(char* buffer, std::uint32_t& size) override;
};
