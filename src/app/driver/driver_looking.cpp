/*
 * Answers questions about the screen, the store, the log, sounds, events and the backend. Look,
 * Store and Shot write what they find into the running command's answer, while Expect gets a
 * Finding and throws its fact when that is not what the script wanted. Agreement with the backend
 * is checked by a Driver method, because it must step frames while calls are answered; the other
 * checks read the present state at once.
 */
#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/driver/agreement.h"
#include "app/driver/driver.h"
#include "app/driver/survey.h"
#include "backend/backend_api.h"
#include "engine/application.h"
#include "engine/audio/audio_source.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/render/graphics.h"
#include "engine/text.h"
#include "platform/analytics.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

using Answer = Driver::Answer;

constexpr double kLargestWindowSide = 4096;
// Holds for each of the two waits in CheckAgreement separately.
constexpr double kLongestAgreementWait = 60;

Answer Describe(const Sighting& seen) {
  Answer described{{"name", seen.name}};
  if (!seen.text.empty()) described["text"] = seen.text;
  const Rect& rect = seen.rect;
  // The engine counts y from the bottom and scripts from the top, so the upper edge is turned
  // over: in a window 720 high, a rectangle from y 600 to 650 is reported at 70.
  described["rect"] = {RoundToInt(rect.x), Screen::height() - RoundToInt(rect.max().y), RoundToInt(rect.width),
                       RoundToInt(rect.height)};
  if (seen.touchable && !seen.touchPoint) described["covered"] = true;
  return described;
}

// At a JSON pointer, such as /userInfo/monsterSlots; null when nothing is there.
Answer StoreValue(const std::string& path) {
  AllPersistentInfo* store = AllPersistentInfo::loadedInstance();
  if (!store) throw CommandFailure("the store is not loaded");
  const Answer all = Answer::parse(store->Dump());
  const Answer::json_pointer pointer(path);
  // The test comes first because at() throws for a path that leads nowhere. A malformed pointer
  // throws above, and Execute reports it.
  return all.contains(pointer) ? all.at(pointer) : Answer();
}

Driver::Finding CheckStore(CommandLine& line) {
  const std::string path = line.TakeText();
  Answer value = StoreValue(path);
  // With a path alone, the question is whether anything is there; a stored null counts as nothing.
  if (line.AtEnd()) return {!value.is_null(), fmt::format("{} is {}", path, value.dump())};
  const bool counted = line.Take("has");
  if (counted) value = value.size();
  const std::string fact = fmt::format("{} {} {}", path, counted ? "has" : "is", value.dump());
  // The JSON library orders values of unlike types by their type, so without is_number a string
  // would pass as greater than any number.
  if (line.Take(">")) return {value.is_number() && value > line.TakeNumber(), fact};
  if (line.Take("<")) return {value.is_number() && value < line.TakeNumber(), fact};
  const Word wanted = line.TakeWord();
  // A bare word is read as JSON, so 5 is a number and true a boolean, while "5" in quotation marks
  // matches only a string.
  return {value == (wanted.quoted ? Answer(wanted.text) : Answer::parse(wanted.text)), fact};
}

Driver::Finding Check(CommandLine& line, const std::function<bool(std::string_view)>& excuse) {
  const auto find = [](bool holds, const std::string& subject, std::string_view verb, std::string_view rest) {
    return Driver::Finding{holds, fmt::format("{} {}{} {}", subject, verb, holds ? "" : " not", rest)};
  };
  if (line.Take("store")) return CheckStore(line);
  if (line.Take("quit")) return find(Application::isQuitting(), "the game", "has", "quit");
  if (line.Take("screen")) return {CurrentScreenName() == line.TakeText(), "the screen is " + CurrentScreenName()};
  if (line.Take("log")) {
    const Word text = line.TakeWord();
    return find(excuse(text.text), text.AsWritten(), "was", "logged");
  }
  if (line.Take("sound")) {
    // Forgets what it has checked, so that the next check needs the sound to play again.
    const std::string name = line.TakeText();
    const auto isIt = [&](const PlayedSound& sound) { return sound.name == name; };
    return find(std::erase_if(PlayedSounds(), isIt) > 0, name, "was", "played");
  }
  if (line.Take("event")) {
    const Word text = line.TakeWord();
    const auto isIt = [&](const std::string& event) { return event.find(text.text) != std::string::npos; };
    return find(std::ranges::any_of(Analytics::ReadEvents(), isIt), text.AsWritten(), "was", "recorded");
  }
  // Whatever was no keyword above is a target, so an object whose name is one of those keywords
  // cannot be asked for here.
  const Word target = line.TakeWord();
  return find(FindTarget(target).has_value(), target.AsWritten(), "is", "visible");
}

}  // namespace

void Driver::Look(CommandLine&) {
  answer_["screen"] = CurrentScreenName();
  answer_["dialogs"] = OpenDialogNames();
  // Stopped time explains a screen that waits for ever.
  answer_["timeScale"] = Time::scale();
  // Both lists are in the answer even when nothing is seen.
  answer_["texts"] = answer_["touchables"] = Answer::array();
  for (const Sighting& seen : SurveyScreen())
    answer_[seen.touchable ? "touchables" : "texts"].push_back(Describe(seen));
}

void Driver::Expect(CommandLine& line) {
  const bool wanted = !line.Take("not");
  const auto excuse = [this](std::string_view text) { return Excuse(text); };
  const Finding finding = line.Take("backend") ? CheckAgreement() : Check(line, excuse);
  // The fact says what is so, not what was wanted, so it serves as the message with and without
  // "not".
  if (finding.holds != wanted) throw CommandFailure(finding.fact);
}

// Once the calls on their way have been answered.
Driver::Finding Driver::CheckAgreement() {
  // A call still under way could show up as a difference. The instance is tested for being loaded
  // before it is used.
  const auto isSettled = [] {
    return BackendAPI::instance().isIdle() && AllPersistentInfo::isInstanceLoaded() &&
           !AllPersistentInfo::instance().isLoadingInfo() &&
           AllPersistentInfo::userDataStatus() == AllPersistentInfo::UserDataStatus::UpToDate;
  };
  try {
    StepUntil(isSettled, kLongestAgreementWait, "the game's calls were not all answered", Waiting::OnTheBackend);
    // Made only now, since its constructor requires that the game's calls have been answered.
    const AgreementCheck check;
    StepUntil([&check] { return check.IsDone(); }, kLongestAgreementWait, "the backend did not give the account",
              Waiting::OnTheBackend);
    return Agreement(check);
  } catch (const CommandFailure& failure) {
    // Adds the state of the API to the message, to show what the wait was stuck on.
    throw CommandFailure(fmt::format("{}: {}", failure.what(), BackendAPI::instance().Describe()));
  }
}

Driver::Finding Driver::Agreement(const AgreementCheck& check) {
  const std::vector<std::string> differences = check.Differences();
  return {differences.empty(), differences.empty()
                                   ? "the game and the backend agree"
                                   : fmt::format("the game and the backend differ: {}", fmt::join(differences, "; "))};
}

void Driver::Store(CommandLine& line) { answer_["store"] = StoreValue(line.AtEnd() ? "" : line.TakeText()); }

void Driver::Shot(CommandLine& line) {
  const std::string file = line.TakeText();
  if (const std::error_code error = WriteFileAtomically(file, EncodePng(CaptureScreen()))) {
    throw CommandFailure(fmt::format("cannot write {}: {}", file, error.message()));
  }
  answer_["draw_calls"] = LastFrameStats().drawCalls;
}

void Driver::Resize(CommandLine& line) {
  const double width = line.TakeNumber();
  const double height = line.TakeNumber();
  // Checked before the conversion to int, which would turn 0.5 into 0.
  if (std::min(width, height) < 1 || std::max(width, height) > kLargestWindowSide) {
    throw CommandFailure(fmt::format("a side of the window is 1 to {} pixels", kLargestWindowSide));
  }
  Screen::SetSize(static_cast<int>(width), static_cast<int>(height));
  // Frames run at the new size before the command ends, so a look or shot that follows does not
  // meet the old layout.
  Step();
  Step();
}

}  // namespace fk
