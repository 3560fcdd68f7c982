// Plays a clip once through the video player into a 1920x1080 texture, paced at 60 frames a
// second like the reading screen, and exits when it has ended: the player's whole cost
// (demuxing, decoding, conversion, hand-over to the texture) as a process, for side-by-side CPU
// figures beside `ffmpeg -i CLIP -f null -`. Drawing the texture is the renderer's cost and is
// measured with the reading screen.
//     orvana-play-clip CLIP
#include <Orvana/Core/Runtime.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/TypeRegistry.h>
#include <Orvana/Media/MediaTypes.h>
#include <Orvana/Media/VideoPlayer.h>
#include <Orvana/Render/Image.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/UITypes.h>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvana-play-clip CLIP\n");
        return 64;
    }
    using namespace Orvana;
    RegisterCoreTypes();
    UI::RegisterUITypes();
    Media::RegisterMediaTypes();
    UI::Texture2D target(Render::Image::Filled(1920, 1080, {0, 0, 0, 0}));
    auto* object = SceneObject::Create("Player");
    auto* player = object->AddComponent<Media::VideoPlayer>();
    player->SetTargetTexture(&target);
    player->SetClip(argv[1]);
    if (!player->Prepare()) return 1;
    player->WaitUntilReady();
    player->Play();
    auto next = std::chrono::steady_clock::now();
    unsigned lastVersion = target.Version();
    long shown = 0;
    while (player->IsPlaying()) {
        Runtime::Get().StepFrame(1.0f / 60);
        if (target.Version() != lastVersion) {
            lastVersion = target.Version();
            ++shown;
        }
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    std::printf("frames_shown %ld of %ld\n", shown, player->FrameCount());
    Runtime::Reset();
    return 0;
}
