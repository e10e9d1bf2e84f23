// What a header needs in order to mention JSON without paying for engine/json.h.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace fk {

// A parsed document. Members keep their order, and integers stay apart from fractions.
using Json = nlohmann::ordered_json;

class JsonMapper;
class JsonWriter;

}  // namespace fk
