/*
 * Walks a content folder and collects what it finds wrong as a list of faults. One Checker makes a
 * single pass: it reads the languages and the term tables, loads the assets, then follows the
 * module id set down to modules, pages and items. On the way down each use of a term is recorded
 * with its kind and module, and the texts are judged only at the end, when the uses are complete.
 * The order of the steps in Run matters, because later steps read members that earlier ones
 * filled.
 */
#include "ContentCheck.h"

#include "MediaProbe.h"

#include "AppTypes.h"
#include "Data/Content/ArtContent.h"
#include "Data/Content/CustomContent.h"
#include "Data/Content/DownloadFileContent.h"
#include "Data/Content/EquationContent.h"
#include "Data/Content/MultiArtContent.h"
#include "Data/Content/QuizContent.h"
#include "Data/Content/TextContent.h"
#include "Data/Content/TitleContent.h"
#include "Data/Content/VideoContent.h"
#include "Data/Module/ModuleData.h"
#include "Data/Page/PageData.h"
#include "Utils/ColorSet.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Core/Runtime.h>
#include <Orvana/Core/TypeRegistry.h>
#include <Orvana/Localization/CsvReader.h>
#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/UI/UITypes.h>

#if __has_include(<Orvana/Math/ParseError.h>)
#include <Orvana/Math/ParseError.h>
// Without the parser header, formula terms are still checked for having a text, but the text is
// not parsed and FormulasChecked stays false.
#define ORVANA_CONTENT_CHECK_FORMULAS 1
#endif

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace Orvana::Tools {

namespace {

// FindMedia tries these in order and stops at the first hit, so with both a.svg and a.png present
// only a.svg is probed.
const char* const PICTURE_EXTENSIONS[] = {"svg", "png", "jpg", "jpeg"};
const char* const VIDEO_EXTENSIONS[] = {"mp4", "webm", "mkv", "mov"};

// Decides which check CheckText applies to a term's text. One term can be used under several kinds
// and is then checked once for each.
enum class ETermKind { Text, Formula, Quiz, Download };

struct Language {
    std::string Code;
    // No value means the language covers every module, while a set that is present but empty
    // covers none.
    std::optional<std::set<int>> Modules; // only these modules, when given
};

// File is the table that defined the term first. Faults in the term's texts are filed under it.
struct TermDefinition {
    std::string File;
    std::map<std::string, std::string> Texts; // language -> text; empty cells are not stored
};

// The union over all uses of one term: used by modules 1 and 2, it needs a text in every language
// that covers either of them.
struct TermUse {
    std::set<ETermKind> Kinds;
    std::set<int> Modules;
    std::string FirstUser; // the asset that uses it first
};

// Binary mode keeps the bytes as they are, line breaks included. No value means the file could not
// be opened, whereas an empty file gives an empty string.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// Good for one run only: Run moves the report out at the end, and the other members are not
// cleared for a second pass.
class Checker {
public:
    explicit Checker(fs::path root) : _root(std::move(root)) {}

    // The runtime is reset, the types are registered and the content root is set before anything
    // is loaded, because the loads depend on all three.
    ContentReport Run() {
        Runtime::Reset();
        RegisterCoreTypes();
        UI::RegisterUITypes();
        App::RegisterAppTypes();
        Resources::SetContentRoot(_root);
        // What the loads log is reported here as faults with their file.
        Log::SetConsoleLevel(LogLevel::Exception);

        LoadLanguages();
        LoadTables();
        LoadEveryAsset();
        // Both id sets come before the module loop: the first fills _moduleIds, which the loop
        // walks, and the second fills _pagesListed, which CheckModule consults for each page.
        CheckIdSet("ModuleIDSet", "module");
        CheckIdSet("PageIDSet", "page");
        for (auto& [id, name] : _moduleIds)
            CheckModule(id, name);
        // Must follow the module loop, since a term's kinds and modules are known in full only
        // when every module has been walked.
        CheckTerms();

#ifdef ORVANA_CONTENT_CHECK_FORMULAS
        _report.FormulasChecked = true;
#endif
        // Counts the distinct terms that are used, not those the tables define.
        _report.Terms = static_cast<int>(_uses.size());
        for (auto& l : _languages)
            _report.Languages.push_back(l.Code);
        Runtime::Reset();
        Log::SetConsoleLevel(LogLevel::Info);
        return std::move(_report);
    }

private:
    // Every fault passes through here. Exact repeats are dropped, so a page shared by two modules
    // does not list the same fault twice, and the rest keep the order in which they were found.
    void Add(std::string file, std::string message) {
        // One line per fault: decoders' messages may carry line breaks.
        for (char& c : message)
            if (c == '\n' || c == '\r') c = ' ';
        // A message that ended in a line break now ends in a space, which would make it differ
        // from an otherwise equal fault.
        while (!message.empty() && message.back() == ' ')
            message.pop_back();
        // Paths inside the content folder read as they do in the fault's file name.
        for (std::string prefix = _root.string() + "/";;) {
            // Each turn removes one occurrence, so a message that names two files has both
            // shortened. With the root "/c", "/c/Resources/a.asset" becomes "Resources/a.asset".
            auto at = message.find(prefix);
            if (at == std::string::npos) break;
            message.erase(at, prefix.size());
        }
        Fault f{std::move(file), std::move(message)};
        if (std::find(_report.Faults.begin(), _report.Faults.end(), f) == _report.Faults.end())
            _report.Faults.push_back(std::move(f));
    }

    // Works on the path's text alone, so the file need not exist, and gives forward slashes on
    // every platform.
    std::string Relative(const fs::path& p) const {
        return p.lexically_relative(_root).generic_string();
    }
    // Takes an asset name relative to Resources and without extension: "Pages/Intro" gives
    // "Resources/Pages/Intro.asset".
    static std::string AssetFile(const std::string& name) {
        return "Resources/" + name + ".asset";
    }

    // -- Languages and tables ------------------------------------------------------------------
    void LoadLanguages() {
        // An entry is either a plain code such as "en", which covers every module, or an object
        // such as {"Code": "de", "Modules": [1, 2]}, which limits the language to the modules with
        // those ids.
        const fs::path file = _root / "Localization" / "Languages.json";
        auto text = ReadFile(file);
        if (!text) return; // every column of the tables is a language then
        try {
            // The last two arguments turn on exceptions, which the catch below relies on, and let
            // the file contain comments.
            auto json = nlohmann::json::parse(*text, nullptr, true, true);
            for (auto& entry : json) {
                Language l;
                if (entry.is_string()) {
                    l.Code = entry.get<std::string>();
                } else if (entry.is_object() && entry.contains("Code")) {
                    l.Code = entry["Code"].get<std::string>();
                    if (entry.contains("Modules")) l.Modules = entry["Modules"].get<std::set<int>>();
                }
                // An entry of neither form leaves Code empty and so ends up here as well.
                if (l.Code.empty())
                    Add(Relative(file), "an entry names no language");
                else
                    _languages.push_back(std::move(l));
            }
            // Reached only when nothing above threw. If the flag stays false, LoadTables takes the
            // languages from the table headers.
            _languagesConfigured = true;
        } catch (const std::exception& e) {
            Add(Relative(file), std::string("cannot be read: ") + e.what());
        }
    }

    void LoadTables() {
        // In each table the first row is the header, the first column holds the term and every
        // further column holds the texts of the language named in its header cell.
        std::vector<fs::path> tables;
        // With the error code, a folder that cannot be opened yields no tables instead of an
        // exception.
        std::error_code ec;
        for (auto& entry : fs::directory_iterator(_root / "Localization", ec))
            if (entry.path().extension() == ".csv") tables.push_back(entry.path());
        // The file system gives no fixed order. Sorting makes the report repeatable and settles
        // which table counts as the first to define a term.
        std::sort(tables.begin(), tables.end());
        std::vector<std::string> columnsSeen;
        for (auto& table : tables) {
            const std::string file = Relative(table);
            auto text = ReadFile(table);
            auto csv = Localization::ParseCsv(text ? *text : std::string());
            if (!text || !csv) {
                Add(file, "line " + std::to_string(csv.ErrorLine) + ": " + csv.Error);
                continue;
            }
            if (csv.Rows.empty()) continue;
            const auto& header = csv.Rows.front();
            for (size_t c = 1; c < header.size(); ++c)
                if (!header[c].empty() &&
                    std::find(columnsSeen.begin(), columnsSeen.end(), header[c]) == columnsSeen.end())
                    columnsSeen.push_back(header[c]);
            // The first table in sorted order that has any rows. TableFor falls back on it when it
            // has nothing better to go by.
            if (_firstTable.empty()) _firstTable = file;
            for (size_t r = 1; r < csv.Rows.size(); ++r) {
                const auto& row = csv.Rows[r];
                if (row.empty() || row[0].empty()) continue;
                // try_emplace leaves an existing entry alone, so the first definition stays in
                // force and the texts of a later one are ignored after the fault.
                auto [it, fresh] = _terms.try_emplace(row[0], TermDefinition{file, {}});
                if (!fresh) {
                    Add(file,
                        "term " + Quote(row[0]) + " is defined twice (first in " + it->second.File + ")");
                    continue;
                }
                // Bounded by both rows: a short row simply leaves its last languages without a
                // text, and cells beyond the header belong to no language.
                for (size_t c = 1; c < row.size() && c < header.size(); ++c)
                    if (!header[c].empty() && !row[c].empty()) it->second.Texts[header[c]] = row[c];
            }
        }
        // Languages taken from the headers get no module list, so each of them must cover every
        // used term.
        if (!_languagesConfigured)
            for (auto& code : columnsSeen)
                _languages.push_back({code, std::nullopt});
    }

    // -- Assets --------------------------------------------------------------------------------
    void LoadEveryAsset() {
        std::error_code ec;
        std::vector<fs::path> files;
        // An error ends the walk quietly. If the folder is missing, no files are found here, and
        // the id set checks report their own files as missing.
        for (auto it = fs::recursive_directory_iterator(_root / "Resources", ec); !ec && it != fs::end(it);
             it.increment(ec))
            if (it->is_regular_file() &&
                (it->path().extension() == ".asset" || it->path().extension() == ".template"))
                files.push_back(it->path());
        // Keeps the order of loads, and with it the order of faults, the same from run to run.
        std::sort(files.begin(), files.end());
        for (auto& file : files) {
            // Turns the path into the name the resource store expects:
            // "Resources/Pages/Intro.asset" becomes "Pages/Intro".
            std::string name =
                file.lexically_relative(_root / "Resources").replace_extension().generic_string();
            if (name == "ModuleIDSet" || name == "PageIDSet") continue; // CheckIdSet says more
            Asset* asset =
                file.extension() == ".template" ? Resources::LoadTemplate(name) : Resources::Load(name);
            if (!asset) LoadFailed(name, file);
        }
    }

    // A load that failed only because an asset it refers to failed is reported with that asset.
    void LoadFailed(const std::string& name, const fs::path& file) {
        // Recorded even when no fault is added below, so that CheckModule does not go on to call
        // an asset that failed to load "not a module".
        _failed.insert(name);
        std::string e = LoadError(file);
        // Recognises a failed dependency by the wording of the store's message followed by the
        // content root. If that wording changes, every asset that refers to a broken one is
        // reported too.
        if (e.find("could not be loaded (" + _root.string()) != std::string::npos) return;
        Add(Relative(file), e);
    }

    // The resource store's message starts with the file it was loading, which the fault names.
    static std::string LoadError(const fs::path& file) {
        // Cuts everything up to the first ": " after the file name, so "Intro.asset: unknown type"
        // becomes "unknown type". A file name that first appears at position 200 or later is taken
        // as part of the message, which then stays whole.
        std::string e = Resources::LastError();
        const std::string base = file.filename().string();
        auto at = e.find(base);
        if (at != std::string::npos && at < 200) {
            auto colon = e.find(": ", at);
            if (colon != std::string::npos) e = e.substr(colon + 2);
        }
        return e.empty() ? "cannot be loaded" : e;
    }

    // Goes through the entries first, for precise messages, and tries the real load only if that
    // added no fault, so that one cause is not reported in two ways.
    void CheckIdSet(const std::string& set, const std::string& what) {
        const std::string file = AssetFile(set);
        const size_t faultsBefore = _report.Faults.size();
        CheckIdSetEntries(file, what);
        // The application's own load, for what the entries above do not cover (the shape, types).
        if (_report.Faults.size() == faultsBefore && !Resources::Load(set)) LoadFailed(set, _root / file);
    }

    // Expects "Entries" to be an array of pairs such as [4, {"$asset": "Pages/Intro"}]. Any other
    // shape is passed over here and left to the load.
    void CheckIdSetEntries(const std::string& file, const std::string& what) {
        auto text = ReadFile(_root / file);
        if (!text) {
            Add(file, "is missing");
            return;
        }
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(*text, nullptr, true, true);
        } catch (const std::exception&) {
            return; // the load reports it
        }
        // Two maps, one for each direction, because both an id and a name may occur only once in a
        // set.
        std::map<int, std::string> byId;
        std::map<std::string, int> byName;
        if (!json.contains("Entries") || !json["Entries"].is_array()) return;
        for (auto& entry : json["Entries"]) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer() ||
                !entry[1].is_object() || !entry[1].contains("$asset"))
                continue; // the load has reported the shape
            int id = entry[0].get<int>();
            std::string name = entry[1]["$asset"].get<std::string>();
            // Noted before the checks below, so that a page whose entry is faulty is not also
            // reported by CheckModule as having no id.
            if (what == "page") _pagesListed.insert(name);
            if (!fs::is_regular_file(_root / AssetFile(name))) {
                Add(file, "id " + std::to_string(id) + " lists " + Quote(name) + ", which does not exist");
                continue;
            }
            // emplace keeps the first name. If id 4 lists A and later B, the message names A and
            // B, and the entry for B is taken no further.
            if (!byId.emplace(id, name).second) {
                Add(file, what + " id " + std::to_string(id) + " is used twice (" + Quote(byId[id]) +
                              " and " + Quote(name) + ")");
                continue;
            }
            if (auto [it, fresh] = byName.emplace(name, id); !fresh) {
                Add(file, Quote(name) + " has two ids (" + std::to_string(it->second) + " and " +
                              std::to_string(id) + ")");
                continue;
            }
            // Only entries that passed the checks above get here, so a module listed under a
            // repeated id is not walked for that entry.
            if (what == "module") _moduleIds.emplace_back(id, name);
            if (what == "page") {
                // A null page is skipped because LoadEveryAsset has dealt with the failed load.
                // This is the counterpart of the test in CheckModule: hidden pages must not be
                // listed, and all others must be.
                if (auto* page = Resources::Load<Data::Page::PageData>(name); page && !page->Serialize())
                    Add(file, "id " + std::to_string(id) + " lists the hidden page " + Quote(name) +
                                  ", which takes no id");
            }
        }
    }

    // -- Modules, pages, items -----------------------------------------------------------------
    void Use(const std::string& term, ETermKind kind, int module, const std::string& user) {
        // An empty term means there is nothing to look up. Callers for which a term is mandatory
        // report the empty one themselves.
        if (term.empty()) return;
        auto& use = _uses[term];
        if (use.FirstUser.empty()) use.FirstUser = user;
        use.Kinds.insert(kind);
        use.Modules.insert(module);
        // Repeats are kept on purpose of the count: a term used three times in a module gives its
        // table three votes in TableFor.
        _moduleTerms[module].push_back(term);
    }

    // Finds Resources/<name>.<ext> for one of the extensions; empty when there is none.
    fs::path FindMedia(const std::string& name, const char* const* begin, const char* const* end) const {
        for (auto* ext = begin; ext != end; ++ext) {
            fs::path p = _root / "Resources" / (name + "." + *ext);
            if (fs::is_regular_file(p)) return p;
        }
        return {};
    }

    // The required flag matters only for an empty reference. One that is set must lead to a file
    // in either case.
    void Picture(const Data::AssetReference& ref, const std::string& user, bool required) {
        if (!ref.IsSet()) {
            if (required) Add(user, "a picture reference is empty");
            return;
        }
        fs::path file = FindMedia(ref.Name, std::begin(PICTURE_EXTENSIONS), std::end(PICTURE_EXTENSIONS));
        if (file.empty()) return Add(user, "picture " + Quote(ref.Name) + " does not exist");
        // insert tells whether the file is new, so a picture used on many pages is decoded once.
        // The fault names the picture itself, whereas a missing one is charged to each user.
        if (_probed.insert(file).second)
            if (auto why = ProbePicture(file); !why.empty()) Add(Relative(file), "cannot be decoded: " + why);
    }

    void Video(const Data::AssetReference& ref, const std::string& user) {
        if (!ref.IsSet()) return; // shown as "no video" on purpose
        fs::path file = FindMedia(ref.Name, std::begin(VIDEO_EXTENSIONS), std::end(VIDEO_EXTENSIONS));
        if (file.empty()) return Add(user, "video " + Quote(ref.Name) + " does not exist");
        if (_probed.insert(file).second)
            if (auto why = ProbeVideo(file); !why.empty()) Add(Relative(file), why);
    }

    void CheckModule(int id, const std::string& name) {
        auto* module = Resources::Load<Data::Module::ModuleData>(name);
        const std::string file = AssetFile(name);
        if (!module) {
            // The asset loaded but is of another type. If the load itself failed, that has already
            // been handled.
            if (!_failed.count(name)) Add(file, "is not a module");
            return;
        }
        ++_report.Modules;
        Use(module->Title, ETermKind::Text, id, file);
        Use(module->Description, ETermKind::Text, id, file);
        Use(module->Category, ETermKind::Text, id, file);
        Use(module->Keywords, ETermKind::Text, id, file);
        Use(module->ProgramEdu, ETermKind::Text, id, file);
        if (module->Title.empty()) Add(file, "the module has no title");
        Picture(module->Icon, file, true);
        // The main art may be left empty, unlike the icon.
        Picture(module->MainArt, file, false);
        if (!module->ColorPreset)
            Add(file, "the module has no colour set");
        else {
            CheckContrast(*module->ColorPreset);
            if (module->ColorPreset->DarkVariant) CheckContrast(*module->ColorPreset->DarkVariant);
        }
        if (module->Pages.empty()) Add(file, "the module has no pages");
        for (auto& page : module->Pages) {
            if (!page) continue; // a missing page fails the module's load, reported above
            // Counts per module, so a page listed by two modules counts twice, and so do its
            // items.
            ++_report.Pages;
            const std::string pageFile = AssetFile(page->ResourceName());
            // Pages for which Serialize() is false take no id and are exempt.
            if (page->Serialize() && !_pagesListed.count(page->ResourceName()))
                Add(AssetFile("PageIDSet"), "page " + Quote(page->ResourceName()) + " has no id");
            Use(page->Title, ETermKind::Text, id, pageFile);
            for (auto& item : page->Layout) {
                ++_report.Items;
                CheckItem(*item, id, pageFile);
            }
        }
    }

    // A module's set (or its dark variant under the dark theme) replaces the theme while the
    // module is current, so its text must read on its own backgrounds (4.5:1, the usual bar for body text).
    void CheckContrast(const Utils::ColorSet& set) {
        // Undoes the sRGB curve for one channel in the range 0 to 1, since luminance is a weighted
        // sum of linear values.
        auto linear = [](float c) {
            return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        };
        auto luminance = [&](const Color& c) {
            return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
        };
        // Puts the lighter colour on top, so the order of arguments does not matter. White on
        // black gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
        auto ratio = [&](const Color& x, const Color& y) {
            float a = luminance(x), b = luminance(y);
            return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
        };
        const std::string file = AssetFile(set.ResourceName());
        const std::pair<const char*, const Color*> backgrounds[] = {{"primary", &set.PrimaryColor},
                                                                    {"secondary", &set.SecondaryColor}};
        for (auto& [name, background] : backgrounds)
            if (float r = ratio(set.TextColor, *background); r < 4.5f) {
                char text[16];
                std::snprintf(text, sizeof text, "%.1f", r);
                Add(file, std::string("the text colour reaches only ") + text + ":1 on the " + name +
                              " colour (4.5:1 needed)");
            }
    }

    // The first cast that succeeds decides, so a class derived from another one listed here would
    // have to be tested before its base. An item of a type not listed adds no uses and no faults.
    void CheckItem(Data::Content::ContentComponent& item, int module, const std::string& file) {
        using namespace Data::Content;
        if (auto* title = dynamic_cast<TitleContent*>(&item)) {
            Use(title->Content, ETermKind::Text, module, file);
            // A tooltip term that is switched off needs no text.
            if (title->HasTooltip) Use(title->TooltipContent, ETermKind::Text, module, file);
        } else if (auto* text = dynamic_cast<TextContent*>(&item)) {
            Use(text->Content, ETermKind::Text, module, file);
        } else if (auto* art = dynamic_cast<ArtContent*>(&item)) {
            Use(art->Text, ETermKind::Text, module, file);
            Picture(art->ImageReference, file, true);
        } else if (auto* series = dynamic_cast<MultiArtContent*>(&item)) {
            Use(series->Text, ETermKind::Text, module, file);
            for (auto& slot : series->References) {
                Picture(slot.Art, file, true);
                // A term of "-" is not looked up, so the slot can go without a text.
                if (slot.TextTerm != "-") Use(slot.TextTerm, ETermKind::Text, module, file);
            }
        } else if (auto* video = dynamic_cast<VideoContent*>(&item)) {
            Video(video->Clip, file);
        } else if (auto* quiz = dynamic_cast<QuizContent*>(&item)) {
            if (quiz->Content.empty()) Add(file, "a quiz has no text term");
            // Use ignores an empty term, so the fault above is the only trace of it.
            Use(quiz->Content, ETermKind::Quiz, module, file);
            Use(quiz->Answer, ETermKind::Text, module, file);
        } else if (auto* formula = dynamic_cast<EquationContent*>(&item)) {
            if (formula->Content.empty()) Add(file, "a formula has no term");
            Use(formula->Content, ETermKind::Formula, module, file);
        } else if (auto* download = dynamic_cast<DownloadFileContent*>(&item)) {
            Use(download->Text, ETermKind::Text, module, file);
            if (download->Url.empty()) Add(file, "a download has no address term");
            Use(download->Url, ETermKind::Download, module, file);
        } else if (auto* custom = dynamic_cast<CustomContent*>(&item)) {
            if (!custom->Template) Add(file, "a custom item has no template");
        }
    }

    // -- Terms ---------------------------------------------------------------------------------
    bool Covers(const Language& l, const std::set<int>& modules) const {
        // A limited language has to provide the term as soon as one of the using modules is on its
        // list: with Modules {2, 5}, a term used by modules 1 and 5 is covered.
        if (!l.Modules) return true;
        return std::any_of(modules.begin(), modules.end(), [&](int m) { return l.Modules->count(m) > 0; });
    }

    // The table a missing term belongs in: where the module's other terms are defined.
    std::string TableFor(const std::set<int>& modules) const {
        // Each defined term of the given modules votes for its table. If four of them are in A.csv
        // and one is in B.csv, the missing term is reported against A.csv.
        std::map<std::string, int> votes;
        for (int m : modules) {
            auto it = _moduleTerms.find(m);
            if (it == _moduleTerms.end()) continue;
            for (auto& t : it->second)
                if (auto d = _terms.find(t); d != _terms.end()) ++votes[d->second.File];
        }
        std::string best = _firstTable.empty() ? "Localization" : _firstTable;
        int most = 0;
        // The comparison is strict, so a tie goes to the file name that sorts first, and without
        // votes the default above stands.
        for (auto& [file, n] : votes)
            if (n > most) best = file, most = n;
        return best;
    }

    void CheckTerms() {
        // Runs over the uses rather than the definitions, so a term that is defined but not used
        // raises no fault.
        for (auto& [term, use] : _uses) {
            auto def = _terms.find(term);
            std::vector<std::string> missing;
            for (auto& l : _languages) {
                if (!Covers(l, use.Modules)) continue;
                const std::string* text = nullptr;
                if (def != _terms.end())
                    if (auto t = def->second.Texts.find(l.Code); t != def->second.Texts.end())
                        text = &t->second;
                // Covers both a term that no table defines and one whose cell for this language is
                // empty. The messages below tell the two apart.
                if (!text) {
                    missing.push_back(l.Code);
                    continue;
                }
                // A text was found, so def is known to be valid here.
                const std::string& file = def->second.File;
                for (ETermKind kind : use.Kinds)
                    CheckText(kind, term, l.Code, *text, file);
            }
            if (missing.empty()) continue;
            std::string langs;
            for (auto& m : missing)
                langs += (langs.empty() ? "" : " ") + m;
            // An undefined term has no table of its own, so one is chosen for it and the first
            // user is named. A defined term points to the table that holds its row.
            if (def == _terms.end())
                Add(TableFor(use.Modules),
                    "term " + Quote(term) + " (used by " + use.FirstUser + ") is missing in " + langs);
            else
                Add(def->second.File, "term " + Quote(term) + " has no text in " + langs);
        }
    }

    // Called only with a text that exists. For plain text that is enough, and the other kinds look
    // at the content as well.
    void CheckText(ETermKind kind, const std::string& term, const std::string& lang, const std::string& text,
                   const std::string& file) {
        const std::string where = Quote(term) + " in " + lang;
        switch (kind) {
        case ETermKind::Text:
            break;
        case ETermKind::Formula:
#ifdef ORVANA_CONTENT_CHECK_FORMULAS
        {
            // The formula view gets its source through a localised-text component, which reads "{{"
            // and "}}" as escaped braces; check what it will draw.
            const std::string drawn = Localization::LocalizationManager::FormatText(text, {});
            // The column counts within the drawn text. A formula ending in "{a_{1}}" loses one
            // closing brace on the way and fails although its source is balanced, which is why the
            // hint is added when the two texts differ.
            if (auto error = Math::CheckFormula(drawn))
                Add(file, "formula " + where + " does not parse at column " + std::to_string(error->Column) +
                              ": " + error->Message +
                              (drawn == text
                                   ? ""
                                   : " (as shown: the text component reads \"}}\" as \"}\"; write \"} }\")"));
        }
#endif
        break;
        case ETermKind::Quiz:
            CheckQuiz(where, text, file);
            break;
        case ETermKind::Download:
            CheckDownload(where, text, file);
            break;
        }
    }

    // Lines split at line feeds; '#' starts a question, '+' and '-' add answers to the latest one.
    void CheckQuiz(const std::string& where, const std::string& text, const std::string& file) {
        struct Question {
            std::string Text;
            int Correct = 0;
            int Answers = 0;
        };
        // Filled line by line. Lines with another first character are ignored, as are answers that
        // come before the first question.
        std::vector<Question> questions;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line, '\n')) {
            if (line.empty()) continue;
            char first = line[0];
            // Drops the whole run of the leading character: "##Why?" leaves "Why?", and a line of
            // nothing but "###" leaves an empty text.
            std::string rest = line.substr(line.find_first_not_of(first) == std::string::npos
                                               ? line.size()
                                               : line.find_first_not_of(first));
            // Only the start of a line counts, so a '+' or '#' further in is ordinary text.
            if (first == '#') {
                questions.push_back({rest});
            } else if ((first == '+' || first == '-') && !questions.empty()) {
                ++questions.back().Answers;
                if (first == '+') ++questions.back().Correct;
            }
        }
        // Without this, a text with no '#' line would pass, since the loop below would have
        // nothing to visit.
        if (questions.empty()) return Add(file, "quiz " + where + " has no question");
        for (size_t i = 0; i < questions.size(); ++i)
            if (questions[i].Correct == 0)
                Add(file, "quiz " + where + ": question " + std::to_string(i + 1) + " (" +
                              Quote(questions[i].Text) + ") has no correct answer");
    }

    // An https:// address, or a file shipped in the content folder (never one outside it).
    void CheckDownload(const std::string& where, const std::string& text, const std::string& file) {
        if (text.rfind("https://", 0) == 0 && text.size() > 8) return;
        // Normalising first brings any climb out of the folder to the front: "a/../../b" becomes
        // "../b" and is refused, while "a/../b" becomes "b" and is looked up under the root.
        fs::path p = fs::path(text).lexically_normal();
        bool inside = !text.empty() && p.is_relative() && !p.empty() && *p.begin() != "..";
        if (inside && fs::is_regular_file(_root / p)) return;
        Add(file, "download " + where +
                      " is neither an https:// address nor a file in the content folder: " + Quote(text));
    }

    fs::path _root;
    ContentReport _report;
    std::vector<Language> _languages;
    // Set by LoadLanguages and read by LoadTables, which must therefore run second.
    bool _languagesConfigured = false;
    std::map<std::string, TermDefinition> _terms;
    std::string _firstTable;
    std::map<std::string, TermUse> _uses;
    std::map<int, std::vector<std::string>> _moduleTerms;
    // In the order of the id set, which is also the order in which modules are checked.
    std::vector<std::pair<int, std::string>> _moduleIds;
    std::set<std::string> _pagesListed; // listed in the page id set, rightly or not
    std::set<std::string> _failed;      // assets whose load failed
    // Pictures and videos that have been tried, whatever the outcome.
    std::set<fs::path> _probed;
};

} // namespace

ContentReport CheckContent(const fs::path& contentDir) {
    return Checker(contentDir).Run();
}

std::string FormatFault(const Fault& fault) {
    return fault.File + ": " + fault.Message;
}

// Begins with "content ok" without looking at Faults, so test Ok() before using it.
std::string Summary(const ContentReport& r) {
    std::string langs;
    for (auto& l : r.Languages)
        langs += (langs.empty() ? "" : " ") + l;
    return "content ok: " + std::to_string(r.Modules) + " modules, " + std::to_string(r.Pages) + " pages, " +
           std::to_string(r.Items) + " items, languages " + langs + ", " + std::to_string(r.Terms) + " terms";
}

} // namespace Orvana::Tools
