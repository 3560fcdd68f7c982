/*
 * Runs the formula command line tool as a child process and judges it by its exit status, its
 * standard output and the pictures it writes. Arguments pass through a shell, so paths are quoted
 * first, and files go to a directory named after the running test. The tests expect status 0 for
 * success, 1 for a broken formula and 2 for wrong arguments or a file that is not there.
 */
#include "Orvana/Render/ImageIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct ToolRun {
    // Stays -1 when no process could be started, and is also -1 when the command did not exit
    // normally, so it cannot be taken for a real exit code.
    int Status = -1;
    std::string Out;
};

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// is written as close, escaped quote, reopen: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The arguments reach the shell as given, so callers must quote what needs it. Standard error is
// discarded, which leaves Out with standard output alone.
ToolRun Tool(const std::string& args) {
    ToolRun r;
    const std::string cmd = Quote(ORVANA_MATH_TOOL) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n = 0;
    // Read to the end before pclose. Closing the pipe early could stop a tool that is still
    // writing and would lose its output.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.Out.append(buf, n);
    const int status = pclose(p);
    // pclose returns a wait status, not the exit code, so the code has to be unpacked from it.
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Must be called from within a running test, since there is no current test info outside one. A
// directory left by an earlier run is reused.
std::filesystem::path TempDir() {
    auto dir =
        std::filesystem::temp_directory_path() /
        ("orvana-math-tool-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(MathTool, RenderWritesACroppedPicture) {
    const auto dir = TempDir();
    const auto small = dir / "small.png", big = dir / "big.png", red = dir / "red.png";
    ASSERT_EQ(Tool("render --tex 'E=mc^2' --out " + Quote(small.string())).Status, 0);
    ASSERT_EQ(Tool("render --tex 'E=mc^2' --size 80 --out " + Quote(big.string())).Status, 0);
    ASSERT_EQ(Tool("render --tex 'E=mc^2' --colour ff0000 --out " + Quote(red.string())).Status, 0);
    const auto a = Orvana::Render::LoadImageFile(small), b = Orvana::Render::LoadImageFile(big),
               c = Orvana::Render::LoadImageFile(red);
    ASSERT_TRUE(a && b && c);
    // Size 80 must come out about twice as wide as the default. Widths are whole pixels, so the
    // ratio has some slack.
    EXPECT_NEAR(double(b.Value.Width) / a.Value.Width, 2.0, 0.1);
    // Transparent background, black ink by default, the colour when asked.
    EXPECT_EQ(a.Value.At(a.Value.Width - 1, a.Value.Height - 1).A, 0);
    bool black = false, redInk = false;
    // The red picture is read with the bounds of the black one, which relies on the colour not
    // changing the size. One fully opaque pixel of the exact colour is enough, as smoothed edges
    // do not match.
    for (int y = 0; y < a.Value.Height; ++y)
        for (int x = 0; x < a.Value.Width; ++x) {
            black |= a.Value.At(x, y) == Orvana::Render::Color{0, 0, 0, 255};
            redInk |= c.Value.At(x, y) == Orvana::Render::Color{255, 0, 0, 255};
        }
    EXPECT_TRUE(black);
    EXPECT_TRUE(redInk);
}

TEST(MathTool, RenderOfABrokenFormulaDrawsItsSourceAndFails) {
    const auto out = TempDir() / "bad.png";
    // Status 1 does not mean that no file was written: the picture is loaded and examined below.
    EXPECT_EQ(Tool("render --tex '\\frac{1}{' --out " + Quote(out.string())).Status, 1);
    const auto img = Orvana::Render::LoadImageFile(out);
    ASSERT_TRUE(img);
    bool errorInk = false;
    for (int y = 0; y < img.Value.Height; ++y)
        for (int x = 0; x < img.Value.Width; ++x) {
            const auto px = img.Value.At(x, y);
            errorInk |= px.A == 255 && px.R > 150 && px.G < 60;
        }
    EXPECT_TRUE(errorInk);
    EXPECT_EQ(Tool("render --tex x").Status, 2); // no --out
    EXPECT_EQ(Tool("render --tex x --colour red --out x.png").Status, 2);
}

TEST(MathTool, CheckReportsEachLine) {
    const auto file = TempDir() / "formulas.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool starts.
    std::ofstream(file) << "E = mc^2\n\\frac{1}{\n\nα + \\β\n";
    const ToolRun r = Tool("check " + Quote(file.string()));
    EXPECT_EQ(r.Status, 1);
    // Output lines match input lines one to one, so the blank third line gives an OK too. In
    // \frac{1}{ the unclosed brace is the ninth character, hence column 9.
    EXPECT_EQ(r.Out, "OK\nERROR col 9: unclosed {\nOK\nERROR col 5: unknown command \\β\n");
    std::ofstream(file) << "a\n";
    EXPECT_EQ(Tool("check " + Quote(file.string())).Status, 0);
    EXPECT_EQ(Tool("check " + Quote((TempDir() / "missing.txt").string())).Status, 2);
}

TEST(MathTool, CheckPassesTheFormulaTable) {
    const ToolRun r = Tool("check " + Quote(std::string(ORVANA_SOURCE_DIR) + "/bench/math/formulas.txt"));
    EXPECT_EQ(r.Status, 0) << r.Out;
    // The line count keeps an empty or cut-off table from passing.
    EXPECT_GE(std::count(r.Out.begin(), r.Out.end(), '\n'), 40);
}

TEST(MathTool, BenchPrintsBothFigures) {
    const auto file = TempDir() / "formulas.txt";
    std::ofstream(file) << "E = mc^2\n\\frac{a}{b}\n";
    const ToolRun r = Tool("bench " + Quote(file.string()) + " --passes 3");
    ASSERT_EQ(r.Status, 0);
    double cold = -1, warm = -1;
    // sscanf returns the number of values converted, so 2 means that both labels and both figures
    // were found in this order.
    ASSERT_EQ(std::sscanf(r.Out.c_str(), "cold_first_formula_us %lf\nwarm_median_us %lf", &cold, &warm), 2)
        << r.Out;
    EXPECT_GT(cold, 0);
    EXPECT_GT(warm, 0);
    EXPECT_LT(warm, cold);
}
