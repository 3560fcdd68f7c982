#pragma once
// Shows the current module's title when its screen is shown.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/LocalizedText.h>

namespace Orvana::UI::PlayMode {

class TitleBarText : public Orvana::Component {
public:
    Ref<Orvana::UI::LocalizedText> Title;

protected:
    void OnEnable() override;
};

void RegisterTitleBarTextType();

} // namespace Orvana::UI::PlayMode
