/*
 * Joins the options, the Api, the routes and the HTTP front into one object. The constructor
 * builds what lasts, the Api and the secret, while Start builds a front over them and Stop
 * destroys just that front. Accounts, faults and routes therefore outlive a restart.
 */
#include "server/backend.h"

#include <fmt/format.h>

#include "protocol/backend_address.h"
#include "protocol/backend_secret.h"
#include "server/api.h"
#include "server/http_front.h"
#include "server/pictures.h"
#include "server/secret.h"
#include "server/town.h"

namespace fk::server {
namespace {

std::optional<Route::Page> ServeTile(const std::vector<std::string>& numbers) {
  // The route's pattern lets through at most two digits and then six, so std::stoi always gets a
  // number that fits an int.
  std::optional<std::string> file = DrawTile(std::stoi(numbers[0]), std::stoi(numbers[1]), std::stoi(numbers[2]));
  if (!file) return std::nullopt;
  return Route::Page{"image/png", std::move(*file)};
}

}  // namespace

Backend::Backend(BackendOptions options) : options_(std::move(options)) {
  // Both defaults must be set before the Api is made, since it copies the clock and the log out of
  // the options.
  if (!options_.clock) options_.clock = [] { return protocol::ToTicks(std::chrono::system_clock::now()); };
  if (!options_.log) options_.log = [](const std::string& line) { fmt::print(stderr, "backend: {}\n", line); };
  api_ = std::make_unique<Api>(options_);
  secret_ = LoadOrMakeSecret(options_.dataFolder);

  // The text that the game's connectivity probe looks for.
  AddRoute({R"(/ncsi\.txt)", [](const auto&) { return Route::Page{"text/plain", "Microsoft NCSI"}; }});
  AddRoute({R"(/tiles/(\d{1,2})/(\d{1,6})/(\d{1,6})\.png)", ServeTile});
  AddRoute({R"(/pictures/(\d{1,4})\.png)", ServePicture});
}

// Defined here, where Api and HttpFront are complete types, as unique_ptr needs. The front,
// declared last, is destroyed first, while the Api it was given still exists.
Backend::~Backend() = default;

void Backend::AddRoute(Route route) { routes_.push_back(std::move(route)); }

void Backend::Start() {
  if (front_) return;
  front_ = std::make_unique<HttpFront>(options_, *api_, routes_, faults_, secret_);
  // Replaces a requested 0 with the port in use, so that address() names it and the next Start
  // asks for the same one.
  if (options_.port) options_.port = front_->port();
}

void Backend::Stop() { front_.reset(); }

std::optional<std::string> Backend::AccountJson(const std::string& deviceId) { return api_->AccountJson(deviceId); }

std::size_t Backend::HeldRequestBytes() const { return front_ ? front_->heldBytes() : 0; }

std::filesystem::path Backend::secretFile() const {
  return std::filesystem::absolute(options_.dataFolder / protocol::kSecretFileName);
}

std::filesystem::path Backend::socketFile() const {
  return std::filesystem::absolute(options_.dataFolder / protocol::kSocketFileName);
}

std::string Backend::address() const {
  return options_.port ? fmt::format("http://127.0.0.1:{}", *options_.port) : protocol::SocketAddress(socketFile());
}

}  // namespace fk::server
