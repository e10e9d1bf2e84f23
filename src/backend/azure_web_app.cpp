#include "backend/azure_web_app.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/manager_component.h"
#include "engine/clock.h"
#include "engine/http.h"
#include "engine/json_fwd.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "protocol/backend_address.h"
#include "protocol/call_signature.h"
#include "protocol/envelope.h"

namespace fk::qrvPlugin::AzureServices {
namespace {

constexpr double kTimeoutSeconds = 30;
// The backend's reasons are short; a longer body is some other server's page.
constexpr std::size_t kMaxReasonBytes = 200;
constexpr char kJsonType[] = "application/json";
constexpr char kMask[] = "***";
constexpr std::string_view kSecretMembers[] = {
    "deviceId", "deviceInstanceId", "facebookId", "googlePlayId", "gameCenterId", "email", "email2", "paramStr"};

constexpr std::pair<int, std::string_view> kStatusNames[] = {
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {204, "NoContent"},
    {301, "MovedPermanently"},
    {302, "Found"},
    {304, "NotModified"},
    {400, "BadRequest"},
    {401, "Unauthorized"},
    {403, "Forbidden"},
    {404, "NotFound"},
    {405, "MethodNotAllowed"},
    {408, "RequestTimeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {413, "RequestEntityTooLarge"},
    {415, "UnsupportedMediaType"},
    {429, "TooManyRequests"},
    {500, "InternalServerError"},
    {501, "NotImplemented"},
    {502, "BadGateway"},
    {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
};

std::string StatusName(int code) {
  const auto* named = std::ranges::find(kStatusNames, code, [](const auto& entry) { return entry.first; });
  return named == std::end(kStatusNames) ? std::to_string(code) : std::string(named->second);
}

AzureStatus ParseFailure(const std::exception& error) {
  return {AzureStatus::kBadRequest,
          AzureStatus::kBadRequest,
          "An Exception was thrown while sending request or managing response. Check \"Error\" property for "
          "description.",
          true,
          std::string(error.what()) + '\n',
          {},
          std::nullopt};
}

void MaskSecrets(Json& node, std::vector<std::string>& secrets) {
  if (!node.is_structured()) return;
  for (auto& [name, value] : node.items()) {
    if (value.is_string() && std::ranges::count(kSecretMembers, name) > 0) {
      secrets.push_back(value.get<std::string>());
      value = kMask;
    }
    MaskSecrets(value, secrets);
  }
}

// A body as the debug lines may show it, with what was taken out of it.
struct MaskedBody {
  explicit MaskedBody(const std::string& body) {
    Json document = Json::parse(body, nullptr, false);
    MaskSecrets(document, secrets);
    text = document.is_discarded() ? fmt::format("({} bytes, not JSON)", body.size()) : document.dump();
  }

  // The same secrets, out of a text that has no member names to go by.
  std::string Mask(std::string other) const {
    for (const std::string& secret : secrets) {
      if (!secret.empty()) other = ReplaceAll(std::move(other), secret, kMask);
    }
    return other;
  }

  std::vector<std::string> secrets;
  std::string text;
};

// The path as the request line has it, which the signature covers.
std::string_view PathOf(std::string_view url) {
  const std::size_t authority = url.find("://");
  const std::size_t slash = url.find('/', authority == std::string_view::npos ? 0 : authority + 3);
  return slash == std::string_view::npos ? "/" : url.substr(slash);
}

}  // namespace

void AzureWebApp::Start(Posting posting, const std::string& bodyText) {
  if (debugLogsEnabled) {
    LogInfo("AzureWebApp. POSTing: {} ({})", posting.endpoint, MaskedBody(posting.json).Mask(bodyText));
  }
  ManagerComponent::instance().StartRoutine(PostRequest(std::move(posting)));
}

Routine AzureWebApp::PostRequest(Posting posting) {
  const std::string& endpoint = posting.endpoint;
  if (debugLogsEnabled) {
    LogInfo("AzureWebApp. request SEND. endpoint = {}; bodyRaw = {}", endpoint, MaskedBody(posting.json).text);
  }
  HttpOptions options;
  options.headers = {
      {"Content-Type", kJsonType}, {"Accept", kJsonType}, {protocol::kRequestIdHeader, posting.requestId}};
  options.timeoutSeconds = kTimeoutSeconds;
  const std::string url = azureEndPoint + endpoint;
  // On a port, which any local user may hold while the backend is down, the secret never travels: the call is signed
  // with it, and so must its answer be. On the socket in the backend's data folder nobody else can be.
  const std::optional<protocol::BackendAddress> address = protocol::ParseBackendAddress(azureEndPoint);
  std::string callSignature;
  if (!secret.empty() && !(address && address->IsSocket())) {
    const Ticks time =
        Singleton<CallDating>().byEngineClock ? Singleton<Clock>().TrueUtc().ticks : Clock::MachineUtc().ticks;
    callSignature = protocol::SignCall(
        secret,
        {.method = "POST", .path = PathOf(url), .requestId = posting.requestId, .time = time, .body = posting.json});
    options.headers.emplace_back(protocol::kCallTimeHeader, std::to_string(time));
    options.headers.emplace_back(protocol::kCallSignatureHeader, callSignature);
  }
  const HttpRequest request = Http::Post(url, posting.json, options);
  co_await request;

  const HttpResponse& answer = request.response();
  AzureStatus status{.StatusCode = answer.status,
                     .StatusCodeLong = answer.status,
                     .StatusDescription = StatusName(answer.status),
                     .IsError = answer.transportFailed(),
                     .Error = answer.error};
  status.NotFromOwnBackend =
      !callSignature.empty() && answer.bodyComplete() &&
      !protocol::SameSignature(answer.header(protocol::kAnswerSignatureHeader).value_or(""),
                               protocol::SignAnswer(secret, answer.status, callSignature, answer.body));
  if (status.NotFromOwnBackend) {
    LogWarning("AzureWebApp. The answer to {} is not signed by the backend: another program may hold its port",
               endpoint);
  }
  // Another user's process on the backend's socket, which was sent nothing: the transport has said so.
  status.NotFromOwnBackend = status.NotFromOwnBackend || answer.foreignPeer;
  // Also when unsigned: a refusal of the call's signature cannot bear the answer's, and says what to check.
  if (answer.bodyComplete() && answer.status != AzureStatus::kOk)
    status.Reason = answer.body.substr(0, kMaxReasonBytes);
  if (debugLogsEnabled) {
    status.ResponseString = answer.body;
    if (answer.transportFailed()) {
      LogInfo("AzureWebApp. response ERROR. endpoint = {}; responseCode = {}; error = {}", endpoint, answer.status,
              answer.error);
    } else {
      LogInfo("AzureWebApp. response OK. endpoint = {}; responseCode = {}; responseText = {}", endpoint, answer.status,
              MaskedBody(answer.body).text);
    }
  }

  if (!answer.bodyComplete()) {
    if (answer.status != 0) LogWarning("AzureWebApp. The answer broke off. responseCode = {}", answer.status);
  } else if (answer.status == AzureStatus::kOk && !status.NotFromOwnBackend) {
    try {
      posting.parse(answer.body);
    } catch (const std::exception& error) {
      status = ParseFailure(error);
    }
  }
  posting.finish(std::move(status));
}

}  // namespace fk::qrvPlugin::AzureServices
