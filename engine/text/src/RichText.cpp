#include "Orvana/Text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Orvana::Text {

namespace {

constexpr size_t MAX_TAG_LENGTH = 128;

// Decodes one code point at s[i]; advances i. Malformed input yields U+FFFD and skips one byte.
char32_t DecodeOne(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return U'\uFFFD';
    }
    if (i + extra >= s.size()) {
        ++i;
        return U'\uFFFD';
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return U'\uFFFD';
    }
    i += extra + 1;
    return cp;
}

// Vertical tab, form feed, next line and the Unicode line and paragraph separators all end a line.
bool IsOtherBreak(char32_t c) {
    return c == U'\v' || c == U'\f' || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ParseHexByte(std::string_view s, float& out) {
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = static_cast<float>(v) / 255.0f;
    return true;
}

std::optional<TextColor> ParseColor(std::string_view v) {
    if (v.size() >= 2 && v[0] == '#') {
        std::string_view hex = v.substr(1);
        if (!std::all_of(hex.begin(), hex.end(),
                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        std::string expanded;
        if (hex.size() == 3 || hex.size() == 4) { // #RGB, #RGBA
            for (char c : hex)
                expanded += std::string(2, c);
            hex = expanded;
        }
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        TextColor c;
        ParseHexByte(hex.substr(0, 2), c.R);
        ParseHexByte(hex.substr(2, 2), c.G);
        ParseHexByte(hex.substr(4, 2), c.B);
        if (hex.size() == 8) ParseHexByte(hex.substr(6, 2), c.A);
        return c;
    }
    struct Named {
        const char* Name;
        TextColor Color;
    };
    static constexpr Named NAMED[] = {
        {"black", {0, 0, 0, 1}},     {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"accent", THEME_ACCENT},    {"good", THEME_GOOD},
        {"bad", THEME_BAD},
    };
    const std::string lower = Lower(v);
    for (const Named& n : NAMED)
        if (lower == n.Name) return n.Color;
    return std::nullopt;
}

// name[=value] [key=value ...], values optionally quoted.
struct Tag {
    bool Closing = false;
    std::string Name;
    std::optional<std::string> Value;
    std::vector<std::pair<std::string, std::string>> Attributes;
};

std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag;
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < body.size() && body[i] == ' ')
            ++i;
    };
    auto readWord = [&] {
        const size_t start = i;
        while (i < body.size() && (std::isalpha(static_cast<unsigned char>(body[i])) || body[i] == '-'))
            ++i;
        return Lower(body.substr(start, i - start));
    };
    auto readValue = [&]() -> std::optional<std::string> {
        if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
            const char quote = body[i++];
            const size_t end = body.find(quote, i);
            if (end == std::string_view::npos) return std::nullopt;
            std::string v(body.substr(i, end - i));
            i = end + 1;
            return v;
        }
        const size_t start = i;
        while (i < body.size() && body[i] != ' ')
            ++i;
        if (i == start) return std::nullopt;
        return std::string(body.substr(start, i - start));
    };

    if (i < body.size() && body[i] == '/') {
        tag.Closing = true;
        ++i;
    }
    tag.Name = readWord();
    if (tag.Name.empty()) return std::nullopt;
    if (i < body.size() && body[i] == '=') {
        ++i;
        tag.Value = readValue();
        if (!tag.Value) return std::nullopt;
    }
    for (;;) {
        skipSpaces();
        if (i >= body.size()) break;
        if (body[i] == '/' && i + 1 == body.size()) { // <br/>
            ++i;
            break;
        }
        std::string key = readWord();
        if (key.empty() || i >= body.size() || body[i] != '=') return std::nullopt;
        ++i;
        auto value = readValue();
        if (!value) return std::nullopt;
        tag.Attributes.emplace_back(std::move(key), std::move(*value));
    }
    if (tag.Closing && (tag.Value || !tag.Attributes.empty())) return std::nullopt;
    return tag;
}

struct SizeEntry {
    float Pixels = 0.0f;
    float Percent = 0.0f;
};

class Parser {
public:
    explicit Parser(std::string_view source) : _source(source) {}

    RichText Run() {
        _out.SourceSize = _source.size();
        size_t i = 0;
        while (i < _source.size()) {
            if (_source[i] == '<') {
                const size_t close = FindTagEnd(i);
                if (close != std::string_view::npos) {
                    const auto tag = ParseTag(_source.substr(i + 1, close - i - 1));
                    if (tag && Apply(*tag, static_cast<uint32_t>(i))) {
                        i = close + 1;
                        continue;
                    }
                }
            }
            const size_t start = i;
            char32_t cp = DecodeOne(_source, i);
            if (cp == U'\r') { // CR LF and lone CR both end a line
                if (i < _source.size() && _source[i] == '\n') ++i;
                cp = U'\n';
            }
            Append(IsOtherBreak(cp) ? U'\n' : cp, static_cast<uint32_t>(start));
        }
        _out.SourceOffsets.push_back(static_cast<uint32_t>(_source.size()));
        return std::move(_out);
    }

private:
    size_t FindTagEnd(size_t open) const {
        const size_t limit = std::min(_source.size(), open + MAX_TAG_LENGTH);
        for (size_t j = open + 1; j < limit; ++j) {
            if (_source[j] == '>') return j;
            if (_source[j] == '<' || _source[j] == '\n') return std::string_view::npos;
        }
        return std::string_view::npos;
    }

    static const std::string* Attribute(const Tag& tag, std::string_view key) {
        for (const auto& [k, v] : tag.Attributes)
            if (k == key) return &v;
        return nullptr;
    }

    // Returns false when the tag is not ours or is malformed; it then stays as text.
    bool Apply(const Tag& tag, uint32_t offset) {
        const bool hasAttributes = !tag.Attributes.empty();
        if (tag.Name == "b" || tag.Name == "i" || tag.Name == "s") {
            if (tag.Value || hasAttributes) return false;
            int& counter = tag.Name == "b" ? _bold : tag.Name == "i" ? _italic : _strike;
            counter = tag.Closing ? std::max(0, counter - 1) : counter + 1;
            return true;
        }
        if (tag.Name == "color") {
            if (tag.Closing) {
                if (!_colors.empty()) _colors.pop_back();
                return true;
            }
            if (!tag.Value || hasAttributes) return false;
            const auto c = ParseColor(*tag.Value);
            if (!c) return false;
            const size_t digits = tag.Value->starts_with('#') ? tag.Value->size() - 1 : 0;
            _colors.push_back({*c, digits == 4 || digits == 8});
            return true;
        }
        if (tag.Name == "size") {
            if (tag.Closing) {
                if (!_sizes.empty()) _sizes.pop_back();
                return true;
            }
            if (!tag.Value || hasAttributes) return false;
            std::string_view v = *tag.Value;
            SizeEntry e;
            float number = 0;
            if (v.ends_with('%')) {
                if (!ParseFloat(v.substr(0, v.size() - 1), number) || number <= 0) return false;
                e.Percent = number;
            } else if (v.ends_with("em")) {
                if (!ParseFloat(v.substr(0, v.size() - 2), number) || number <= 0) return false;
                e.Percent = number * 100.0f;
            } else {
                if (v.ends_with("px")) v.remove_suffix(2);
                if (!ParseFloat(v, number) || number <= 0) return false;
                e.Pixels = number;
            }
            _sizes.push_back(e);
            return true;
        }
        if (tag.Name == "indent") {
            if (tag.Closing) {
                _out.Indents.push_back({Position(), 0.0f, EIndentUnit::Pixels});
                return true;
            }
            if (!tag.Value || hasAttributes) return false;
            std::string_view v = *tag.Value;
            RichIndent indent{Position(), 0.0f, EIndentUnit::Pixels};
            if (v.ends_with('%')) {
                indent.Unit = EIndentUnit::Percent;
                v.remove_suffix(1);
            } else if (v.ends_with("em")) {
                indent.Unit = EIndentUnit::Em;
                v.remove_suffix(2);
            } else if (v.ends_with("px")) {
                v.remove_suffix(2);
            }
            if (!ParseFloat(v, indent.Amount) || indent.Amount < 0) return false;
            _out.Indents.push_back(indent);
            return true;
        }
        if (tag.Name == "sprite") {
            if (tag.Closing) return false;
            const std::string* indexText = tag.Value ? &*tag.Value : Attribute(tag, "index");
            if (!indexText) return false;
            int index = -1;
            const auto [end, ec] =
                std::from_chars(indexText->data(), indexText->data() + indexText->size(), index);
            if (ec != std::errc() || end != indexText->data() + indexText->size() || index < 0) return false;
            bool tint = false;
            for (const auto& [k, val] : tag.Attributes) {
                if (k == "tint" && (val == "0" || val == "1"))
                    tint = val == "1";
                else if (k != "index" || tag.Value)
                    return false;
            }
            _out.Sprites.push_back({Position(), index, tint});
            Append(SPRITE_CHAR, offset);
            return true;
        }
        if (tag.Name == "br") {
            if (tag.Closing || tag.Value || hasAttributes) return false;
            Append(U'\n', offset);
            return true;
        }
        if (tag.Name == "u") {
            if (tag.Value || hasAttributes) return false;
            _underline = tag.Closing ? std::max(0, _underline - 1) : _underline + 1;
            return true;
        }
        if (tag.Name == "sub" || tag.Name == "sup") {
            if (tag.Value || hasAttributes) return false;
            if (tag.Closing) {
                if (!_scripts.empty()) _scripts.pop_back();
            } else {
                _scripts.push_back(tag.Name == "sup" ? 1 : -1);
            }
            return true;
        }
        if (tag.Name == "link") {
            if (tag.Closing) {
                if (!_links.empty()) _links.pop_back();
                return true;
            }
            if (!tag.Value || tag.Value->empty() || hasAttributes) return false;
            auto it = std::find(_out.LinkIds.begin(), _out.LinkIds.end(), *tag.Value);
            if (it == _out.LinkIds.end()) it = _out.LinkIds.insert(_out.LinkIds.end(), *tag.Value);
            _links.push_back(static_cast<int>(it - _out.LinkIds.begin()));
            return true;
        }
        if (tag.Name == "li") {
            if (hasAttributes) return false;
            if (tag.Closing) {
                _out.Indents.push_back({Position(), 0.0f, EIndentUnit::Pixels});
                return true;
            }
            std::u32string mark = U"\u2022";
            if (tag.Value) {
                int number = 0;
                const auto [end, ec] =
                    std::from_chars(tag.Value->data(), tag.Value->data() + tag.Value->size(), number);
                if (ec != std::errc() || end != tag.Value->data() + tag.Value->size() || number < 0)
                    return false;
                mark.clear();
                for (char c : std::to_string(number) + ".")
                    mark.push_back(char32_t(c));
            }
            // The mark and a space, then the item's text hangs at the indent on every line.
            for (char32_t c : mark)
                Append(c, offset);
            Append(U' ', offset);
            _out.Indents.push_back({Position(), 1.6f, EIndentUnit::Em});
            return true;
        }
        return false;
    }

    uint32_t Position() const { return static_cast<uint32_t>(_out.Text.size()); }

    RichSpan Current() const {
        RichSpan s;
        s.Bold = _bold > 0;
        s.Italic = _italic > 0;
        s.Strikethrough = _strike > 0;
        if (!_colors.empty()) {
            s.Color = _colors.back().Color;
            s.ColorAlpha = _colors.back().HasAlpha;
        }
        if (!_sizes.empty()) {
            s.SizePixels = _sizes.back().Pixels;
            s.SizePercent = _sizes.back().Percent;
        }
        s.Underline = _underline > 0 || !_links.empty();
        s.Link = _links.empty() ? -1 : _links.back();
        s.Script = _scripts.empty() ? 0 : _scripts.back();
        return s;
    }

    void Append(char32_t cp, uint32_t offset) {
        RichSpan s = Current();
        const uint32_t pos = Position();
        s.Begin = pos;
        s.End = pos + 1;
        if (!_out.Spans.empty()) {
            RichSpan& last = _out.Spans.back();
            RichSpan probe = s;
            probe.Begin = last.Begin;
            probe.End = last.End;
            if (probe == last) {
                last.End = pos + 1;
                s.Begin = s.End; // merged
            }
        }
        if (s.Begin != s.End) _out.Spans.push_back(s);
        _out.Text.push_back(cp);
        _out.SourceOffsets.push_back(offset);
    }

    std::string_view _source;
    RichText _out;
    int _bold = 0, _italic = 0, _strike = 0, _underline = 0;
    std::vector<int> _links, _scripts;
    struct ColorEntry {
        TextColor Color;
        bool HasAlpha;
    };
    std::vector<ColorEntry> _colors;
    std::vector<SizeEntry> _sizes;
};

} // namespace

std::u32string DecodeUtf8(std::string_view utf8, std::vector<uint32_t>* offsets) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        if (offsets) offsets->push_back(static_cast<uint32_t>(i));
        out.push_back(DecodeOne(utf8, i));
    }
    if (offsets) offsets->push_back(static_cast<uint32_t>(utf8.size()));
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

RichText RichText::Parse(std::string_view utf8) {
    return Parser(utf8).Run();
}

RichText RichText::Plain(std::string_view utf8) {
    RichText out;
    out.SourceSize = utf8.size();
    std::vector<uint32_t> offsets;
    const std::u32string decoded = DecodeUtf8(utf8, &offsets);
    for (size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == U'\r' && i + 1 < decoded.size() && decoded[i + 1] == U'\n')
            continue; // CR LF is one break, taken at the LF
        out.Text.push_back(decoded[i] == U'\r' || IsOtherBreak(decoded[i]) ? U'\n' : decoded[i]);
        out.SourceOffsets.push_back(offsets[i]);
    }
    out.SourceOffsets.push_back(offsets.back());
    if (!out.Text.empty()) {
        RichSpan all;
        all.End = static_cast<uint32_t>(out.Text.size());
        out.Spans.push_back(all);
    }
    return out;
}

const RichSpan& RichText::SpanAt(uint32_t i) const {
    static const RichSpan NONE{};
    const auto it = std::upper_bound(Spans.begin(), Spans.end(), i,
                                     [](uint32_t v, const RichSpan& s) { return v < s.End; });
    return it == Spans.end() ? NONE : *it;
}

} // namespace Orvana::Text
