/*
 * Checks how the defaults, a TOML file and KEY=VALUE assignments are put together into Settings,
 * and what the message says when one of them is refused. The fixture's Read writes a file in a
 * folder of the test's own and passes it with the assignments to LaunchOptions. Refusals come as
 * std::runtime_error, and the tests match only parts of the message, so its other words may
 * change.
 */
#include "app/launch.h"

#include <fstream>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/settings_table.h"
#include "engine/temporary_folder.h"

namespace fk {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

class Launch : public testing::Test {
 protected:
  // The stream is a temporary, so the file is written out and closed before ReadSettings opens it.
  // Opening it also empties the file, so a test may call Read repeatedly.
  Settings Read(std::string_view fileText, std::vector<std::string> assignments = {}) const {
    std::ofstream(file) << fileText;
    return LaunchOptions{.configFile = file, .assignments = std::move(assignments)}.ReadSettings();
  }

  // Members are made in the order of their declaration, and file takes its path from folder, so
  // folder must stay first.
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "mine.toml";
};

TEST_F(Launch, CommandLineOverridesTheFileWhichOverridesTheDefaults) {
  // Width is in both places, and the assignment's 1024 wins over 800; height is in the file alone;
  // frame_cap is in neither and keeps its default. An assignment is split at its first equals
  // sign, so a=b survives as a value. Keys under phone and server land in maps without that first
  // part, as billing.delay and region.
  const Settings settings = Read("[window]\nwidth = 800\nheight = 600\nvsync = false\n[phone.billing]\ndelay = 5\n",
                                 {"window.width=1024", "map.tile_credit=a=b", "server.region=Asia"});
  EXPECT_EQ(settings.windowWidth, 1024);
  EXPECT_EQ(settings.windowHeight, 600);
  EXPECT_FALSE(settings.vsync);
  EXPECT_EQ(settings.frameCap, Settings().frameCap);
  EXPECT_EQ(settings.tileCredit, "a=b");
  EXPECT_EQ(settings.phoneSwitches.at("billing.delay"), "5");
  EXPECT_EQ(settings.serverSettings.at("region"), "Asia");
}

TEST_F(Launch, SaysWhatIsWrongWithAnAssignment) {
  const std::pair<std::string, std::string> cases[] = {
      {"window.width", "KEY=VALUE"},
      {"window.colour=red", "no setting named window.colour"},
      {"server.colour=red", "no setting named server.colour"},
      {"window.width=0", "window.width must be 100 to 9999"},
      {"window.frame_cap=99999999999", "window.frame_cap must be a whole number"},
      {"window.vsync=yes", "true or false"},
      {"backend.host=file:///etc", "http or https"},
      {"backend.host=unix:backend.socket", "unix: and a backend's socket"},
      {"location.start=91,25", "a latitude"},
      // Only the last number is the build's own: the others are what the game shows of its calls to the backend.
      {"app.version=1.0.0", "app.version must be 1.23 and a third number"},
  };
  for (const auto& [assignment, message] : cases) {
    EXPECT_THAT([&] { Read("", {assignment}); }, ThrowsMessage<std::runtime_error>(HasSubstr(message))) << assignment;
  }
}

TEST_F(Launch, SaysWhatIsWrongWithAFile) {
  // A syntax error is reported with its line, here 2; a value of the wrong type or an unknown name
  // is reported with the setting's name.
  const std::pair<std::string, std::string> cases[] = {
      {"[window]\nwidth = = 3\n", "mine.toml:2: "},
      {"[window]\nwidth = 800.5\n", "mine.toml: the setting window.width must be"},
      {"[window]\nwidth = [800]\n", "mine.toml: the setting window.width must be"},
      {"colour = 1\n", "mine.toml: there is no setting named colour"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { Read(text); }, ThrowsMessage<std::runtime_error>(HasSubstr(message))) << text;
  }
  EXPECT_THAT([&] { LaunchOptions{.configFile = folder.path() / "absent.toml"}.ReadSettings(); },
              ThrowsMessage<std::runtime_error>(HasSubstr("absent.toml: No such file")));
  // A folder gave the defaults, as if it were an empty file.
  std::filesystem::create_directory(folder.path() / "settings.toml");
  EXPECT_THAT([&] { LaunchOptions{.configFile = folder.path() / "settings.toml"}.ReadSettings(); },
              ThrowsMessage<std::runtime_error>(HasSubstr("settings.toml: it is not a regular file")));
}

TEST_F(Launch, NeverRepeatsARefusedSecret) {
  EXPECT_THAT([&] { Read("", {"save.password=opensesame"}); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("64 letters"), Not(HasSubstr("opensesame")))));
}

// Every user of the machine can read a process's command line, and a settings file is often open to others.
TEST_F(Launch, TakesTheBackendsSecretFromNeitherTheCommandLineNorASettingsFile) {
  // At 64 letters the value has the length asked for, so the refusals below are for the place it
  // came from.
  const std::string secret(64, 'a');
  EXPECT_THAT([&] { Read("", {"backend.secret=" + secret}); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("command line"), HasSubstr("backend.secret_file"),
                                                      HasSubstr("FENDRAKE_BACKEND_SECRET"), Not(HasSubstr(secret)))));
  EXPECT_THAT([&] { Read("[backend]\nsecret = \"" + secret + "\"\n"); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("mine.toml"), HasSubstr("settings file"),
                                                      HasSubstr("backend.secret_file"), Not(HasSubstr(secret)))));

  const Settings settings = Read("[backend]\nsecret_file = \"/run/secret\"\n", {"backend.host=unix:/run/b.socket"});
  EXPECT_EQ(settings.backendSecretFile, "/run/secret");
  EXPECT_EQ(settings.backendHost, "unix:/run/b.socket");
  // The space after backend.secret matters: without it the pattern would also match
  // backend.secret_file, which must be listed.
  EXPECT_THAT(DescribeSettings(), AllOf(HasSubstr("backend.secret_file"), HasSubstr("FENDRAKE_BACKEND_SECRET"),
                                        Not(HasSubstr("backend.secret "))));
}

}  // namespace
}  // namespace fk
