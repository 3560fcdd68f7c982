#pragma once
// What every step shares: Execute() is a frame-stepped routine that marks itself finished at its
// end, so a driver can run the steps one after another. A driver starts the routine on a
// component of its own, because steps usually sit on inactive objects.
#include "Screenshots/IScreenshotBehaviour.h"

#include <Orvana/Core/Component.h>

class ScreenshotStep : public Orvana::Component, public IScreenshotBehaviour {
public:
    virtual Orvana::Routine Execute() = 0;
    bool Finished() const { return _finished; }
    void ResetFinished() { _finished = false; }

protected:
    void Finish() { _finished = true; }

private:
    bool _finished = false;
};

void RegisterScreenshotStepType();
