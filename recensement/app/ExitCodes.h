#pragma once

// What the process tells whoever started it: a logon or start-up script, a
// scheduled task, a deployment tool. Only an unattended run can fail this way;
// a run whose window the user closed ends with Success whatever happened in it.
namespace exit_code {

inline constexpr int Success = 0;
inline constexpr int ScanFailed = 1;    // the registry could not be read: nothing was exported
inline constexpr int ExportFailed = 2;  // the file could not be written: the share keeps its earlier one

}  // namespace exit_code
