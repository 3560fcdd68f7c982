#pragma once
// Shows the translation of a term in the current language on the label of its object, and
// raises OnLocalize whenever it applies one: when the term is set and when the language changes.
// Parameters fill "{name}" in the text; with a count the term's plural form for it is shown.
#include "Orvana/Core/Component.h"
#include "Orvana/Core/Event.h"

#include <string>
#include <utility>
#include <vector>

namespace Orvana::UI {

class Text;

class LocalizedText : public Component {
public:
    Ref<Text> Target; // the label on this object when unset
    Event<> OnLocalize;

    const std::string& Term() const { return _term; }
    void SetTerm(const std::string& term);
    // Sets (or replaces) one parameter and shows the text again.
    void SetParameter(const std::string& name, const std::string& value);
    void ClearParameters();
    // Shows the plural form for the count ("{count}" in the text); ClearCount goes back.
    void SetCount(long long count);
    void ClearCount();
    // The text being applied (valid during OnLocalize and after).
    const std::string& Translation() const { return _translation; }
    void OnLocalizeNow();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _term, _translation;
    std::vector<std::pair<std::string, std::string>> _parameters;
    bool _hasCount = false;
    long long _count = 0;
    int _handler = 0;
};

} // namespace Orvana::UI
