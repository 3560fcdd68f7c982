// orvana-content check [CONTENT_DIR]: one line per fault ("FILE: what is wrong") and exit status 1,
// or the summary line and status 0.
#include "ContentCheck.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#ifndef ORVANA_BUILD_CONTENT_DIR
// Must be a string literal, since the usage text joins it to its neighbours at compile time. The
// relative fallback resolves against the working directory.
#define ORVANA_BUILD_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is never read when no argument was given.
    if (argc < 2 || argc > 3 || std::strcmp(argv[1], "check") != 0) {
        std::cerr << "Usage: orvana-content check [CONTENT_DIR]\n"
                     "Checks a content folder (default: " ORVANA_BUILD_CONTENT_DIR
                     ") and prints one line per fault.\n";
        return 64;
    }
    const std::filesystem::path dir = argc == 3 ? argv[2] : ORVANA_BUILD_CONTENT_DIR;
    // With an error code, is_directory returns false instead of throwing, so a missing or
    // unreadable path also ends in status 2.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir / "Resources", ec)) {
        std::cerr << dir.string() << ": not a content folder (it has no Resources)\n";
        return 2;
    }
    auto report = Orvana::Tools::CheckContent(dir);
    for (auto& fault : report.Faults)
        std::cout << Orvana::Tools::FormatFault(fault) << "\n";
    // Goes to stderr to keep stdout for faults and the summary; the exit status still comes from
    // Ok() alone.
    if (!report.FormulasChecked)
        std::cerr << "orvana-content: formulas not checked (this build has no engine/math)\n";
    if (!report.Ok()) return 1;
    std::cout << Orvana::Tools::Summary(report) << "\n";
    return 0;
}
