/*
 * Registers the colour-painting component and its two enums with the Orvana serialization layer,
 * by name. The enums are registered ahead of the component whose fields use them. The frame
 * counter is left out, being run-time state that starts again from zero.
 */
#include "Utils/ColorPresetSet.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterColorPresetSetType() {
    using namespace Orvana;
    // Each value but None is a separate bit, so one field can name several targets: Image with
    // SelectableNormal is 1 | 64 = 65. The numbers repeat those of the enum in the header and must
    // change together with them.
    RegisterEnum<ColorPresetSet::EColorPreset>({{"None", 0},
                                                {"Image", 1},
                                                {"HighlightNormal", 2},
                                                {"HighlightHighlighted", 4},
                                                {"HighlightSelected", 8},
                                                {"HighlightPressed", 16},
                                                {"HighlightActive", 32},
                                                {"SelectableNormal", 64},
                                                {"SelectableHighlighted", 128},
                                                {"SelectableSelected", 256},
                                                {"SelectablePressed", 512},
                                                {"CameraBackground", 1024}});
    // Plain consecutive choices, not bits: a component paints with one colour at a time.
    RegisterEnum<ColorPresetSet::EColorFlag>(
        {{"Primary", 0}, {"Secondary", 1}, {"Additional", 2}, {"Good", 3}, {"Bad", 4}, {"Text", 5}});
    TypeBuilder<ColorPresetSet>("ColorPresetSet")
        .Base<Component>()
        .Field("ColorPreset", &ColorPresetSet::ColorPreset)
        .Field("ColorFlag", &ColorPresetSet::ColorFlag)
        .Field("Alpha", &ColorPresetSet::Alpha)
        .Field("_highlight", &ColorPresetSet::_highlight)
        .Field("_graphic", &ColorPresetSet::_graphic)
        .Field("_selectable", &ColorPresetSet::_selectable)
        .Field("_camera", &ColorPresetSet::_camera);
}

} // namespace Utils
