#pragma once
// The app fixture with UI kit types, a preferences store of its own, the shipped colour themes
// and a scene to build objects in.
#include "AppTestSupport.h"

#include <Orvana/Core/Component.h>
#include <Orvana/Core/Scene.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/Platform/EKey.h>
#include <Orvana/Render/Renderer.h>

#include <memory>

#include <string>

namespace OrvanaAppTest {

class UiTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;
    Orvana::SceneObject* Make(const std::string& name, Orvana::SceneObject* parent = nullptr);
    // The shipped ColorPresetSettings asset copied into the temporary content.
    void InstallShippedColorSettings();

    // Input for the current event system (screen pixels), handled in the next frame.
    static void Move(float x, float y);
    static void Down(float x, float y);
    static void Up(float x, float y);
    static void Key(Orvana::Platform::EKey key,
                    Orvana::Platform::EKeyModifier mods = Orvana::Platform::EKeyModifier::None);
    static void Type(const std::string& text);
    // Down, a frame, up, a frame.
    void ClickAt(float x, float y);
    // Presses and drags in steps of a frame each.
    void Drag(float x0, float y0, float x1, float y1, int steps = 6);
    // An offscreen renderer the render phase draws into, and the screen of that size.
    Orvana::Render::Renderer& AttachRenderer(int width, int height);

    Orvana::Scene* scene = nullptr;
    std::unique_ptr<Orvana::Render::Renderer> renderer;
};

// Counts activation and deactivation of its object.
class ActivationProbe : public Orvana::Component {
public:
    int enables = 0;
    int disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

} // namespace OrvanaAppTest
