#pragma once
// Shows the translation of a term in the current language on the label of its object, and
// raises OnLocalize whenever it applies one: when the term is set and when the language changes.
#include "Orvana/Core/Component.h"
#include "Orvana/Core/Event.h"

#include <string>

namespace Orvana::UI {

class Text;

class LocalizedText : public Component {
public:
    Ref<Text> Target; // the label on this object when unset
    Event<> OnLocalize;

    const std::string& Term() const { return _term; }
    void SetTerm(const std::string& term);
    // The text being applied (valid during OnLocalize and after).
    const std::string& Translation() const { return _translation; }
    void OnLocalizeNow();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _term, _translation;
    int _handler = 0;
};

} // namespace Orvana::UI
