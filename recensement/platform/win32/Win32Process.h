/*
 * Declares the ProcessApi override that detects a 32-bit process on 64-bit Windows.
 */
#pragma once

#include "recensement/platform/ProcessApi.h"

class Win32Process : public ProcessApi {
public:
    bool IsWow64Process(bool& wow64) override;
};
