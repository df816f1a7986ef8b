#pragma once

#include <QString>

namespace tarnwick {

struct AppVersionNumbers {
    int major;
    int minor;
    int revision;
};

inline constexpr AppVersionNumbers AppVersion{1, 3, 11};

// "1.3 build:11": major, ".", minor, " build:" and revision, in plain decimal.
QString VersionText();

// The program's name as its window caption and its --version line begin.
inline constexpr char16_t ProgramCaption[] = u"Tarnwick web crawler by Vostrel";

}  // namespace tarnwick
