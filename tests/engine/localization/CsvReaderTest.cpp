#include "Orvana/Localization/CsvReader.h"

#include <gtest/gtest.h>

using namespace Orvana::Localization;

namespace {

TEST(CsvReader, ReadsTheShapesSpreadsheetsWrite) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<CsvRow> rows;
    };
    const Case cases[] = {
        {"plain, LF", "Key,en\na,b\n", {{"Key", "en"}, {"a", "b"}}},
        {"CRLF, no final break", "Key,en\r\nx,y", {{"Key", "en"}, {"x", "y"}}},
        {"lone CR", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        {"byte order mark", "\xEF\xBB\xBFKey,cs\n", {{"Key", "cs"}}},
        {"quoted comma", "k,\"a, b\",c\n", {{"k", "a, b", "c"}}},
        {"doubled quotes", "k,\"say \"\"hi\"\"\",\"\"\"\"\n", {{"k", "say \"hi\"", "\""}}},
        {"line breaks in a cell become LF",
         "k,\"one\r\ntwo\nthree\",x\r\nn,m\r\n",
         {{"k", "one\ntwo\nthree", "x"}, {"n", "m"}}},
        {"empty cells", "k,,\n,,z\n", {{"k", "", ""}, {"", "", "z"}}},
        {"short rows stay short", "Key,en,cs\nk,only\n", {{"Key", "en", "cs"}, {"k", "only"}}},
        {"quoted empty cell at the end", "k,\"\"", {{"k", ""}}},
        {"blank line", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"a quote inside an unquoted cell is text", "k,5\" screen\n", {{"k", "5\" screen"}}},
        {"UTF-8 untouched", "k,Zpět,رجوع\n", {{"k", "Zpět", "رجوع"}}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        const CsvResult result = ParseCsv(c.text);
        EXPECT_TRUE(result.Ok) << c.name << ": " << result.Error;
        EXPECT_EQ(result.Rows, c.rows) << c.name;
    }
}

TEST(CsvReader, MalformedQuotingFailsWithTheLineAndLoadsNothing) {
    struct Case {
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"Key,en\na,\"never closed\nb,c\n", 2},
        {"Key,en\r\na,\"x\"y\r\n", 2},
        {"Key,en\na,\"two\nlines\"oops\n", 3},
    };
    for (const Case& c : cases) {
        const CsvResult result = ParseCsv(c.text);
        EXPECT_FALSE(result.Ok) << c.text;
        EXPECT_EQ(result.ErrorLine, c.line) << c.text;
        EXPECT_TRUE(result.Rows.empty());
        EXPECT_FALSE(result.Error.empty());
    }
}

} // namespace
