#pragma once
// The id of every module.
#include "Data/IDSet.h"
#include "Data/Module/ModuleData.h"

namespace Orvana::Data {

class ModuleIDSet final : public IDSet<ModuleIDSet, Module::ModuleData> {
protected:
    bool SerializeEntry(const Module::ModuleData&) const override { return true; }
};

void RegisterModuleIDSetType();

} // namespace Orvana::Data
