#pragma once

#include <QString>

#include "common/version_numbers.h"

namespace tarnwick {

struct AppVersionNumbers {
    int major;
    int minor;
    int revision;
};

inline constexpr AppVersionNumbers AppVersion{TARNWICK_VERSION_MAJOR, TARNWICK_VERSION_MINOR,
                                              TARNWICK_VERSION_REVISION};

// "1.3 build:11": major, ".", minor, " build:" and revision, in plain decimal.
QString VersionText();

// The program's name as its window caption and its --version line begin.
inline constexpr char16_t ProgramCaption[] = u"Tarnwick web crawler by Vostrel";

}  // namespace tarnwick
