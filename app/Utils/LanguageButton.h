#pragma once
// Makes a shipped language current; the choice is remembered by the localisation manager.
#include <Orvana/Core/Component.h>

#include <string>

namespace Utils {

class LanguageButton : public Orvana::Component {
public:
    void SetLanguage(std::string code);
};

void RegisterLanguageButtonType();

} // namespace Utils
