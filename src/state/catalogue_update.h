// Takes the catalogues of a general-data answer into the store.
#pragma once

#include <optional>
#include <string>

namespace fk {

class AllPersistentInfo;
struct GeneralDataResponse;

// Sets the version of every incomplete catalogue to -1, so that the backend sends it again.
void MarkIncompleteCatalogues(AllPersistentInfo& store);

// What keeps the answer from being applied whole, if anything.
std::optional<std::string> FindCatalogueFault(const AllPersistentInfo& store, const GeneralDataResponse& answer);

// For an answer without a fault. True when a catalogue was replaced, which outdates whatever was built from it.
bool ApplyCatalogues(AllPersistentInfo& store, const GeneralDataResponse& answer);

}  // namespace fk
