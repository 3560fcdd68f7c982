#pragma once
// The one place through which modules are switched and pages hidden. Without a current group
// the change is saved to the local file at once; with one, the document goes to the web system
// as that group's working copy and stays unpublished (dirty) until published.
#include "Systems/EditMode/IEditModeSystem.h"

#include <Orvana/Core/Reflected.h>

namespace Orvana::Systems::EditMode {

class EditModeSystem final : public Orvana::Reflected, public IEditModeSystem {
public:
    bool IsDirty() const override;
    EventSet<int>& PageActiveStateChange() override { return _pageActiveStateChange; }
    EventSet<int>& ModuleActiveStateChange() override { return _moduleActiveStateChange; }
    Orvana::Event<bool>& DirtyStateChange() override { return _dirtyStateChange; }

    void Initialize(IDataSystem* dataSystem) override { m_dataSystem = dataSystem; }
    void SetModuleActive(int moduleID, bool state) override;
    void SetPageActive(int pageID, bool state) override;

private:
    bool HasCurrentGroup() const;
    // Hands the freshly written document to the web system as the current group's working copy.
    void RecordForCurrentGroup();

    EventSet<int> _pageActiveStateChange;
    EventSet<int> _moduleActiveStateChange;
    Orvana::Event<bool> _dirtyStateChange;
    IDataSystem* m_dataSystem = nullptr;
};

void RegisterEditModeSystemType();

} // namespace Orvana::Systems::EditMode
