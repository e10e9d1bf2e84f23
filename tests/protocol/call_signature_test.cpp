/*
 * Holds SignCall and SignAnswer to two fixed digests, then expects another signature as soon as
 * one part of the call, the secret or the status of the answer differs. The second test passes
 * texts to ParseBackendAddress and checks the path and base URL that come out.
 */
#include "protocol/call_signature.h"

#include <gtest/gtest.h>

#include "protocol/backend_address.h"

namespace fk::protocol {
namespace {

// The values that any HMAC-SHA-256 gives for these texts, so that a program in another language can sign alike.
TEST(CallSignature, IsTheHmacOfTheNamedPartsOfTheCallAndOfTheAnswer) {
  const CallToSign call{
      .method = "POST", .path = "/api/v23/User/AddSlots", .requestId = "abc", .time = 42, .body = R"({"a":1})"};
  EXPECT_EQ(SignCall("k", call), "37037ac2c29b9ab5627be60b4d22c4cd17808ae19c0a74aa848fea22853535e5");
  EXPECT_EQ(SignAnswer("k", 200, "sig", "body"), "c8c6b6bee4d99a1a47ba92d690bd0d1a432d80cc9c218d83c172fc2567b6621a");

  // Each part counts, and so does the secret.
  const auto changes = {
      +[](CallToSign& c) { c.method = "GET"; },      +[](CallToSign& c) { c.path = "/api/v23/User/AddSlotz"; },
      +[](CallToSign& c) { c.requestId = "abd"; },   +[](CallToSign& c) { c.time = 43; },
      +[](CallToSign& c) { c.body = R"({"a":2})"; },
  };
  for (auto change : changes) {
    // A fresh copy for each change, so exactly one field differs from the call.
    CallToSign changed = call;
    change(changed);
    EXPECT_NE(SignCall("k", changed), SignCall("k", call));
  }
  EXPECT_NE(SignCall("l", call), SignCall("k", call));
  EXPECT_NE(SignAnswer("k", 500, "sig", "body"), SignAnswer("k", 200, "sig", "body"));
  EXPECT_TRUE(SameSignature(SignCall("k", call), SignCall("k", call)));
  EXPECT_FALSE(SameSignature(SignCall("k", call), SignCall("l", call)));
  // The shorter text is the beginning of the longer one, which must not count as a match.
  EXPECT_FALSE(SameSignature("ab", "abc"));
}

TEST(BackendAddress, IsASocketPathOrAnHttpAddress) {
  const auto socket = ParseBackendAddress("unix:/home/ann/.local/share/fendrake/backend.socket");
  ASSERT_TRUE(socket);
  EXPECT_TRUE(socket->IsSocket());
  EXPECT_EQ(socket->socket, "/home/ann/.local/share/fendrake/backend.socket");
  // A socket address carries a base URL too, since an HTTP request needs a host even over a
  // socket.
  EXPECT_EQ(socket->baseUrl, "http://localhost");
  EXPECT_EQ(SocketAddress(socket->socket), "unix:/home/ann/.local/share/fendrake/backend.socket");

  const auto port = ParseBackendAddress("http://127.0.0.1:8023/");
  ASSERT_TRUE(port);
  EXPECT_FALSE(port->IsSocket());
  // The closing slash is dropped, so a path that begins with one can be appended without doubling
  // it.
  EXPECT_EQ(port->baseUrl, "http://127.0.0.1:8023");

  for (const char* wrong : {"unix:relative/backend.socket", "ftp://127.0.0.1", "127.0.0.1:8023", ""}) {
    EXPECT_FALSE(ParseBackendAddress(wrong)) << wrong;
  }
}

}  // namespace
}  // namespace fk::protocol
