#pragma once
// Quit for a button's click binding.
#include <Orvana/Core/Component.h>

class ApplicationUtilsComponent final : public Orvana::Component {
public:
    void Quit(int code);
};

void RegisterApplicationUtilsComponentType();
