// Connects the offers that cost real money with the billing service.
#include "state/all_persistent_info.h"

namespace fk {

// TODO: register the products and link them to their offers.
void AllPersistentInfo::LoadIAPsInfo() {}

// TODO: deliver what was paid for and never received.
void AllPersistentInfo::CheckForUnfulfilledConsumables() {}

}  // namespace fk
