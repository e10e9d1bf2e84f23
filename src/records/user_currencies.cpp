/*
 * The hash text covers the two amounts, while the JSON carries deviceId as well.
 */
#include "records/user_currencies.h"

#include "engine/json.h"
#include "protocol/hash_text.h"

namespace fk {

std::string UserCurrencies::ToString() const { return protocol::HashText(currency1, currency2); }

void UserCurrencies::MapJson(JsonMapper& json) { JSON_MEMBERS(json, deviceId, currency1, currency2); }

}  // namespace fk
