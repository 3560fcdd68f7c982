#pragma once
// Checks a content folder the way the application reads it: every asset loads, every reference
// resolves, every term a module uses has a text in each language that covers the module, and
// formulas, quizzes, downloads, pictures and videos are usable. Each fault names the file (relative
// to the content folder) that must change to mend it.
#include <filesystem>
#include <string>
#include <vector>

namespace Orvana::Tools {

struct Fault {
    std::string File;    // relative to the content folder, e.g. "Localization/Motion.csv"
    std::string Message; // what is wrong, one line
    friend bool operator==(const Fault&, const Fault&) = default;
};

struct ContentReport {
    std::vector<Fault> Faults;
    int Modules = 0;
    int Pages = 0; // every page of every module's page list, hidden pages included
    int Items = 0; // content items of those pages
    int Terms = 0; // distinct terms the modules, pages and items use
    std::vector<std::string> Languages;
    bool FormulasChecked = false; // false when the build has no formula parser
    bool Ok() const { return Faults.empty(); }
};

// Replaces the process's runtime state (types, resource store) with the content folder's.
ContentReport CheckContent(const std::filesystem::path& contentDir);

std::string FormatFault(const Fault& fault);      // "FILE: message"
std::string Summary(const ContentReport& report); // "content ok: M modules, ..."

} // namespace Orvana::Tools
