#pragma once
// The first scene's controller: loads SceneToLoad in the background and switches to it once it
// is ready and the splash has been up for at least Delay seconds.
#include <Orvana/Core/Component.h>

#include <string>

namespace Utils {

class SplashScreenController final : public Orvana::Component {
public:
    std::string SceneToLoad;
    float Delay = 0; // seconds

protected:
    void Start() override;

private:
    Orvana::Routine LoadRoutine();
};

void RegisterSplashScreenControllerType();

} // namespace Utils
