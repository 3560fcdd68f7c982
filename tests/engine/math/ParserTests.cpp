/*
 * Feeds formula strings to CheckFormula, which gives back an empty optional for a formula it
 * accepts and otherwise an error with a column and a message. Accepted input, rejected input and
 * extreme nesting have a test each. The rejection table fixes where an error points and part of
 * its wording, so moving a reported column or rewording a message shows up here. Backslashes are
 * doubled by C++ escaping, so four in a literal are the two of a row break.
 */
#include "Orvana/Math/ParseError.h"

#include <gtest/gtest.h>

#include <string>

using Orvana::Math::CheckFormula;

TEST(MathParser, AcceptsTheSchoolSubset) {
    const char* ok[] = {
        "E = mc^2",
        "x_{1,2} = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}",
        "\\sqrt[3]{x} + \\dfrac12 - \\tfrac{a}{b}",
        "f''(x) + f'^2",
        "\\left( \\frac{a}{b} \\middle| c \\right]",
        "\\left. \\frac{dy}{dx} \\right|_{x=0}",
        "\\vec{F} = m\\vec{a},\\ \\hat{n}, \\bar{v}, \\dot{x}, \\ddot{x}, \\overline{AB}, \\underline{u}, "
        "\\overrightarrow{AB}",
        "\\int_0^\\infty e^{-x}\\,dx + \\oint \\vec E \\cdot d\\vec A + \\iint_S \\sum_{n=1}^{N} \\prod_i "
        "\\lim_{x \\to 0}",
        "\\sin\\alpha \\cos\\beta \\tan\\gamma \\ln x \\log_2 y \\exp z \\max \\min \\det A",
        "\\text{if } v \\ll c, \\mathrm{d}x \\mathbf{F} \\boldsymbol{\\omega} \\mathit{Re} "
        "\\operatorname{grad} \\mathcal{L}",
        "\\dots \\ldots \\cdots \\% \\$ \\{ \\} \\_ \\, \\: \\; \\! \\  \\quad \\qquad",
        "\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix} \\begin{bmatrix} 1 \\\\ 2 \\end{bmatrix}",
        "|x| = \\begin{cases} x & x \\geq 0 \\\\ -x & x < 0 \\end{cases}",
        "\\begin{aligned} a &= b + c \\\\ &= d \\end{aligned}",
        "\\overbrace{a+b}^{n} \\underbrace{c+d}_{m} \\boxed{E=h\\nu} \\color{red}{x} \\textcolor{#00ff00}{y}",
        "g = 9{,}81\\,\\mathrm{m\\,s^{-2}},\\ 300\\,000\\,\\mathrm{km/s}, 20^\\circ\\mathrm{C}, 20\\degree",
        "\\Delta\\varepsilon \\varphi \\Omega \\hbar \\ell \\partial \\nabla \\propto \\approx \\sim \\neq "
        "\\equiv \\leq \\geq \\gg",
        "\\to \\rightarrow \\Rightarrow \\leftrightarrow \\cdot \\times \\div \\pm \\mp",
        "a^{b^{c^{d}}}_{e_{f}}",
        "F \\overset{!}{=} 0,\\ a \\stackrel{\\text{def}}{=} b,\\ \\underset{x}{\\max}",
        "",
    };
    for (const char* source : ok) {
        // The error is read only inside the failure message, which gtest evaluates only when the
        // expectation fails. At that point the optional does hold a value.
        const auto error = CheckFormula(source);
        EXPECT_FALSE(error.has_value()) << source << ": col " << error->Column << " " << error->Message;
    }
}

TEST(MathParser, ReportsColumnAndReason) {
    // Column is 1-based. Fragment is matched as a substring, so the rest of a message can be
    // reworded freely.
    struct Case {
        const char* Source;
        int Column;
        const char* Fragment;
    };
    // An error points at the start of what is wrong. In the first row the backslash of \fracc is
    // the fifth character, so the column is 5. An unclosed brace is reported where it was opened,
    // not where the input ends. In the mismatched environment row, \begin{matrix} takes 14
    // characters and " a " three more, which puts \end at 18.
    const Case cases[] = {
        {"a + \\fracc{1}{2}", 5, "unknown command \\fracc"},
        {"\\frac{1}", 1, "missing argument"},
        {"x^", 2, "missing argument for ^"},
        {"x^2^3", 4, "double superscript"},
        {"x_1_2", 4, "double subscript"},
        {"x^2'", 4, "primes go before the scripts"},
        {"{a + b", 1, "unclosed {"},
        {"a + b}", 6, "unexpected }"},
        {"a & b", 3, "& outside"},
        {"a \\\\ b", 3, "outside"},
        {"\\left( x", 1, "\\left without \\right"},
        {"x \\right)", 3, "\\right without \\left"},
        {"\\left\\alpha x \\right)", 6, "not a delimiter"},
        {"\\begin{matrix} a \\end{pmatrix}", 18, "does not match"},
        {"\\begin{foo} a \\end{foo}", 1, "unknown environment foo"},
        {"\\begin{cases} a", 1, "without \\end"},
        {"\\color{nocolour}{x}", 1, "unknown colour"},
        {"\\text{a \\frac b}", 9, "not allowed in text"},
        {"50%", 3, "\\%"},
        {"\\sqrt[3{x}", 6, "unclosed ["},
        {"x\\limits", 2, "must follow an operator"},
        {"α + \\β", 5, "unknown command"}, // columns count characters, not bytes
        {"a\xff", 2, "invalid UTF-8"},
        {"\\", 1, "backslash ends"},
    };
    for (const Case& c : cases) {
        const auto error = CheckFormula(c.Source);
        // The lines below dereference the error, so a formula wrongly accepted ends the test here
        // and the later rows are not run.
        ASSERT_TRUE(error.has_value()) << c.Source;
        EXPECT_EQ(error->Column, c.Column) << c.Source << ": " << error->Message;
        EXPECT_NE(error->Message.find(c.Fragment), std::string::npos) << c.Source << ": " << error->Message;
    }
}

TEST(MathParser, DeepNestingIsAnErrorNotACrash) {
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "{";
    const auto error = CheckFormula(deep);
    ASSERT_TRUE(error.has_value());
    // 5000 open braces are also 5000 unclosed ones. Checking the wording shows that the depth
    // limit stopped the parser, not the ordinary unclosed brace error.
    EXPECT_NE(error->Message.find("nested too deeply"), std::string::npos);

    std::string fracs;
    for (int i = 0; i < 3000; ++i)
        fracs += "\\frac";
    // A chain of commands that lack their arguments nests without any braces. Some error is
    // required, but which one is left open.
    EXPECT_TRUE(CheckFormula(fracs).has_value());
}
