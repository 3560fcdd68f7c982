#pragma once
// The lasting integer ids of modules or pages, under which modification documents and the edit
// mode address them. Authored as "Entries": [[id, {"$asset": ...}], ...]; both tables are built
// from that list on load, and a load fails if an id or an entry occurs twice. An entry that does
// not qualify for an id (SerializeEntry false: a hidden page) is left out with a warning.
#include "Utils/SingletonDataAsset.h"

#include <Orvana/Core/Log.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orvana::Data {

template <class TSet, class TEntry> class IDSet : public Utils::SingletonDataAsset<TSet> {
public:
    // id -> entry, ordered by id.
    std::map<int, Ref<TEntry>> IDsToSet;
    // entry -> id, in authored order (documents list ids in this order, so two documents for
    // the same flags are textually equal).
    std::vector<std::pair<Ref<TEntry>, int>> SetToIDs;

    // The id of an entry, if it has one.
    std::optional<int> IDOf(const TEntry* entry) const {
        auto it = _index.find(entry);
        if (it == _index.end()) return std::nullopt;
        return it->second;
    }
    // The entry under an id; null if no entry has it.
    TEntry* EntryOf(int id) const {
        auto it = IDsToSet.find(id);
        return it == IDsToSet.end() ? nullptr : it->second.Get();
    }

    // Authored pairs; read by the loader, then turned into the two tables.
    std::vector<std::pair<int, Ref<TEntry>>> Entries;

    void OnAfterLoad() override {
        IDsToSet.clear();
        SetToIDs.clear();
        _index.clear();
        for (size_t i = 0; i < Entries.size(); ++i) {
            auto& [id, entry] = Entries[i];
            std::string where = "Entries[" + std::to_string(i) + "]";
            if (!entry) throw std::runtime_error(where + ": no entry for id " + std::to_string(id));
            if (!SerializeEntry(*entry)) {
                Log::Warning(where + ": \"" + entry->Name() + "\" takes no id and is left out", this);
                continue;
            }
            if (!IDsToSet.emplace(id, entry).second)
                throw std::runtime_error(where + ": id " + std::to_string(id) + " is used twice");
            if (!_index.emplace(entry.Get(), id).second)
                throw std::runtime_error(where + ": \"" + entry->Name() + "\" has two ids");
            SetToIDs.emplace_back(entry, id);
        }
    }

protected:
    virtual bool SerializeEntry(const TEntry& entry) const = 0;

private:
    std::unordered_map<const TEntry*, int> _index;
};

} // namespace Orvana::Data
