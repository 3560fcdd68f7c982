#include "Orvana/Localization/CsvReader.h"

namespace Orvana::Localization {

CsvResult ParseCsv(std::string_view text, char delimiter) {
    CsvResult result;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    std::vector<CsvRow> rows;
    CsvRow row;
    std::string cell;
    int line = 1;
    size_t i = 0;
    const size_t n = text.size();

    auto fail = [&](int at, std::string message) {
        result.Error = std::move(message);
        result.ErrorLine = at;
        return result;
    };
    auto endRow = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        rows.push_back(std::move(row));
        row.clear();
    };
    // Consumes one line break at i (LF, CRLF or CR), if there is one.
    auto lineBreak = [&]() -> bool {
        if (i < n && text[i] == '\n') {
            ++i;
        } else if (i < n && text[i] == '\r') {
            ++i;
            if (i < n && text[i] == '\n') ++i;
        } else {
            return false;
        }
        ++line;
        return true;
    };

    bool pending = false; // a row has begun and not ended
    while (i < n) {
        pending = true;
        if (text[i] == '"') {
            const int opened = line;
            ++i;
            for (;;) {
                if (i >= n) return fail(opened, "a quoted cell is not closed");
                const char c = text[i];
                if (c == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (c == '\r' || c == '\n') {
                    lineBreak();
                    cell += '\n';
                    continue;
                }
                cell += c;
                ++i;
            }
            // After the closing quote only the cell's end may follow.
            if (i < n && text[i] != delimiter && text[i] != '\r' && text[i] != '\n')
                return fail(line, "unexpected text after a closing quote");
        }
        // Unquoted part (or what follows a quoted cell): up to the delimiter or line end.
        while (i < n && text[i] != delimiter && text[i] != '\r' && text[i] != '\n')
            cell += text[i++];
        if (i >= n) break;
        if (text[i] == delimiter) {
            ++i;
            row.push_back(std::move(cell));
            cell.clear();
            continue;
        }
        lineBreak();
        endRow();
        pending = false;
    }
    if (pending) endRow();

    result.Ok = true;
    result.Rows = std::move(rows);
    return result;
}

} // namespace Orvana::Localization
