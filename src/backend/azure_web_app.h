#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/delegate.h"
#include "engine/routine.h"

namespace fk::qrvPlugin::AzureServices {

// How a POST went, whatever it was meant to answer.
struct AzureStatus {
  // 0 when no answer came at all; 400 for a 200 that could not be parsed.
  int StatusCode = 0;
  std::int64_t StatusCodeLong = 0;
  // "OK", "NotFound"; the number, for a code without a name.
  std::string StatusDescription;
  // The transfer or the parsing failed.
  bool IsError = false;
  std::string Error;
  // Kept only while the debug lines are on.
  std::optional<std::string> ResponseString;
};

template <class T>
struct AzureResponse : AzureStatus {
  // Present only for a 200 that parsed.
  std::optional<T> ResponseData;
};

// Posts JSON to a web API and parses what it answers. It never retries and never throws: every outcome reaches the
// callback, in a later frame, on the main thread.
class AzureWebApp : public Object {
 public:
  // What the HTTP layer made of a request.
  struct Exchange {
    int status = 0;
    std::string body;
    // Empty unless the transfer failed.
    std::string error;
  };

  explicit AzureWebApp(std::string url) : azureEndPoint(std::move(url)) {}

  // The body needs a ToString and a JSON form, and the caller needs engine/json.h.
  template <class T, class Body>
  void Post(const Body& body, const std::string& endpoint, const std::string& requestId,
            Delegate<void(AzureResponse<T>)> callback);

  // Endpoint paths are appended to it as they are.
  std::string azureEndPoint;
  // Logs every body, with ids, e-mail addresses and purchase tokens masked.
  bool debugLogsEnabled = false;
  // For tests: answers in place of the network.
  Delegate<Exchange(const std::string& url, const std::string& json, const std::string& requestId)>
      replacementTransport;

 private:
  using Parser = Delegate<void(std::string_view body)>;

  void Start(std::string endpoint, std::string json, std::string requestId, Parser parse,
             Delegate<void(AzureStatus)> callback);
  Routine PostRequest(std::string endpoint, std::string json, std::string requestId, Parser parse,
                      Delegate<void(AzureStatus)> callback);
};

}  // namespace fk::qrvPlugin::AzureServices
