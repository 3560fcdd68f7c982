#pragma once
// Runs steps one after another, each to its end, on this component (the steps themselves may
// sit on inactive objects).
#include "Screenshots/ScreenshotStep.h"

#include <Orvana/Core/Component.h>

#include <vector>

class ScreenshotSequence : public Orvana::Component {
public:
    std::vector<Orvana::Ref<ScreenshotStep>> Steps;

    void Begin();
    bool IsDone() const { return _done; }
    // Index of the step now running (Steps.size() once done).
    int CurrentStep() const { return _current; }

private:
    static Orvana::Routine Run(ScreenshotSequence* self);
    bool _done = false;
    int _current = 0;
};

void RegisterScreenshotSequenceType();
