/*
 * Loads term tables and the language list, picks the current language and turns terms into text.
 * Tables fill a map from term to language to text, and the language list decides which languages
 * can be chosen and which one serves as fallback. Lookups try the current language, then the first
 * enabled one, then return the term itself, warning once for each language and term. The start
 * language comes from the memory, the system locale or the head of the list, and it is chosen
 * again whenever the list is set. Handlers are told of a switch after the new language is in
 * place.
 */
#include "Orvana/Localization/LocalizationManager.h"

#include "Orvana/Localization/Plural.h"

#include "Orvana/Localization/CsvReader.h"
#include "Orvana/Platform/PlatformLog.h"
#include "Orvana/Platform/Preferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Orvana::Localization {
namespace fs = std::filesystem;
namespace Log = Platform::PlatformLog;

namespace {
// Strips spaces and tabs at both ends, but not line breaks. Text of nothing else becomes empty,
// which callers treat as missing.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Sizes are compared first because std::equal takes b's length on trust. The casts matter because
// tolower is undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool ReadText(const fs::path& file, std::string& text) {
    // Binary mode keeps the bytes as they are; ParseCsv deals with the different line endings
    // itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    // An empty file counts as read and gives empty text.
    return !in.bad();
}

// "cs_CZ.UTF-8" -> "cs_CZ"; "C" and "POSIX" say nothing about the user's language.
std::string SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so the next one is tried.
        if (value == nullptr || *value == '\0') continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        // A neutral locale ends the search: with LC_ALL set to "C", LANG is not consulted.
        if (locale == "C" || locale == "POSIX") return {};
        return locale;
    }
    return {};
}
} // namespace

LocalizationManager::LocalizationManager() = default;
LocalizationManager::~LocalizationManager() = default;

LocalizationManager& LocalizationManager::Shared() {
    // Built on the first call and kept until the program exits.
    static LocalizationManager manager;
    return manager;
}

// -- Loading -----------------------------------------------------------------------------------

bool LocalizationManager::LoadFolder(const fs::path& folder) {
    bool ok = true;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        Log::Error("Localization: no folder '" + folder.string() + "'");
        return false;
    }
    const fs::path languages = folder / "Languages.json";
    // A missing language file is not an error; one that cannot be read or parsed makes the result
    // false, and the tables are still loaded.
    if (fs::exists(languages, error)) {
        std::string text;
        if (!ReadText(languages, text)) {
            Log::Error("Localization: cannot read '" + languages.string() + "'");
            ok = false;
        } else {
            ok = SetLanguagesFromJson(text, languages.string()) && ok;
        }
    }
    std::vector<fs::path> tables;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".csv") tables.push_back(entry.path());
    // Directory order is unspecified, and the first definition of a term wins, so sorting makes
    // the winner the same on each run.
    std::sort(tables.begin(), tables.end());
    // LoadTable stands on the left of && so that it runs even after an earlier table failed. The
    // other order would skip the remaining tables.
    for (const fs::path& table : tables)
        ok = LoadTable(table) && ok;
    // The seen columns build up across tables until Clear, so a second unconfigured folder adds
    // its languages to those of the first. A configured list is left alone.
    if (!_languagesConfigured) {
        std::vector<Language> seen;
        for (const std::string& code : _seenColumns)
            seen.push_back({code, code});
        _languages = std::move(seen);
    }
    ChooseStartLanguage();
    return ok;
}

bool LocalizationManager::LoadTable(const fs::path& csvFile) {
    std::string text;
    if (!ReadText(csvFile, text)) {
        Log::Error("Localization: cannot read '" + csvFile.string() + "'");
        return false;
    }
    return AddTable(text, csvFile.string());
}

// The text is parsed completely and the header checked before anything is stored, so a faulty
// table adds no terms. Empty text is a valid table without terms.
bool LocalizationManager::AddTable(std::string_view csvText, std::string_view sourceName) {
    const std::string source(sourceName);
    CsvResult csv = ParseCsv(csvText);
    if (!csv) {
        Log::Error("Localization: '" + source + "' line " + std::to_string(csv.ErrorLine) + ": " + csv.Error);
        return false;
    }
    if (csv.Rows.empty()) return true;
    const CsvRow& header = csv.Rows.front();
    if (header.empty() || Trim(header.front()) != "Key") {
        Log::Error("Localization: '" + source + "' line 1: the first column must be \"Key\"");
        return false;
    }
    std::vector<std::string> columns;
    // A column without a code keeps its empty place, so that cell c always belongs to columns[c -
    // 1]. With the header "Key,en,,cs", cell 3 finds "cs" at index 2.
    for (size_t c = 1; c < header.size(); ++c) {
        std::string code = Trim(header[c]);
        if (!code.empty() && std::find(_seenColumns.begin(), _seenColumns.end(), code) == _seenColumns.end())
            _seenColumns.push_back(code);
        columns.push_back(std::move(code));
    }
    for (size_t r = 1; r < csv.Rows.size(); ++r) {
        const CsvRow& row = csv.Rows[r];
        const bool blank =
            std::all_of(row.begin(), row.end(), [](const std::string& c) { return Trim(c).empty(); });
        // Blank rows may separate groups of terms. An empty line arrives as a row with one empty
        // cell and ends up here.
        if (blank) continue;
        const std::string term = Trim(row.front());
        if (term.empty()) {
            // Index 0 is the header, so r + 1 counts rows from 1. It can differ from the line
            // number when quoted cells contain line breaks.
            Log::Warning("Localization: '" + source + "' row " + std::to_string(r + 1) +
                         " has texts but no key");
            continue;
        }
        // This also catches a term repeated within one table. The later row is dropped whole,
        // including texts for languages the first one lacks.
        if (auto it = _termSource.find(term); it != _termSource.end()) {
            Log::Warning("Localization: term '" + term + "' in '" + source + "' is already defined in '" +
                         it->second + "'; the first definition stays");
            continue;
        }
        // The term is recorded even if all its cells turn out empty, so it is known but has no
        // text.
        _termSource[term] = source;
        auto& texts = _terms[term];
        // Short rows leave the remaining languages without text, and cells beyond the header are
        // ignored. Cells are stored untrimmed, so spaces around a text survive.
        for (size_t c = 1; c < row.size() && c - 1 < columns.size(); ++c)
            if (!columns[c - 1].empty() && !row[c].empty()) texts[columns[c - 1]] = row[c];
    }
    return true;
}

bool LocalizationManager::SetLanguagesFromJson(std::string_view json, std::string_view sourceName) {
    const std::string source(sourceName);
    // The arguments mean no callback, no exceptions and comments allowed. Malformed input
    // therefore comes back as a discarded value, tested next.
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false, true);
    if (parsed.is_discarded() || !parsed.is_array()) {
        Log::Error("Localization: '" + source + "' must be a JSON array of language codes");
        return false;
    }
    std::vector<Language> languages;
    bool ok = true;
    // A bad entry is reported and skipped, and the rest still take effect. A repeated code only
    // draws a warning and does not make the result false.
    for (const auto& entry : parsed) {
        Language language;
        if (entry.is_string()) {
            language.Code = Trim(entry.get<std::string>());
        } else if (entry.is_object() && entry.contains("Code") && entry["Code"].is_string()) {
            language.Code = Trim(entry["Code"].get<std::string>());
            if (entry.contains("Name") && entry["Name"].is_string())
                language.Name = entry["Name"].get<std::string>();
        }
        if (language.Code.empty()) {
            Log::Error("Localization: '" + source + "': an entry without a language code: " + entry.dump());
            ok = false;
            continue;
        }
        if (IsEnabledIn(languages, language.Code)) {
            Log::Warning("Localization: '" + source + "' lists '" + language.Code + "' twice");
            continue;
        }
        if (language.Name.empty()) language.Name = language.Code;
        languages.push_back(std::move(language));
    }
    SetLanguages(std::move(languages));
    return ok;
}

// Replaces the whole list. From here on LoadFolder no longer derives languages from table columns,
// until Clear resets the flag.
void LocalizationManager::SetLanguages(std::vector<Language> languages) {
    for (Language& language : languages)
        if (language.Name.empty()) language.Name = language.Code;
    _languages = std::move(languages);
    _languagesConfigured = true;
    if (!_current.empty() && !IsEnabled(_current)) _current.clear();
    ChooseStartLanguage();
}

// Handlers and the language memory stay, so a later load can pick up the remembered language
// again. No event is raised.
void LocalizationManager::Clear() {
    _languages.clear();
    _languagesConfigured = false;
    _seenColumns.clear();
    _current.clear();
    _terms.clear();
    _termSource.clear();
    _reported.clear();
}

// -- Languages ---------------------------------------------------------------------------------

bool LocalizationManager::IsEnabledIn(const std::vector<Language>& languages, std::string_view code) {
    // Codes must match exactly, including case; only the system locale is compared loosely.
    return std::any_of(languages.begin(), languages.end(), [&](const Language& l) { return l.Code == code; });
}

const std::vector<Language>& LocalizationManager::Languages() const {
    return _languages;
}

std::vector<std::string> LocalizationManager::LanguageCodes() const {
    std::vector<std::string> codes;
    for (const Language& language : _languages)
        codes.push_back(language.Code);
    return codes;
}

bool LocalizationManager::IsEnabled(std::string_view code) const {
    return IsEnabledIn(_languages, code);
}

const std::string& LocalizationManager::CurrentLanguage() const {
    return _current;
}

// Choosing the language already in use succeeds without saving or raising anything.
bool LocalizationManager::SetCurrentLanguage(std::string_view code) {
    if (!IsEnabled(code)) {
        Log::Warning("Localization: '" + std::string(code) + "' is not an enabled language");
        return false;
    }
    if (_current == code) return true;
    _current = std::string(code);
    // Saved before the event, so handlers that read the memory already find the new code.
    if (_memory.Save) _memory.Save(_current);
    Raise();
    return true;
}

// Does nothing while the current language is enabled, so it can be called after each change to the
// list. The choice is not saved: only SetCurrentLanguage writes to the memory.
void LocalizationManager::ChooseStartLanguage() {
    if (_languages.empty() || IsEnabled(_current)) return;
    std::string choice;
    if (_memory.Load) {
        std::string remembered = _memory.Load();
        // A remembered language that is no longer enabled is passed over, and the system locale
        // gets its turn.
        if (IsEnabled(remembered)) choice = remembered;
    }
    if (choice.empty()) {
        // "cs_CZ" matches "cs_CZ" or "cs-CZ" first, then "cs".
        std::string locale = SystemLocale();
        std::string dashed = locale;
        std::replace(dashed.begin(), dashed.end(), '_', '-');
        // Without an underscore, find returns npos and the base is the whole locale.
        const std::string base = locale.substr(0, locale.find('_'));
        for (const std::string& wanted : {locale, dashed, base}) {
            if (wanted.empty() || !choice.empty()) continue;
            for (const Language& language : _languages)
                if (EqualsNoCase(language.Code, wanted)) {
                    // Takes the code as the list spells it, because table lookups are
                    // case-sensitive.
                    choice = language.Code;
                    break;
                }
        }
    }
    // The list cannot be empty here; the check at the top has returned in that case.
    if (choice.empty()) choice = _languages.front().Code;
    const bool changed = !_current.empty();
    _current = choice;
    if (changed) Raise();
}

// Works before or after loading. Without languages nothing is enabled yet, so the remembered code
// is ignored now and read again by ChooseStartLanguage once a list exists.
void LocalizationManager::SetLanguageMemory(LanguageMemory memory) {
    _memory = std::move(memory);
    if (_memory.Load) {
        std::string remembered = _memory.Load();
        if (!remembered.empty() && IsEnabled(remembered) && remembered != _current) {
            _current = remembered;
            Raise();
        }
    }
    ChooseStartLanguage();
}

void LocalizationManager::RememberInPreferences(Platform::Preferences& preferences, std::string key) {
    // Both functions hold a reference to the preferences, which must outlive this manager's use of
    // them. The key is copied.
    SetLanguageMemory({[&preferences, key] { return preferences.GetString(key); },
                       [&preferences, key](const std::string& code) { preferences.SetString(key, code); }});
}

// -- Lookup ------------------------------------------------------------------------------------

const std::string* LocalizationManager::Lookup(const std::string& term, const std::string& language) const {
    // find is used instead of the index operator, which would add missing terms. The pointer
    // returned leads into the table and holds until Clear, since stored texts are not overwritten.
    auto it = _terms.find(term);
    if (it == _terms.end()) return nullptr;
    auto text = it->second.find(language);
    return text == it->second.end() ? nullptr : &text->second;
}

Translation LocalizationManager::GetTranslation(std::string_view termView) const {
    const std::string term(termView);
    if (const std::string* text = Lookup(term, _current)) return {true, *text};
    // insert reports true just the first time for a pair, which keeps a text drawn repeatedly from
    // flooding the log. After a language switch the same term may be reported again.
    if (_reported.insert({_current, term}).second) {
        if (_terms.count(term) == 0)
            Log::Warning("Localization: unknown term '" + term + "'");
        else
            Log::Warning("Localization: term '" + term + "' has no text in '" + _current + "'");
    }
    if (!_languages.empty())
        if (const std::string* text = Lookup(term, _languages.front().Code)) return {false, *text};
    return {false, term};
}

// Works in one pass from left to right. Inserted values are not scanned again, so braces within a
// value come out as they are.
std::string LocalizationManager::FormatText(std::string_view text, const Parameters& parameters) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Doubled braces are tested before names, so "{{name}}" comes out as "{name}" even when a
        // parameter called name exists.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            // In "{count} files" the closing brace is at index 6. With count = 3 the name gives
            // way to "3", i moves to 6, and copying resumes at the space.
            size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos) {
                std::string_view name = text.substr(i + 1, close - i - 1);
                // With repeated names the first one wins.
                auto it = std::find_if(parameters.begin(), parameters.end(),
                                       [&](const auto& p) { return p.first == name; });
                if (it != parameters.end()) {
                    out += it->second;
                    i = close;
                    continue;
                }
            }
        }
        // Also reached by an opening brace with no match or no known name: only the brace is
        // copied, and the scan goes on right behind it.
        out += c;
    }
    return out;
}

std::string LocalizationManager::Translate(std::string_view term, const Parameters& parameters) const {
    return FormatText(GetTranslation(term).Text, parameters);
}

// The category follows the language passed in, not the current one. For a count of 3, Czech looks
// for "Members/few" while an English fallback looks for "Members/other".
const std::string* LocalizationManager::LookupPlural(const std::string& term, const std::string& language,
                                                     long long count) const {
    std::string_view category = PluralSuffix(PluralCategory(language, count));
    if (const std::string* t = Lookup(term + "/" + std::string(category), language)) return t;
    if (const std::string* t = Lookup(term + "/other", language)) return t;
    return Lookup(term, language);
}

Translation LocalizationManager::GetPluralTranslation(std::string_view termView, long long count,
                                                      const Parameters& parameters) const {
    const std::string term(termView);
    Parameters all = parameters;
    // Added at the end, so a "count" supplied by the caller takes precedence, for example one with
    // digit grouping.
    all.emplace_back("count", std::to_string(count));
    if (const std::string* text = LookupPlural(term, _current, count)) return {true, FormatText(*text, all)};
    // Shares its record with GetTranslation, so a term reported there is not reported again here
    // for the same language.
    if (_reported.insert({_current, term}).second)
        Log::Warning("Localization: plural term '" + term + "' has no text in '" + _current + "'");
    if (!_languages.empty())
        if (const std::string* text = LookupPlural(term, _languages.front().Code, count))
            return {false, FormatText(*text, all)};
    // The bare term is returned without filling in parameters.
    return {false, term};
}

// Neither falls back nor reports, so it suits asking whether a text exists.
bool LocalizationManager::TryGetTranslation(std::string_view term, std::string& text) const {
    const std::string* found = Lookup(std::string(term), _current);
    if (found == nullptr) return false;
    text = *found;
    return true;
}

// True for a term defined in any table, even if the current language has no text for it.
bool LocalizationManager::HasTerm(std::string_view term) const {
    return _terms.count(std::string(term)) > 0;
}

// -- Events ------------------------------------------------------------------------------------

int LocalizationManager::AddLanguageChangedHandler(LanguageChangedHandler handler) {
    // Ids keep counting up and are not reused, even after Clear, so an old id cannot remove a
    // newer handler.
    const int id = _nextHandler++;
    _handlers.emplace(id, std::move(handler));
    return id;
}

// An unknown or already removed id is ignored.
void LocalizationManager::RemoveLanguageChangedHandler(int id) {
    _handlers.erase(id);
}

void LocalizationManager::Raise() {
    // A copy, so handlers may subscribe or unsubscribe while being called.
    const auto handlers = _handlers;
    // A handler may switch the language again, which raises a nested event. The copy keeps this
    // round on one code for all its handlers, though the current language may have moved on.
    const std::string code = _current;
    // Handlers run in the order they were added. The check against the live map skips one that an
    // earlier handler has just removed; one added now waits for the next event.
    for (const auto& [id, handler] : handlers)
        if (_handlers.count(id) != 0) handler(code);
}

} // namespace Orvana::Localization
