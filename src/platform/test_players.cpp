#include "platform/test_players.h"

#include "engine/main_thread.h"
#include "engine/tween.h"
#include "platform/sheets/sheet.h"

namespace fk {
namespace {

class PlayerChooser : public Sheet {
 public:
  using Answer = std::function<void(std::optional<int>, bool)>;

  PlayerChooser(std::string service, Answer answer)
      : Sheet("PlayerChooser", "Local stand-in"), service_(std::move(service)), answer_(std::move(answer)) {}

  void Fill(SheetForm& form) override {
    form.Label("Sign in to " + service_ + ". No real account is used.");
    for (int i = 0; i < std::ssize(kTestPlayers); ++i)
      form.Button(kTestPlayers[i].name(), [this, i] { End(i, false); });
    // Cancel answers with no index and true, Fail with no index and false, so the caller can tell
    // a user who gave up from an error.
    form.Buttons({{"Cancel", [this] { OnBack(); }}, {"Fail", [this] { End(std::nullopt, false); }}});
  }
  void OnBack() override { End(std::nullopt, true); }

 private:
  void End(std::optional<int> index, bool cancelled) {
    Close();
    answer_(index, cancelled);
  }

  std::string service_;
  Answer answer_;
};

}  // namespace

void ChooseTestPlayer(std::string service, std::function<void(std::optional<int>, bool)> answer) {
  Sheets::Open<PlayerChooser>(std::move(service), std::move(answer));
}

void AnswerLater(Object& service, double delaySeconds, std::function<void()> answer) {
  // Without a delay the answer is still queued, so it does not run inside the caller's own call.
  if (delaySeconds <= 0) return PostToMainThread(std::move(answer));
  Tween::Of(service, static_cast<float>(delaySeconds)).RealTime().OnComplete(std::move(answer));
}

}  // namespace fk
