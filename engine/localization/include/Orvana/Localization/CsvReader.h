#pragma once
// Comma-separated tables as spreadsheets write them: cells may be quoted, a quoted cell may hold
// commas, line breaks and doubled quotes (""), rows end with LF, CRLF or CR, and a UTF-8 byte
// order mark at the start is skipped. Line breaks inside cells come out as LF.
#include <string>
#include <string_view>
#include <vector>

namespace Orvana::Localization {

using CsvRow = std::vector<std::string>;

struct CsvResult {
    bool Ok = false;
    std::vector<CsvRow> Rows; // empty when parsing failed: nothing is loaded half-way
    std::string Error;
    int ErrorLine = 0; // 1-based line of the fault
    explicit operator bool() const { return Ok; }
};

// Rows keep their own lengths; short rows are not padded. A final line break adds no row.
CsvResult ParseCsv(std::string_view text, char delimiter = ',');

} // namespace Orvana::Localization
