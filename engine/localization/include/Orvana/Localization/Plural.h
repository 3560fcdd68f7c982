#pragma once
// Plural categories of the languages we ship, after the Unicode CLDR rules for whole numbers:
// English has one/other, Czech one/few/other, Arabic zero/one/two/few/many/other. Other languages
// use the English rule.
#include <string_view>

namespace Orvana::Localization {

enum class EPluralCategory { Zero, One, Two, Few, Many, Other };

EPluralCategory PluralCategory(std::string_view language, long long count);
// "zero", "one", "two", "few", "many", "other": the suffix of a plural form's term ("Members/few").
std::string_view PluralSuffix(EPluralCategory category);

} // namespace Orvana::Localization
