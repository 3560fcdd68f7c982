#include "Orvana/Localization/LocalizationManager.h"
#include "Orvana/Localization/Plural.h"
#include "Orvana/Platform/Preferences.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

using namespace Orvana::Localization;
using Orvana::Platform::ELogLevel;
using Orvana::Testing::PlatformLogCapture;
using Orvana::Testing::ScopedEnv;
using Orvana::Testing::TempFolder;
using Orvana::Testing::WriteText;

namespace {

const std::filesystem::path CONTENT = std::filesystem::path(ORVANA_CONTENT_DIR) / "Localization";

// The system's language must not pick the start language unless a test wants it to.
class LocalizationTest : public ::testing::Test {
protected:
    ScopedEnv _all{"LC_ALL", nullptr};
    ScopedEnv _messages{"LC_MESSAGES", nullptr};
    ScopedEnv _lang{"LANG", "C.UTF-8"};
};

std::unique_ptr<LocalizationManager> WithTable(const std::string& csv, std::vector<std::string> languages) {
    auto manager = std::make_unique<LocalizationManager>();
    EXPECT_TRUE(manager->AddTable(csv, "Test.csv"));
    std::vector<Language> enabled;
    for (auto& code : languages)
        enabled.push_back({code, ""});
    manager->SetLanguages(std::move(enabled));
    return manager;
}

TEST_F(LocalizationTest, LoadsTheShippedTables) {
    LocalizationManager manager;
    PlatformLogCapture log;
    ASSERT_TRUE(manager.LoadFolder(CONTENT));
    EXPECT_EQ(log.Count(ELogLevel::Error), 0);
    ASSERT_EQ(manager.LanguageCodes(), (std::vector<std::string>{"en", "cs", "ar"}));
    EXPECT_EQ(manager.Languages()[1].Name, "Čeština");
    EXPECT_EQ(manager.CurrentLanguage(), "en");

    EXPECT_EQ(manager.GetTranslation("Menu/Back").Text, "Back");
    ASSERT_TRUE(manager.SetCurrentLanguage("cs"));
    const Translation back = manager.GetTranslation("Menu/Back");
    EXPECT_TRUE(back.Found);
    EXPECT_EQ(back.Text, "Zpět");
    EXPECT_EQ(manager.GetTranslation("Settings/Theme").Text, "Motiv: tmavý, světlý");
    EXPECT_EQ(manager.GetTranslation("Module/Disabled").Text,
              "Tento modul je pro vaši skupinu vypnutý.\nPožádejte učitele, aby ho zapnul.");
    ASSERT_TRUE(manager.SetCurrentLanguage("ar"));
    EXPECT_EQ(manager.GetTranslation("Module/Quote").Text, "اضغط \"فتح\" للبدء");
    // Every shipped term has a text in every shipped language.
    for (const std::string language : {"en", "cs", "ar"}) {
        manager.SetCurrentLanguage(language);
        for (const char* term :
             {"Menu/Back", "Menu/Close", "Login/SignIn", "Module/Open", "Settings/FullScreen"})
            EXPECT_TRUE(manager.GetTranslation(term).Found) << term << " in " << language;
    }
}

TEST_F(LocalizationTest, MissingTextsFallBackToTheFirstLanguageThenToTheTermAndAreReportedOnce) {
    auto manager = WithTable("Key,en,cs\n"
                             "Hello,Hello,Ahoj\n"
                             "Empty,Only English,\n"
                             "Short,Also English\n"
                             "Untranslated,,\n",
                             {"en", "cs"});
    ASSERT_TRUE(manager->SetCurrentLanguage("cs"));
    PlatformLogCapture log;
    struct Case {
        const char* term;
        bool found;
        const char* text;
    };
    const Case cases[] = {
        {"Hello", true, "Ahoj"},
        {"Empty", false, "Only English"},
        {"Short", false, "Also English"},
        {"Untranslated", false, "Untranslated"},
        {"No/Such/Term", false, "No/Such/Term"},
    };
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            const Translation t = manager->GetTranslation(c.term);
            EXPECT_EQ(t.Found, c.found) << c.term;
            EXPECT_EQ(t.Text, c.text) << c.term;
        }
    EXPECT_EQ(log.Count(ELogLevel::Warning), 4); // once each, not per lookup
    EXPECT_EQ(log.Count(ELogLevel::Warning, "No/Such/Term"), 1);

    std::string text = "unchanged";
    EXPECT_FALSE(manager->TryGetTranslation("Empty", text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(manager->TryGetTranslation("Hello", text));
    EXPECT_EQ(text, "Ahoj");
}

TEST_F(LocalizationTest, ChangingLanguageRaisesTheEventOnlyForARealChange) {
    auto manager = WithTable("Key,en,cs,ar\nA,a,á,ا\n", {"en", "cs"});
    std::vector<std::string> seen;
    int selfRemoving = 0;
    manager->AddLanguageChangedHandler([&](const std::string& code) { seen.push_back(code); });
    int id = 0;
    id = manager->AddLanguageChangedHandler([&](const std::string&) {
        ++selfRemoving;
        manager->RemoveLanguageChangedHandler(id);
    });

    PlatformLogCapture log;
    EXPECT_FALSE(manager->SetCurrentLanguage("ar")); // in the table but not enabled
    EXPECT_FALSE(manager->SetCurrentLanguage("de"));
    EXPECT_EQ(log.Count(ELogLevel::Warning, "not an enabled language"), 2);
    EXPECT_TRUE(manager->SetCurrentLanguage("en")); // already current
    EXPECT_TRUE(manager->SetCurrentLanguage("cs"));
    EXPECT_TRUE(manager->SetCurrentLanguage("en"));
    EXPECT_EQ(seen, (std::vector<std::string>{"cs", "en"}));
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(manager->CurrentLanguage(), "en");
}

TEST_F(LocalizationTest, TheCurrentLanguageIsRememberedInThePreferences) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    {
        Orvana::Platform::Preferences preferences(file);
        LocalizationManager manager;
        ASSERT_TRUE(manager.LoadFolder(CONTENT));
        manager.RememberInPreferences(preferences);
        EXPECT_EQ(manager.CurrentLanguage(), "en");
        manager.SetCurrentLanguage("ar");
    }
    Orvana::Platform::Preferences preferences(file);
    EXPECT_EQ(preferences.GetString("Localization_CurrentLanguage"), "ar");
    LocalizationManager manager;
    ASSERT_TRUE(manager.LoadFolder(CONTENT));
    manager.RememberInPreferences(preferences);
    EXPECT_EQ(manager.CurrentLanguage(), "ar");
    EXPECT_EQ(manager.GetTranslation("Menu/Back").Text, "رجوع");

    // A remembered language that is no longer enabled is ignored.
    preferences.SetString("Localization_CurrentLanguage", "de");
    LocalizationManager other;
    other.LoadFolder(CONTENT);
    other.RememberInPreferences(preferences);
    EXPECT_EQ(other.CurrentLanguage(), "en");
}

TEST_F(LocalizationTest, FirstRunStartsInTheSystemLanguageWhenEnabled) {
    struct Case {
        const char* lang;
        const char* expected;
    };
    for (const Case c :
         {Case{"cs_CZ.UTF-8", "cs"}, Case{"ar_EG", "ar"}, Case{"de_DE.UTF-8", "en"}, Case{"C", "en"}}) {
        ScopedEnv lang("LANG", c.lang);
        LocalizationManager manager;
        ASSERT_TRUE(manager.LoadFolder(CONTENT));
        EXPECT_EQ(manager.CurrentLanguage(), c.expected) << c.lang;
    }
}

TEST_F(LocalizationTest, FolderWithoutLanguageListEnablesTheTableColumnsInOrder) {
    TempFolder folder;
    WriteText(folder / "A.csv", "Key,de,en\nX,x-de,x-en\n");
    WriteText(folder / "B.csv", "\xEF\xBB\xBFKey,en,fr\r\nY,y-en,y-fr\r\nX,again,encore\r\n");
    WriteText(folder / "notes.txt", "not a table");
    LocalizationManager manager;
    PlatformLogCapture log;
    ASSERT_TRUE(manager.LoadFolder(folder.Path()));
    EXPECT_EQ(manager.LanguageCodes(), (std::vector<std::string>{"de", "en", "fr"}));
    manager.SetCurrentLanguage("en");
    EXPECT_EQ(manager.GetTranslation("X").Text, "x-en"); // the first definition stays
    EXPECT_EQ(log.Count(ELogLevel::Warning, "already defined"), 1);
    manager.SetCurrentLanguage("fr");
    EXPECT_EQ(manager.GetTranslation("Y").Text, "y-fr");
    EXPECT_EQ(manager.GetTranslation("X").Text, "x-de"); // fallback is the first language
}

TEST_F(LocalizationTest, BrokenFilesAreReportedWithFileAndLineAndTheRestStillLoads) {
    TempFolder folder;
    WriteText(folder / "Languages.json", "[\"en\", {\"Name\": \"no code\"}, \"cs\"]");
    WriteText(folder / "Bad.csv", "Key,en,cs\nA,\"open\n");
    WriteText(folder / "NoKey.csv", "Term,en\nB,b\n");
    WriteText(folder / "Good.csv", "Key,en,cs\nC,c,č\n");
    LocalizationManager manager;
    PlatformLogCapture log;
    EXPECT_FALSE(manager.LoadFolder(folder.Path()));
    EXPECT_EQ(log.Count(ELogLevel::Error, "Bad.csv' line 2"), 1);
    EXPECT_EQ(log.Count(ELogLevel::Error, "NoKey.csv' line 1"), 1);
    EXPECT_EQ(log.Count(ELogLevel::Error, "without a language code"), 1);
    EXPECT_EQ(manager.LanguageCodes(), (std::vector<std::string>{"en", "cs"}));
    EXPECT_FALSE(manager.HasTerm("A"));
    EXPECT_FALSE(manager.HasTerm("B"));
    manager.SetCurrentLanguage("cs");
    EXPECT_EQ(manager.GetTranslation("C").Text, "č");

    EXPECT_FALSE(manager.SetLanguagesFromJson("{\"en\": 1}", "inline"));
    EXPECT_EQ(manager.LanguageCodes(), (std::vector<std::string>{"en", "cs"})); // unchanged
}

} // namespace

namespace {

TEST(PluralRules, CategoriesOfTheShippedLanguages) {
    using E = EPluralCategory;
    struct Case {
        const char* language;
        long long n;
        E expected;
    } cases[] = {
        {"en", 0, E::Other}, {"en", 1, E::One},    {"en", 2, E::Other},   {"en", 11, E::Other},
        {"cs", 0, E::Other}, {"cs", 1, E::One},    {"cs", 2, E::Few},     {"cs", 4, E::Few},
        {"cs", 5, E::Other}, {"cs", 22, E::Other}, {"cs-CZ", 3, E::Few},  {"ar", 0, E::Zero},
        {"ar", 1, E::One},   {"ar", 2, E::Two},    {"ar", 3, E::Few},     {"ar", 10, E::Few},
        {"ar", 11, E::Many}, {"ar", 99, E::Many},  {"ar", 100, E::Other}, {"ar", 102, E::Other},
        {"ar", 103, E::Few}, {"ar", 111, E::Many}, {"de", 1, E::One},     {"en", -1, E::One},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PluralCategory(c.language, c.n), c.expected) << c.language << " " << c.n;
}

TEST(FormatText, NamedParametersAndBraces) {
    LocalizationManager::Parameters p{{"name", "Ada"}, {"group", "3.B"}};
    EXPECT_EQ(LocalizationManager::FormatText("{name} joined {group}", p), "Ada joined 3.B");
    EXPECT_EQ(LocalizationManager::FormatText("{{name}} {unknown} {name", p), "{name} {unknown} {name");
    EXPECT_EQ(LocalizationManager::FormatText("", p), "");
}

TEST_F(LocalizationTest, PluralFormsPickTheLanguagesCategoryThenOther) {
    auto m = WithTable("Key,en,cs,ar\n"
                       "Members/one,{count} member,{count} člen,عضو واحد\n"
                       "Members/few,,{count} členové,{count} أعضاء\n"
                       "Members/many,,,{count} عضوًا\n"
                       "Members/two,,,عضوان\n"
                       "Members/zero,,,لا أعضاء\n"
                       "Members/other,{count} members,{count} členů,{count} عضو\n"
                       "Greeting,Hello {name},Ahoj {name},\n",
                       {"en", "cs", "ar"});
    struct Case {
        const char* language;
        long long n;
        const char* expected;
    } cases[] = {
        {"en", 1, "1 member"}, {"en", 3, "3 members"}, {"cs", 1, "1 člen"},    {"cs", 3, "3 členové"},
        {"cs", 5, "5 členů"},  {"ar", 0, "لا أعضاء"},  {"ar", 1, "عضو واحد"},  {"ar", 2, "عضوان"},
        {"ar", 7, "7 أعضاء"},  {"ar", 40, "40 عضوًا"},  {"ar", 100, "100 عضو"},
    };
    for (const Case& c : cases) {
        m->SetCurrentLanguage(c.language);
        Translation t = m->GetPluralTranslation("Members", c.n);
        EXPECT_TRUE(t.Found) << c.language << " " << c.n;
        EXPECT_EQ(t.Text, c.expected) << c.language << " " << c.n;
    }
    // A language without the term falls back to the first language's form for the count.
    m->SetCurrentLanguage("ar");
    EXPECT_EQ(m->Translate("Greeting", {{"name", "Ada"}}), "Hello Ada");
    m->SetCurrentLanguage("cs");
    EXPECT_EQ(m->Translate("Greeting", {{"name", "Ada"}}), "Ahoj Ada");
    Translation missing = m->GetPluralTranslation("Pages", 2);
    EXPECT_FALSE(missing.Found);
    EXPECT_EQ(missing.Text, "Pages");
}

} // namespace
