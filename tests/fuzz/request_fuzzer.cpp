// The backend's handling of a call, in process: the endpoint's path, the request id header and the body.
//
// An input is a byte of options, then the path ("User/BuyItem"), the request id and the body, each of the first two
// ending at a line break. With option 1 the harness signs the body as an honest client would: its own account and
// installation, the backend's time and the right hash, so that the handlers behind the checks are reached too; with
// option 2 too it keeps the body's own device id. Whatever the input, the backend must answer or reject with a
// status; anything else that it throws would be a 500 for a fault of its own.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "protocol/envelope.h"
#include "server/api.h"
#include "server/backend.h"
#include "server/endpoint.h"
#include "server/record_json.h"

namespace fk::server {
namespace {

enum Option : std::uint8_t { kSign = 1, kOwnDevice = 2 };

constexpr char kInstallation[] = "fuzz-installation";
constexpr std::size_t kMaxBodyBytes = 1 << 20;
// Noon, UTC.
Ticks now = 739'000 * protocol::kTicksPerDay + 12 * protocol::kTicksPerHour;

std::filesystem::path NewFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "fendrake-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

struct Folder {
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path = NewFolder();
};

std::string Signed(const Endpoint& endpoint, std::string_view body, const std::optional<std::string>& deviceId) {
  Json json = Json::parse(body, nullptr, false);
  if (!json.is_object()) return std::string(body);
  if (deviceId) json["deviceId"] = *deviceId;
  json["deviceInstanceId"] = kInstallation;
  json["timestamp"] = now;
  json["hash"] = "";
  try {
    const std::string payloadText = endpoint.read(json).payloadText;
    const auto envelope = FromJson<Envelope>(json);
    json["hash"] =
        protocol::Hash(protocol::RequestText(envelope.deviceId, envelope.clientVersion, envelope.clientPlatform,
                                             envelope.timestamp, payloadText, envelope.sandbox));
  } catch (const ShapeError&) {
    return std::string(body);
  }
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

class Harness {
 public:
  Harness()
      : api_({.dataFolder = data_.path,
              .contentFolder = FENDRAKE_FUZZ_CONTENT,
              .seed = 1,
              .clock = [] { return now; },
              .log = [](const std::string&) {}}) {
    // A new player's first call makes the account that the signed inputs use.
    const Json first = {{"theObject", Json::object()},
                        {"clientVersion", protocol::kClientVersion},
                        {"clientPlatform", "Android"},
                        {"sandbox", "Unknown"}};
    const Endpoint& login = *FindEndpoint("User/GetUserData");
    try {
      const Json answer = Json::parse(api_.Serve(login, Signed(login, first.dump(), std::nullopt), ""));
      deviceId_ = answer.at("theObject").at("userInfo").at("deviceId").get<std::string>();
    } catch (const Rejection& rejection) {
      std::fprintf(stderr, "The backend turned the first call away: %s\n", rejection.reason.c_str());
      std::abort();
    }
  }

  void Serve(std::uint8_t options, std::string_view path, const std::string& requestId, std::string_view body) {
    const Endpoint* endpoint = FindEndpoint(path);
    // The HTTP side answers these itself, with 404 and 413.
    if (!endpoint || body.size() > kMaxBodyBytes) return;
    const std::string sent =
        options & kSign ? Signed(*endpoint, body, options & kOwnDevice ? std::nullopt : std::optional(deviceId_))
                        : std::string(body);
    try {
      api_.Serve(*endpoint, sent, requestId);
    } catch (const Rejection&) {
    }
  }

 private:
  Folder data_;
  Api api_;
  std::string deviceId_;
};

}  // namespace
}  // namespace fk::server

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fk::server;
  static Harness harness;
  if (size == 0) return 0;

  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string_view lines[2];
  for (std::string_view& line : lines) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return 0;
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
  }
  // Time passes between calls, so that the daily reward, replays and waits all come round.
  now += 7 * fk::protocol::kTicksPerSecond;
  harness.Serve(data[0], lines[0], std::string(lines[1]), rest);
  return 0;
}
