#pragma once
// `orvana --read MODULE[/N]`: the reading screen on a module's N-th shown page.
#include <string>
#include <string_view>

namespace Orvana::App {

struct ReadTarget {
    int Module = 0;
    int Page = 1; // 1-based, among the pages play mode shows
};

// "3" or "3/2"; false with a message for anything else.
bool ParseReadTarget(std::string_view text, ReadTarget& target, std::string& error);

// Makes the module current, shows the reading screen of the loaded scene and turns to the page.
// 0, or 2 with a message naming the module and the page when there is no such module or page.
int OpenReading(const ReadTarget& target, std::string& error);

// Blocks until every picture load started so far has been delivered and every video has its
// frame, so that a capture shows the page complete.
void WaitForMedia();

} // namespace Orvana::App
