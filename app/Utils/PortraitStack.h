#pragma once
// Two panels side by side while the screen is wide, and Side stacked above Main while it is
// taller than wide (a portrait phone), so neither is squeezed into a narrow column. The wide
// placement is the authored one; the stacked one keeps its top and bottom margins.
#include <Orvana/Core/Component.h>
#include <Orvana/Core/Math.h>

namespace Utils {

class PortraitStack : public Orvana::Component {
public:
    Orvana::Ref<Orvana::SceneObject> _side;
    Orvana::Ref<Orvana::SceneObject> _main;
    float SideShare = 0.3f; // of the height between the margins, when stacked
    float Gap = 12;

    // Places the panels for the current shape now; returns whether they are stacked.
    bool Arrange();

protected:
    void Awake() override;
    void LateUpdate() override { Arrange(); }

private:
    struct Placement {
        Orvana::Vector2 anchorMin, anchorMax, pivot, position, size;
    };
    Placement _wideSide{}, _wideMain{};
    bool _captured = false;
    int _stacked = -1; // unknown until the first arrangement
};

void RegisterPortraitStackType();

} // namespace Utils
