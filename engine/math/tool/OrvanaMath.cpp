// orvana-math: renders, checks and times formulas from the command line.
//   orvana-math render --tex SRC [--size PX] [--colour RRGGBB] --out F.png
//   orvana-math check FILE
//   orvana-math bench FILE [--passes N] [--no-draw]   (--no-draw: warm passes lay out only)
// Common option: --font FILE (default: the shipped Latin Modern Math).
#include "Orvana/Core/Log.h"
#include "Orvana/Math/MathTypesetter.h"
#include "Orvana/Math/ParseError.h"
#include "Orvana/Render/ImageIO.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/Text/GlyphAtlas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Taken during static initialisation, before main runs, so the cold figure in BenchCommand also
// covers option parsing, font loading and renderer creation.
const Clock::time_point PROCESS_START = Clock::now();

using namespace Orvana;

// Returns 2, the exit code shared with unreadable files, fonts that do not load and output that
// cannot be written; 1 is kept for formulas with errors.
int Usage() {
    std::fprintf(stderr, "usage: orvana-math render --tex SRC [--size PX] [--colour RRGGBB] --out F.png\n"
                         "       orvana-math check FILE\n"
                         "       orvana-math bench FILE [--passes N] [--no-draw]\n"
                         "options: --font FILE (an OpenType MATH font)\n");
    return 2;
}

struct Args {
    std::string Command, File, Tex, Out, Font;
    float Size = 40;
    Render::Color Colour = Render::Color::Black();
    int Passes = 200;
    // Kept apart from Tex because an empty formula given as --tex "" is accepted, while leaving
    // the option out is a usage error.
    bool HaveTex = false;
    bool NoDraw = false;
};

// Takes exactly six hex digits, with or without a leading #, and leaves c untouched on failure.
// "#FF8000" reads as 0xFF8000; the shifts and the narrowing to eight bits give red 255, green 128,
// blue 0, with alpha fixed at 255.
bool ParseHexColour(const std::string& s, Render::Color& c) {
    std::string hex = s[0] == '#' ? s.substr(1) : s;
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    c = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
    return true;
}

// False means the usage text should be shown. The command word is stored unchecked, main rejects
// unknown ones, and every option is accepted with every command even where it has no effect.
bool ParseArgs(int argc, char** argv, Args& a) {
    if (argc < 2) return false;
    a.Command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i onto the value, so the loop does not read it again as an option; a value may
        // therefore begin with "--" itself.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--tex") {
            if (!value(a.Tex)) return false;
            a.HaveTex = true;
        } else if (arg == "--out") {
            if (!value(a.Out)) return false;
        } else if (arg == "--font") {
            if (!value(a.Font)) return false;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            char* end = nullptr;
            a.Size = std::strtof(v.c_str(), &end);
            // Text left after the number fails, as in "40px". The negated comparison also turns
            // down NaN, which a plain Size <= 0 test would let through.
            if (*end || !(a.Size > 0)) return false;
        } else if (arg == "--colour" || arg == "--color") {
            if (!value(v) || !ParseHexColour(v, a.Colour)) return false;
        } else if (arg == "--passes") {
            if (!value(v)) return false;
            char* end = nullptr;
            a.Passes = int(std::strtol(v.c_str(), &end, 10));
            if (*end || a.Passes <= 0) return false;
        } else if (arg == "--no-draw") {
            a.NoDraw = true;
        } else if (a.File.empty() && arg.rfind("--", 0) != 0) {
            // Only the first bare argument becomes the file; a second one, or an unknown "--"
            // option, ends in the failure branch.
            a.File = arg;
        } else {
            return false;
        }
    }
    return true;
}

bool LoadFont(Math::MathTypesetter& math, const Args& a) {
    std::string error;
    const bool ok = a.Font.empty()
                        ? math.LoadDefaultFont(std::filesystem::path(ORVANA_CONTENT_DIR) / "Fonts", &error)
                        : math.LoadFont(a.Font, &error);
    if (!ok) std::fprintf(stderr, "orvana-math: %s\n", error.c_str());
    return ok;
}

// Appends to lines and keeps empty ones, so that each caller decides what they mean. Binary mode
// leaves line ends as stored, which is why the '\r' of a CRLF file is removed by hand.
bool ReadLines(const std::string& file, std::vector<std::string>& lines) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "orvana-math: cannot read %s\n", file.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

int RenderCommand(const Args& a) {
    if (!a.HaveTex || a.Out.empty()) return Usage();
    // Pages large enough for display operators and delimiters at the largest size.
    Text::GlyphAtlas atlas(2048);
    Math::MathTypesetter math(&atlas);
    if (!LoadFont(math, a)) return 2;
    Math::FormulaOptions options;
    options.PixelsPerEm = a.Size;
    options.Color = a.Colour;
    const Math::FormulaLayout f = math.Layout(a.Tex, options);
    std::string error;
    // The image is saved before the formula's own error is looked at, so a formula that fails to
    // parse still leaves a picture behind, with the message on stderr and exit code 1.
    if (!Render::SavePng(a.Out, math.RenderImage(f), &error)) {
        std::fprintf(stderr, "orvana-math: %s\n", error.c_str());
        return 2;
    }
    if (f.Error) {
        std::fprintf(stderr, "orvana-math: col %d: %s\n", f.Error->Column, f.Error->Message.c_str());
        return 1;
    }
    return 0;
}

// Prints one result for each input line, empty lines included, so results can be matched to the
// file by position. One bad formula does not stop the run; it only turns the exit code to 1.
int CheckCommand(const Args& a) {
    if (a.File.empty()) return Usage();
    std::vector<std::string> lines;
    if (!ReadLines(a.File, lines)) return 2;
    bool failed = false;
    std::string out;
    for (const std::string& line : lines) {
        if (const auto e = Math::CheckFormula(line)) {
            out += "ERROR col " + std::to_string(e->Column) + ": " + e->Message + "\n";
            failed = true;
        } else {
            out += "OK\n";
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return failed ? 1 : 0;
}

int BenchCommand(const Args& a) {
    if (a.File.empty()) return Usage();
    std::vector<std::string> lines;
    if (!ReadLines(a.File, lines)) return 2;
    // Only wholly empty lines go; a line of spaces is still timed. The check below then guarantees
    // that lines[0] exists for the cold measurement.
    lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
    if (lines.empty()) {
        std::fprintf(stderr, "orvana-math: no formulas in %s\n", a.File.c_str());
        return 2;
    }
    Log::SetConsoleLevel(LogLevel::Error);
    Math::MathTypesetter math;
    if (!LoadFont(math, a)) return 2;
    std::string error;
    auto renderer = Render::Renderer::CreateOffscreen(1280, 240, &error);
    if (!renderer) {
        std::fprintf(stderr, "orvana-math: %s\n", error.c_str());
        return 2;
    }
    Math::FormulaOptions options;
    options.PixelsPerEm = a.Size;
    Math::FormulaLayout f;
    // Cold: the first formula laid out and drawn, counted from process start.
    renderer->BeginFrame(Render::Color::White());
    math.Layout(lines[0], options, f);
    math.Paint(f, *renderer, 10, 160);
    renderer->EndFrame();
    const double cold = std::chrono::duration<double, std::micro>(Clock::now() - PROCESS_START).count();
    // One pass goes over all formulas, refilling the same layout object. With --no-draw the
    // warm-up pass skips drawing too, though the cold figure above still includes one drawn frame.
    auto pass = [&] {
        if (a.NoDraw) {
            for (const std::string& line : lines)
                math.Layout(line, options, f);
            return;
        }
        renderer->BeginFrame(Render::Color::White());
        for (const std::string& line : lines) {
            math.Layout(line, options, f);
            math.Paint(f, *renderer, 10, 160);
        }
        renderer->EndFrame();
    };
    pass(); // warm-up: every glyph rasterised and uploaded
    std::vector<double> perFormula;
    perFormula.reserve(size_t(a.Passes));
    for (int i = 0; i < a.Passes; ++i) {
        const auto t0 = Clock::now();
        pass();
        // Each sample is the pass time shared out over the formulas: 900 microseconds for 30 lines
        // is stored as 30. When drawing, the cost of beginning and ending the frame is spread in
        // the same way.
        perFormula.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count() /
                             double(lines.size()));
    }
    // Only the middle element has to be in its sorted place, so a full sort is not needed. With an
    // even count this is the upper of the two middle values: for 200 passes, index 100.
    std::nth_element(perFormula.begin(), perFormula.begin() + long(perFormula.size() / 2), perFormula.end());
    std::printf("cold_first_formula_us %.1f\nwarm_median_us %.2f\n", cold, perFormula[perFormula.size() / 2]);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Args a;
    if (!ParseArgs(argc, argv, a)) return Usage();
    if (a.Command == "render") return RenderCommand(a);
    if (a.Command == "check") return CheckCommand(a);
    if (a.Command == "bench") return BenchCommand(a);
    return Usage();
}
