// The account in whose line a call waits, found in its body without parsing the whole of it.
#pragma once

#include <string>
#include <string_view>

namespace fk::server {

// The string member "deviceId" of the envelope, the top-level object of the body: what a whole parse would give for
// it (the last one, if it is there twice), and empty for none, for one that is not a string, and for a body that is
// not an object. Members of nested objects and arrays, and texts inside strings, are skipped over. Its cost is a
// constant for each byte, with no recursion and no allocation beyond the id itself, whatever the body's nesting: the
// front's one thread runs it for every call.
std::string CallerOf(std::string_view body);

}  // namespace fk::server
