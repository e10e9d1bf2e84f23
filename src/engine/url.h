#pragma once

#include <string>
#include <string_view>

namespace fk {

// Makes a text fit for the query of a web or mail address. It works on the UTF-8 bytes, and a space becomes "%20".
std::string EscapeURL(std::string_view text);

}  // namespace fk
