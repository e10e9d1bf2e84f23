#include "engine/url.h"

#include <memory>

#include <curl/curl.h>

namespace fk {

std::string EscapeURL(std::string_view text) {
  // To curl, a length of 0 means a text that ends with a zero byte.
  if (text.empty()) return {};
  const std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
  if (!escaped) throw std::bad_alloc();
  return escaped.get();
}

}  // namespace fk
