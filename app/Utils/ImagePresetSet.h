#pragma once
// Shows the picture of the normal colour mode's theme.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>

namespace Utils {

class ImagePresetSet : public Orvana::Component {
public:
    Orvana::Ref<Orvana::UI::Image> Image;
    Orvana::Ref<Orvana::UI::Sprite> WhiteImage;
    Orvana::Ref<Orvana::UI::Sprite> DarkImage;

    void Adjust();

protected:
    void OnEnable() override { Adjust(); }
    void LateUpdate() override;

private:
    int frame = 0;
};

void RegisterImagePresetSetType();

} // namespace Utils
