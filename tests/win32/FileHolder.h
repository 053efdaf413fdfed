#pragma once

#include <windows.h>

#include <string>

// Another process (hold_file.exe) holding a file open without delete sharing,
// as a reader of the share does, until the time is up, it is released, or it
// is killed.
class FileHolder {
public:
    FileHolder(const std::string& path, DWORD milliseconds);
    ~FileHolder();
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    bool Held() const { return held_; }
    void Kill();

private:
    HANDLE ready_ = nullptr;
    HANDLE release_ = nullptr;
    HANDLE process_ = nullptr;
    bool held_ = false;
};
