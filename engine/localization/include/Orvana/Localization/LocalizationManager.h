#pragma once
// Translation of terms into the current language.
//
// Term tables are CSV files (a "Key" column, then one column per language code); the enabled
// languages and their order come from Languages.json beside them. The first enabled language is
// the fallback: a term missing in the current language shows its text there, and a term missing
// everywhere shows itself. Each missing term is reported once per language.
//
// The current language is remembered (in the preferences store, or wherever a LanguageMemory
// puts it) and changing it raises the language-changed event. Main thread only.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Orvana::Platform {
class Preferences;
}

namespace Orvana::Localization {

struct Language {
    std::string Code; // as in the tables' header, e.g. "en", "cs", "ar"
    std::string Name; // as shown to the user, e.g. "Čeština"; the code when not configured
};

struct Translation {
    bool Found = false; // the term has a text in the current language
    std::string Text;   // that text, else the fallback language's, else the term itself
};

// Where the current language is kept between runs.
struct LanguageMemory {
    std::function<std::string()> Load; // empty string when nothing is remembered
    std::function<void(const std::string& code)> Save;
};

class LocalizationManager {
public:
    LocalizationManager();
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // The process-wide manager the UI uses.
    static LocalizationManager& Shared();

    // -- Loading -------------------------------------------------------------------------------
    // Loads folder/Languages.json and every *.csv in the folder (in name order). Without
    // Languages.json every language column of the tables is enabled, in the order first seen.
    // False when anything failed to load (each failure is reported, naming the file and line);
    // what did load stays usable.
    bool LoadFolder(const std::filesystem::path& folder);
    bool LoadTable(const std::filesystem::path& csvFile);
    // sourceName names the table in reports. A term already defined keeps its first definition.
    bool AddTable(std::string_view csvText, std::string_view sourceName);
    // Languages.json content: an array whose entries are codes ("en") or objects
    // ({"Code": "cs", "Name": "Čeština"}); comments allowed.
    bool SetLanguagesFromJson(std::string_view json, std::string_view sourceName);
    void SetLanguages(std::vector<Language> languages);
    void Clear();

    // -- Languages -----------------------------------------------------------------------------
    const std::vector<Language>& Languages() const; // enabled, in configured order
    std::vector<std::string> LanguageCodes() const;
    bool IsEnabled(std::string_view code) const;

    // Empty until languages exist. Defaults to the remembered language, else the system's
    // (LC_ALL, LC_MESSAGES, LANG), else the first enabled one.
    const std::string& CurrentLanguage() const;
    // False (and reported) for a language that is not enabled; the current one stays. Raises the
    // language-changed event when the language actually changes.
    bool SetCurrentLanguage(std::string_view code);

    // Remembering the current language: loads the remembered one now (if enabled) and saves each
    // change. The preferences form keeps it under key.
    void SetLanguageMemory(LanguageMemory memory);
    void RememberInPreferences(Platform::Preferences& preferences,
                               std::string key = "Localization_CurrentLanguage");

    // -- Lookup --------------------------------------------------------------------------------
    Translation GetTranslation(std::string_view term) const;
    // The text in the current language only; false leaves text untouched.
    bool TryGetTranslation(std::string_view term, std::string& text) const;
    bool HasTerm(std::string_view term) const;

    // Named values put into a text: "{name}" in it becomes the value. "{{" and "}}" are literal
    // braces; a name without a value stays as written.
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    static std::string FormatText(std::string_view text, const Parameters& parameters);
    // The translation with its parameters filled in.
    std::string Translate(std::string_view term, const Parameters& parameters = {}) const;
    // The plural form of a term for a count, in the current language: the term "<term>/<category>"
    // (categories in Plural.h: "Members/one", "Members/few", ...), else "<term>/other", else the
    // plain term; then the fallback language the same way. "{count}" is the count.
    Translation GetPluralTranslation(std::string_view term, long long count,
                                     const Parameters& parameters = {}) const;
    // The text layout shapes right-to-left scripts itself, so translations need no reordering.
    static std::string FixRTL(std::string_view text) { return std::string(text); }

    // -- Events --------------------------------------------------------------------------------
    using LanguageChangedHandler = std::function<void(const std::string& code)>;
    // Returns an id for removal. Handlers may add or remove handlers while being called.
    int AddLanguageChangedHandler(LanguageChangedHandler handler);
    void RemoveLanguageChangedHandler(int id);

private:
    static bool IsEnabledIn(const std::vector<Language>& languages, std::string_view code);
    void ChooseStartLanguage();
    void Raise();
    const std::string* Lookup(const std::string& term, const std::string& language) const;
    const std::string* LookupPlural(const std::string& term, const std::string& language,
                                    long long count) const;

    std::vector<Language> _languages;
    bool _languagesConfigured = false;
    std::vector<std::string> _seenColumns; // language columns in the order the tables named them
    std::string _current;
    // term -> language -> text; empty cells are not stored.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> _terms;
    std::unordered_map<std::string, std::string> _termSource; // term -> table that defined it
    LanguageMemory _memory;
    std::map<int, LanguageChangedHandler> _handlers;
    int _nextHandler = 1;
    mutable std::set<std::pair<std::string, std::string>> _reported; // (language, term)
};

} // namespace Orvana::Localization
