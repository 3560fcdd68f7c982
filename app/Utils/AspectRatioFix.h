#pragma once
// Keeps the aspect-ratio fitter on this object in step with the picture it shows.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Layout.h>

namespace Utils {

class AspectRatioFix : public Orvana::Component {
protected:
    void Start() override;
    void OnEnable() override { Fix(); }
    void LateUpdate() override { Fix(); }

private:
    void Fix();
    Orvana::Ref<Orvana::UI::AspectRatioFitter> _ratioFitter;
    Orvana::Ref<Orvana::UI::Image> _image;
    Orvana::Ref<Orvana::UI::RawImage> _rawImage;
};

void RegisterAspectRatioFixType();

} // namespace Utils
