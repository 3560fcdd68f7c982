#pragma once
// The first scene's controller: loads SceneToLoad in the background and switches to it once it
// is ready and the splash has been up for at least Delay seconds. _progressFill, if set, is
// stretched across its parent as the load progresses.
#include <Orvana/Core/Component.h>

#include <string>

namespace Utils {

class SplashScreenController final : public Orvana::Component {
public:
    std::string SceneToLoad;
    float Delay = 0; // seconds
    Orvana::Ref<Orvana::SceneObject> _progressFill;

protected:
    void Start() override;

private:
    Orvana::Routine LoadRoutine();
    void ShowProgress(float fraction);
};

void RegisterSplashScreenControllerType();

} // namespace Utils
