#pragma once
#include "UI/Validation/ITextProvider.h"

#include <Orvana/Core/Reflected.h>
#include <Orvana/UI/Graphics.h>

namespace Orvana::UI::Validation {

class TextComponentTextProvider final : public Reflected, public ITextProvider {
public:
    Ref<UI::Text> Text;
    std::string GetText() const override { return Text ? Text->GetText() : std::string(); }
};

void RegisterTextComponentTextProviderType();

} // namespace Orvana::UI::Validation
