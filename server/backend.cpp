#include "server/backend.h"

#include <fmt/format.h>

#include "server/api.h"
#include "server/http_front.h"

namespace fk::server {

Backend::Backend(BackendOptions options) : options_(std::move(options)) {
  if (!options_.clock) options_.clock = [] { return protocol::ToTicks(std::chrono::system_clock::now()); };
  if (!options_.log) options_.log = [](const std::string& line) { fmt::print(stderr, "backend: {}\n", line); };
  api_ = std::make_unique<Api>(options_);

  // The text that the game's connectivity probe looks for.
  AddRoute({R"(/ncsi\.txt)", [](const auto&) { return Route::Page{"text/plain", "Microsoft NCSI"}; }});
}

Backend::~Backend() = default;

void Backend::AddRoute(Route route) { routes_.push_back(std::move(route)); }

void Backend::Start() {
  if (front_) return;
  front_ = std::make_unique<HttpFront>(options_, *api_, routes_, faults_);
  options_.port = front_->port();
}

void Backend::Stop() { front_.reset(); }

std::string Backend::address() const { return fmt::format("http://127.0.0.1:{}", port()); }

}  // namespace fk::server
