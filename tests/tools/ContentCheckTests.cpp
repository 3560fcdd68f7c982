// The content checker on a small content folder, and on broken copies of it: each fault must be
// reported once, naming the file that has to change.
#include "ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using Orvana::Tools::CheckContent;
using Orvana::Tools::ContentReport;

namespace {

// One small valid picture serves as both the module icon and the car, so a case can damage one
// file while the other still decodes.
const char* const SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<circle cx="10" cy="10" r="8" fill="#3D7FE0"/></svg>)";

// Module 1 (pages One and a hidden Notes page) is translated into en, cs and ar; module 2 only
// into en and cs, which is all that Languages.json asks of it.
const char* const MOTION_CSV =
    "Key,en,cs,ar\n"
    "M/Title,Motion,Pohyb,الحركة\n"
    "M/One/Title,One,Jedna,واحد\n"
    "M/One/Heading,Speed,Rychlost,السرعة\n"
    "M/One/Tip,Speed is distance over time,Rychlost je dráha za čas,السرعة مسافة على زمن\n"
    "M/One/Formula,v = \\frac{s}{t},v = \\frac{s}{t},v = \\frac{s}{t}\n"
    "M/One/Caption,A car,Auto,سيارة\n"
    "M/One/Slot,A ball,Míč,كرة\n"
    "M/One/Quiz,\"#How fast?\n+5 m/s\n-5 m\",\"#Jak rychle?\n+5 m/s\n-5 m\",\"#ما السرعة؟\n+5 m/s\n-5 m\"\n"
    "M/One/Worksheet,Worksheet,Pracovní list,ورقة عمل\n"
    "M/One/WorksheetUrl,Downloads/Sheet.pdf,https://example.org/list.pdf,Downloads/Sheet.pdf\n"
    "M/Notes/Title,Notes,Poznámky,ملاحظات\n";
// The Arabic cell of W/Title is empty on purpose: it is no fault while Arabic claims module 1
// only, and becomes the single fault once a case adds module 2. W/Two/Title has Arabic text so
// that it does not add a second one.
const char* const WAVES_CSV = "Key,en,cs,ar\n"
                              "W/Title,Waves,Vlnění,\n"
                              "W/Two/Title,Two,Dva,اثنان\n";

// Gives each test its own complete content folder on disk, which the test may then damage. The
// helpers and root are public because the case lambdas reach them from outside the class.
class ContentCheckTest : public ::testing::Test {
public:
    void SetUp() override {
        std::random_device rd;
        // The content folder sits one level below the random folder, and TearDown removes that
        // outer folder as a whole.
        root = fs::temp_directory_path() / ("orvana-content-check-" + std::to_string(rd())) / "content";
        Write("Localization/Languages.json",
              R"([{"Code": "en"}, {"Code": "cs"}, {"Code": "ar", "Modules": [1]}])");
        Write("Localization/Motion.csv", MOTION_CSV);
        Write("Localization/Waves.csv", WAVES_CSV);
        Write("Resources/ModuleIDSet.asset", R"({"type": "ModuleIDSet", "Entries": [
            [1, {"$asset": "Modules/M/Module"}], [2, {"$asset": "Modules/W/Module"}]]})");
        // The hidden Notes page has no entry here, and the clean folder still passes. An ordinary
        // page such as Two must have one.
        Write("Resources/PageIDSet.asset", R"({"type": "PageIDSet", "Entries": [
            [101, {"$asset": "Modules/M/One"}], [201, {"$asset": "Modules/W/Two"}]]})");
        // Both modules use this colour set, so a bad colour in it must still give one fault, not
        // one per module.
        Write(
            "Resources/Colors/M.asset",
            R"({"type": "ColorSet", "PrimaryColor": "#FFFFFF", "SecondaryColor": "#FFFFFF", "TextColor": "#000000"})");
        Write("Resources/Modules/M/Module.asset", R"({"type": "ModuleData", "IsEnabled": true,
            "ColorPreset": {"$asset": "Colors/M"}, "Icon": "Pictures/Icon", "Title": "M/Title",
            "Pages": [{"$asset": "Modules/M/One"}, {"$asset": "Modules/M/Notes"}]})");
        // Holds all seven items of the folder. Caption and Pictures/Car are each used twice, which
        // checks that terms are counted, and faults reported, once per name and not once per use.
        Write("Resources/Modules/M/One.asset",
              R"({"type": "DefaultPageData", "Title": "M/One/Title", "Layout": [
            {"$type": "TitleContent", "Content": "M/One/Heading", "FontSize": 1.6, "HasTooltip": true, "TooltipContent": "M/One/Tip"},
            {"$type": "EquationContent", "Content": "M/One/Formula", "FontSize": 1},
            {"$type": "ArtContent", "Text": "M/One/Caption", "ImageReference": "Pictures/Car"},
            {"$type": "MultiArtContent", "Text": "M/One/Caption", "References": [
                {"Art": "Pictures/Car", "TextTerm": "M/One/Slot"}, {"Art": "Pictures/Icon", "TextTerm": "-"}]},
            {"$type": "VideoContent", "Clip": "Videos/Clip"},
            {"$type": "QuizContent", "Content": "M/One/Quiz", "Answer": "", "FontSize": 1},
            {"$type": "DownloadFileContent", "Text": "M/One/Worksheet", "Url": "M/One/WorksheetUrl", "FontSize": 1}]})");
        Write("Resources/Modules/M/Notes.asset", R"({"type": "HiddenPageData", "Title": "M/Notes/Title"})");
        Write("Resources/Modules/W/Module.asset",
              R"({"type": "ModuleData", "ColorPreset": {"$asset": "Colors/M"},
            "Icon": "Pictures/Icon", "Title": "W/Title", "Pages": [{"$asset": "Modules/W/Two"}]})");
        Write("Resources/Modules/W/Two.asset", R"({"type": "DefaultPageData", "Title": "W/Two/Title"})");
        Write("Resources/Pictures/Icon.svg", SVG);
        Write("Resources/Pictures/Car.svg", SVG);
        Write("Downloads/Sheet.pdf", "%PDF-1.4\n");
        // copy_file does not create folders, so this has to come first.
        fs::create_directories(root / "Resources/Videos");
        // A real video is needed because the checker looks into the file. If the source is
        // missing, copy_file throws and the test fails in SetUp.
        fs::copy_file(fs::path(ORVANA_CONTENT_DIR) / "Resources/Videos/Motion/FallingBall.mp4",
                      root / "Resources/Videos/Clip.mp4");
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing and failing a test that has
        // passed.
        std::error_code ec;
        fs::remove_all(root.parent_path(), ec);
    }

    // Creates missing parent folders and replaces the whole file. Binary mode keeps line ends and
    // picture bytes as given, and the temporary stream closes at the end of the statement, so the
    // text is written out before the checker reads it.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    // Binary as well, since it also reads the video. A file that cannot be opened gives an empty
    // string, which makes Replace fail with its "not in" message.
    std::string Read(const std::string& relative) {
        std::ifstream in(root / relative, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces the first occurrence of `from` in a file; the case is wrong if it is not there.
    void Replace(const std::string& relative, const std::string& from, const std::string& to) {
        std::string text = Read(relative);
        auto at = text.find(from);
        // A fatal assertion returns from this function only, not from its caller. A caller that
        // must not go on has to ask HasFatalFailure itself.
        ASSERT_NE(at, std::string::npos) << from << " not in " << relative;
        Write(relative, text.replace(at, from.size(), to));
    }

    // One line per fault in the order of the report, used as the failure message and, in the last
    // test, as the value compared.
    static std::string Lines(const ContentReport& r) {
        std::string s;
        for (auto& f : r.Faults)
            s += Orvana::Tools::FormatFault(f) + "\n";
        return s;
    }

    fs::path root;
};

// The 13 terms are the eleven rows of Motion.csv and the two of Waves.csv, all of them in use. A
// row, item or page added to the fixture changes the expected summary.
TEST_F(ContentCheckTest, ACleanFolderPassesWithItsCounts) {
    auto report = CheckContent(root);
    EXPECT_TRUE(report.Ok()) << Lines(report);
    // Pages include the hidden one; terms count each distinct term once (the caption is used twice,
    // the slot's "-" and the empty answer are not terms).
    EXPECT_EQ(Orvana::Tools::Summary(report),
              "content ok: 2 modules, 3 pages, 7 items, languages en cs ar, 13 terms");
}

// One way to break the folder and the fault it must cause. File is compared exactly, while Message
// is searched for within the text, so parentheses and question marks in it need escaping.
struct BrokenCase {
    const char* Name;
    std::function<void(ContentCheckTest&)> Break;
    const char* File;    // the file the one fault must name
    const char* Message; // a regular expression the fault's message must match
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from ContentCheckTest.
class BrokenContent : public ContentCheckTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContent, ReportsTheOneFaultWithItsFile) {
    GetParam().Break(*this);
    // When Replace did not find its text the folder is still unbroken, and going on would only add
    // a misleading second failure.
    if (HasFatalFailure()) return;
    auto report = CheckContent(root);
    // Must be fatal, because Faults[0] is read next. It also rejects a break with side effects, so
    // each case has to change exactly one thing.
    ASSERT_EQ(report.Faults.size(), 1u) << Lines(report);
    EXPECT_EQ(report.Faults[0].File, GetParam().File) << Lines(report);
    EXPECT_TRUE(std::regex_search(report.Faults[0].Message, std::regex(GetParam().Message))) << Lines(report);
}

// Each case starts from a fresh clean folder. Faults in a text cell are expected on the table that
// holds it, even when a page asset is what uses the term.
const BrokenCase CASES[] = {
    {"TermWithoutCzech",
     [](ContentCheckTest& t) { t.Replace("Localization/Motion.csv", "Motion,Pohyb,", "Motion,,"); },
     "Localization/Motion.csv", "term 'M/Title' has no text in cs"},
    {"TermMissingEverywhere",
     [](ContentCheckTest& t) {
         // The start of the next key is part of the search to pin the picture's caption; the
         // series has the same caption followed by "References". No table holds the new term, yet
         // the fault is expected on Motion.csv, with the page named only in the message.
         t.Replace("Resources/Modules/M/One.asset", "\"M/One/Caption\", \"Image", "\"M/One/Nope\", \"Image");
     },
     "Localization/Motion.csv",
     "term 'M/One/Nope' \\(used by Resources/Modules/M/One.asset\\) is missing in en cs ar"},
    {"ArabicForAModuleThatClaimsIt",
     [](ContentCheckTest& t) { t.Replace("Localization/Languages.json", "[1]", "[1, 2]"); },
     "Localization/Waves.csv", "term 'W/Title' has no text in ar"},
    {"TermDefinedTwice",
     [](ContentCheckTest& t) {
         // The added row has text in all three languages, so the repeated key is its only fault.
         // It is reported on the later table, and the message names the first.
         t.Write("Localization/Waves.csv", std::string(WAVES_CSV) + "M/Title,a,b,c\n");
     },
     "Localization/Waves.csv", "term 'M/Title' is defined twice \\(first in Localization/Motion.csv\\)"},
    {"MissingPicture", [](ContentCheckTest& t) { fs::remove(t.root / "Resources/Pictures/Car.svg"); },
     "Resources/Modules/M/One.asset", "picture 'Pictures/Car' does not exist"},
    {"UndecodablePicture", [](ContentCheckTest& t) { t.Write("Resources/Pictures/Car.svg", "<svg"); },
     "Resources/Pictures/Car.svg", "cannot be decoded"},
    {"UndecodablePng",
     [](ContentCheckTest& t) {
         // The SVG has to go, so that the PNG is the only file left for the name Pictures/Car. The
         // new file starts with a valid PNG signature but has no image data after it.
         fs::remove(t.root / "Resources/Pictures/Car.svg");
         t.Write("Resources/Pictures/Car.png", "\x89PNG\r\n\x1a\n not really");
     },
     "Resources/Pictures/Car.png", "cannot be decoded"},
    {"MissingIcon",
     [](ContentCheckTest& t) {
         t.Replace("Resources/Modules/W/Module.asset", "Pictures/Icon", "Pictures/Gone");
     },
     "Resources/Modules/W/Module.asset", "picture 'Pictures/Gone' does not exist"},
    {"MissingVideo",
     [](ContentCheckTest& t) { t.Replace("Resources/Modules/M/One.asset", "Videos/Clip", "Videos/Gone"); },
     "Resources/Modules/M/One.asset", "video 'Videos/Gone' does not exist"},
    {"TruncatedVideo",
     [](ContentCheckTest& t) {
         // Keeps the first 2000 bytes, so the file exists but is incomplete. The pattern accepts
         // any of three wordings, as a cut video can fail at more than one step.
         t.Write("Resources/Videos/Clip.mp4", t.Read("Resources/Videos/Clip.mp4").substr(0, 2000));
     },
     "Resources/Videos/Clip.mp4", "cannot|first frame|duration"},
    {"ModuleTextTooFaint",
     [](ContentCheckTest& t) {
         // Black text on #333333: the grey has a relative luminance of about 0.033, so the
         // contrast is (0.033 + 0.05) / 0.05, or about 1.7. The primary colour stays white at
         // 21:1, which leaves one fault.
         t.Replace("Resources/Colors/M.asset", "\"SecondaryColor\": \"#FFFFFF\"",
                   "\"SecondaryColor\": \"#333333\"");
     },
     "Resources/Colors/M.asset",
     "the text colour reaches only 1.7:1 on the secondary colour \\(4.5:1 needed\\)"},
    {"PageIdUsedTwice", [](ContentCheckTest& t) { t.Replace("Resources/PageIDSet.asset", "[201,", "[101,"); },
     "Resources/PageIDSet.asset", "id 101 is used twice"},
    {"ModuleIdSetListsMissingAsset",
     [](ContentCheckTest& t) {
         // Module W drops out of the set as well, but only the entry that points nowhere is
         // expected as a fault.
         t.Replace("Resources/ModuleIDSet.asset", "Modules/W/Module", "Modules/X/Module");
     },
     "Resources/ModuleIDSet.asset", "id 2 lists 'Modules/X/Module', which does not exist"},
    {"PageWithoutId",
     [](ContentCheckTest& t) {
         // The comma before the entry is removed with it, so the JSON stays valid and the missing
         // id is the only fault.
         t.Replace("Resources/PageIDSet.asset", ", [201, {\"$asset\": \"Modules/W/Two\"}]", "");
     },
     "Resources/PageIDSet.asset", "page 'Modules/W/Two' has no id"},
    {"UnknownItemType",
     [](ContentCheckTest& t) {
         // Page Two has no Layout of its own, so the case adds one behind the title. The closing
         // quote is part of the search, which keeps the JSON well formed.
         t.Replace("Resources/Modules/W/Two.asset", "\"W/Two/Title\"",
                   "\"W/Two/Title\", \"Layout\": [{\"$type\": \"Nope\"}]");
     },
     "Resources/Modules/W/Two.asset", "Nope"},
    {"MissingTemplate",
     [](ContentCheckTest& t) {
         // The item type is a known one here; the fault must come from the template asset it
         // refers to.
         t.Replace("Resources/Modules/W/Two.asset", "\"W/Two/Title\"",
                   "\"W/Two/Title\", \"Layout\": [{\"$type\": \"CustomContent\", \"Template\": {\"$asset\": "
                   "\"Templates/Gone\"}}]");
     },
     "Resources/Modules/W/Two.asset", "Templates/Gone"},
    {"QuizWithoutQuestion",
     [](ContentCheckTest& t) { t.Replace("Localization/Motion.csv", "\"#Jak rychle?", "\"Jak rychle?"); },
     "Localization/Motion.csv", "quiz 'M/One/Quiz' in cs has no question"},
    {"QuestionWithoutCorrectAnswer",
     [](ContentCheckTest& t) {
         // The English and Czech quizzes have the same answers, and Replace takes the first match.
         // The start of the Arabic cell in the search moves the match to the Czech one, whose two
         // answers are then both marked wrong.
         t.Replace("Localization/Motion.csv", "\n+5 m/s\n-5 m\",\"#ما", "\n-5 m/s\n-5 m\",\"#ما");
     },
     "Localization/Motion.csv",
     "quiz 'M/One/Quiz' in cs: question 1 \\('Jak rychle\\?'\\) has no correct answer"},
    {"DownloadNotShipped",
     [](ContentCheckTest& t) {
         // Changes the English cell only, the first match. The Arabic cell still names the sheet
         // that exists, so one language is reported.
         t.Replace("Localization/Motion.csv", "Downloads/Sheet.pdf", "Downloads/Gone.pdf");
     },
     "Localization/Motion.csv", "download 'M/One/WorksheetUrl' in en is neither"},
    {"DownloadOutsideTheContent",
     [](ContentCheckTest& t) {
         t.Write("secret.pdf", "x");
         t.Replace("Localization/Motion.csv", "https://example.org/list.pdf", "../secret.pdf");
     },
     "Localization/Motion.csv",
     "in cs is neither an https:// address nor a file in the content folder: '../secret.pdf'"},
    {"DownloadOverPlainHttp",
     [](ContentCheckTest& t) {
         // Only the scheme differs from the clean table, where the same address passes.
         t.Replace("Localization/Motion.csv", "https://example.org", "http://example.org");
     },
     "Localization/Motion.csv", "download 'M/One/WorksheetUrl' in cs is neither"},
};

// The generator puts the case name into the test name in place of an index, so a single case can
// be selected by name. Names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(ContentCheckTest, AFormulaThatDoesNotParseNamesItsTableAndLanguage) {
    // The search spans the English and Czech cells, which are alike. The replacement repeats the
    // English one and drops the last brace of the Czech one, so exactly one language fails.
    Replace("Localization/Motion.csv", "v = \\frac{s}{t},v = \\frac{s}{t},",
            "v = \\frac{s}{t},v = \\frac{s}{t,");
    auto report = CheckContent(root);
    // Known only after the check has run. Without a parser the broken formula goes unreported, so
    // the test is skipped, not failed.
    if (!report.FormulasChecked) GTEST_SKIP() << "this build has no formula parser";
    ASSERT_EQ(report.Faults.size(), 1u) << Lines(report);
    EXPECT_EQ(report.Faults[0].File, "Localization/Motion.csv");
    EXPECT_TRUE(std::regex_search(report.Faults[0].Message,
                                  std::regex("formula 'M/One/Formula' in cs does not parse")))
        << Lines(report);
}

// The Czech formula becomes \frac{\mathrm{s}}{t}. With "}}" reduced to one brace it reads
// \frac{\mathrm{s}{t}, where a group is never closed. The words "as shown" in the message tell
// this fault from a formula that is broken as written.
TEST_F(ContentCheckTest, AFormulaIsCheckedAsTheFormulaViewReceivesIt) {
    // "}}" parses as TeX, but the view's text component turns it into one brace.
    Replace("Localization/Motion.csv", "v = \\frac{s}{t},v = \\frac{s}{t},",
            "v = \\frac{s}{t},v = \\frac{\\mathrm{s}}{t},");
    auto report = CheckContent(root);
    if (!report.FormulasChecked) GTEST_SKIP() << "this build has no formula parser";
    ASSERT_EQ(report.Faults.size(), 1u) << Lines(report);
    EXPECT_TRUE(
        std::regex_search(report.Faults[0].Message, std::regex("formula 'M/One/Formula' in cs .*as shown")))
        << Lines(report);
}

TEST_F(ContentCheckTest, SeveralFaultsAreEachReportedOnce) {
    fs::remove(root / "Resources/Pictures/Car.svg"); // used by the picture and by the series
    Replace("Localization/Motion.csv", "Motion,Pohyb,", "Motion,,");
    auto report = CheckContent(root);
    // Comparing the whole text fixes the number of faults and their order too: the asset's fault
    // comes before the table's, although the table was not the first thing damaged.
    EXPECT_EQ(Lines(report), "Resources/Modules/M/One.asset: picture 'Pictures/Car' does not exist\n"
                             "Localization/Motion.csv: term 'M/Title' has no text in cs\n");
}

} // namespace
