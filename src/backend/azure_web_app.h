#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/delegate.h"
#include "engine/routine.h"

namespace fk::qrvPlugin::AzureServices {

// How a POST went, whatever it was meant to answer.
struct AzureStatus {
  static constexpr int kOk = 200;
  static constexpr int kBadRequest = 400;
  static constexpr int kUnauthorized = 401;
  static constexpr int kInternalServerError = 500;

  // 0 when no answer came at all; 400 for a 200 that could not be parsed.
  int StatusCode = 0;
  std::int64_t StatusCodeLong = 0;
  // "OK", "NotFound"; the number, for a code without a name.
  std::string StatusDescription;
  // The transfer or the parsing failed.
  bool IsError = false;
  std::string Error;
  // The start of the body of a whole answer other than 200: the backend's reason.
  std::string Reason;
  // Kept only while the debug lines are on.
  std::optional<std::string> ResponseString;
  // The answer to a call signed for a backend on a TCP port bore no signature of that backend's, or a wrong one: some
  // other program holds the port, or the backend does not hold this game's secret. Nothing of it is used: the status
  // is what the other side claimed, and Reason is empty. Sending again will not mend it.
  bool NotFromOwnBackend = false;
};

template <class T>
struct AzureResponse : AzureStatus {
  // Present only for a 200 that parsed.
  std::optional<T> ResponseData;
};

// What dates a signed call. A backend in a process of its own goes by the machine's clock, whatever the engine's
// clock says, so the game signs by that; the embedded backend follows the engine's clock, which tests step, and
// start-up says so here.
struct CallDating {
  bool byEngineClock = false;
};

// Posts JSON to a web API and parses what it answers. It never retries and never throws: every outcome reaches the
// callback, in a later frame, on the main thread.
class AzureWebApp : public Object {
 public:
  explicit AzureWebApp(std::string url) : azureEndPoint(std::move(url)) {}

  // The body needs a ToString and a JSON form, and the caller needs engine/json.h.
  template <class T, class Body>
  void Post(const Body& body, const std::string& endpoint, const std::string& requestId,
            Delegate<void(AzureResponse<T>)> callback) {
    const auto data = std::make_shared<std::optional<T>>();
    const auto parse = [data](std::string_view text) {
      T parsed{};
      FromJson(text, parsed);
      *data = std::move(parsed);
    };
    const auto finish = [data, callback](AzureStatus status) { callback({std::move(status), std::move(*data)}); };
    Start({endpoint, ToJson(body), requestId, parse, finish}, body.ToString());
  }

  // Endpoint paths are appended to it as they are.
  std::string azureEndPoint;
  // Signs every request to a backend on a TCP port, unless it is empty; never sent. The debug lines never show it.
  std::string secret;
  // Logs every body, with ids, e-mail addresses and purchase tokens masked.
  bool debugLogsEnabled = false;

 private:
  struct Posting {
    std::string endpoint;
    std::string json;
    std::string requestId;
    // Throws for a body that does not fit.
    Delegate<void(std::string_view body)> parse;
    Delegate<void(AzureStatus)> finish;
  };

  void Start(Posting posting, const std::string& bodyText);
  Routine PostRequest(Posting posting);
};

}  // namespace fk::qrvPlugin::AzureServices
