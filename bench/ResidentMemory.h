// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Resident memory of a process, as the kernel reports it (Linux only).

#include <fstream>
#include <string>

inline long residentKiB(const std::string& statusFile = "/proc/self/status")
{
    std::ifstream status(statusFile);
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}
