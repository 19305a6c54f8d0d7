// The options the benchmark programs share.
#pragma once

#include <cstdlib>
#include <cstring>

// The value of "--seconds S" on the command line, or fallback.
inline double secondsOption(int argc, char** argv, double fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) return std::atof(argv[i + 1]);
    return fallback;
}

// The value of "name N" on the command line (at least 1), or fallback.
inline int countOption(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) {
            const int value = std::atoi(argv[i + 1]);
            return value < 1 ? 1 : value;
        }
    return fallback;
}
