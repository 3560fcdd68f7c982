/*
 * Picks the plural form for a count and gives its lowercase suffix. PluralCategory cuts the
 * language tag down to its base and applies the rules for it; PluralSuffix turns the category into
 * text.
 */
#include "Orvana/Localization/Plural.h"

#include <cstdlib>

namespace Orvana::Localization {

EPluralCategory PluralCategory(std::string_view language, long long count) {
    // "cs-CZ" and "cs" alike.
    std::string_view base = language.substr(0, language.find_first_of("-_"));
    // The sign is dropped, so -1 is One, like 1.
    unsigned long long n = static_cast<unsigned long long>(std::llabs(count));
    if (base == "cs" || base == "sk") {
        if (n == 1) return EPluralCategory::One;
        if (n >= 2 && n <= 4) return EPluralCategory::Few;
        return EPluralCategory::Other;
    }
    if (base == "ar") {
        if (n == 0) return EPluralCategory::Zero;
        if (n == 1) return EPluralCategory::One;
        if (n == 2) return EPluralCategory::Two;
        // The last two digits decide from here: 103 gives r = 3 and Few, 111 gives Many, but 100
        // to 102 give Other.
        unsigned long long r = n % 100;
        if (r >= 3 && r <= 10) return EPluralCategory::Few;
        if (r >= 11 && r <= 99) return EPluralCategory::Many;
        return EPluralCategory::Other;
    }
    return n == 1 ? EPluralCategory::One : EPluralCategory::Other;
}

std::string_view PluralSuffix(EPluralCategory category) {
    switch (category) {
    case EPluralCategory::Zero:
        return "zero";
    case EPluralCategory::One:
        return "one";
    case EPluralCategory::Two:
        return "two";
    case EPluralCategory::Few:
        return "few";
    case EPluralCategory::Many:
        return "many";
    case EPluralCategory::Other:
        break;
    }
    return "other";
}

} // namespace Orvana::Localization
