#pragma once
#include "Orvana/Core/Runtime.h"
#include "Orvana/Platform/InputEvent.h"
#include "Orvana/Render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace OrvanaUITest {

// A fresh runtime with the kit registered, the shipped fonts, and a 1280x720 screen.
class UITest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs frames with a fixed step.
    void Step(int frames = 1) { host.Step(frames); }
    // Makes an offscreen renderer the render phase draws into.
    Orvana::Render::Renderer& AttachRenderer(int width = 1280, int height = 720);

    // Queues input for the current event system (screen pixels).
    static void Move(float x, float y);
    static void Down(float x, float y,
                     Orvana::Platform::EKeyModifier mods = Orvana::Platform::EKeyModifier::None);
    static void Up(float x, float y);
    static void Wheel(float x, float y, float notches);
    static void Key(Orvana::Platform::EKey key,
                    Orvana::Platform::EKeyModifier mods = Orvana::Platform::EKeyModifier::None);
    static void Type(const std::string& text);
    // The input method's pending composition (empty: cancelled), its caret at start code points.
    static void Compose(const std::string& text, int start);
    // Down, a frame, up, a frame.
    void ClickAt(float x, float y);

    Orvana::HeadlessHost host{1.0f / 60};
    std::unique_ptr<Orvana::Render::Renderer> renderer;
};

} // namespace OrvanaUITest
