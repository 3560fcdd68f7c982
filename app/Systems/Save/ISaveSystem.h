#pragma once
// Local save files.
#include "Systems/IAppSystem.h"

#include <string>

namespace Orvana::Systems {

class ISaveSystem : public IAppSystem {
public:
    // Writes the document of the current flags to the save file.
    virtual void Save() = 0;
    virtual void Save(const std::string& data) = 0;
    // Applies the save file (or the empty document when there is none) to the flags.
    virtual void Load() = 0;
};

} // namespace Orvana::Systems
