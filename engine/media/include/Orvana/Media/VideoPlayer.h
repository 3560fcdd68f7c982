#pragma once
// Plays a clip into a texture: FFmpeg demuxes and decodes on a worker thread (the codec with
// threads of its own), each frame is converted once into the target's size (fitted, letterboxed),
// and audio goes through SDL; frames are shown when the audio clock reaches them (the wall clock
// where there is no audio). Clips are named like pictures ("Videos/Fall" for
// Resources/Videos/Fall.mp4, .webm, .mkv or .mov) or given as a file.
//
// A clip that cannot be opened reads as no clip (frame count 0) and the log says why.
#include <Orvana/Core/Component.h>

#include <memory>
#include <string>

namespace Orvana::UI {
class Texture2D;
}

namespace Orvana::Media {

class VideoPlayer : public Orvana::Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // The clip (a resource name); empty for none. Takes effect at the next Prepare.
    const std::string& Clip() const { return _clip; }
    void SetClip(const std::string& name);
    // Opens the clip and decodes its first frame; false (and a logged reason) when it cannot.
    bool Prepare();
    bool IsPrepared() const;
    bool HasClip() const;

    void Play();
    void Pause();
    bool IsPlaying() const;
    bool IsPaused() const { return !IsPlaying(); }

    // 0-based index of the frame shown. Setting it seeks to exactly that frame.
    long Frame() const;
    void SetFrame(long frame);
    long FrameCount() const;
    double FrameRate() const;

    // Playback speed with the pitch kept: 0.75, 1 or 1.5 (other values are taken as they come,
    // between 0.5 and 2).
    float Speed() const;
    void SetSpeed(float speed);

    // The texture frames are drawn into (1920 x 1080 unless set otherwise); owned by the caller.
    UI::Texture2D* TargetTexture() const { return _target.Get(); }
    void SetTargetTexture(UI::Texture2D* texture);
    // Clears the target to transparent (the last frame of an earlier clip no longer shows).
    void ReleaseTarget();

    // True while the worker still has a seek or the first frame to deliver (captures wait).
    bool Busy() const;
    // Blocks until a pending seek or first frame has been decoded, and shows it.
    void WaitUntilReady(int timeoutMs = 5000);

    // Every player alive: until each has delivered its pending seek or first frame.
    static void WaitForAll(int timeoutMs = 5000);

    struct Impl;

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::string _clip;
    Ref<UI::Texture2D> _target;
    std::unique_ptr<Impl> _impl;
};

void RegisterVideoPlayerType();

} // namespace Orvana::Media
