/*
 * Plays two refusals through the whole game, a faked position and a purchase over its limit, and
 * checks the message shown and where the player ends up.
 */
#include "records/user_info.h"
#include "tests/dialogs/dialogs_test.h"

namespace fk {
namespace {

constexpr int kStarterPack = 401;

using Warnings = DialogsTest;

TEST_F(Warnings, AFakedPositionSendsThePlayerBackWithAnExplanation) {
  // Mocking is on before the fight is sought, but the warning comes after the permission is
  // granted and Seek is tapped again.
  Play(R"(phone mock.enabled on
          phone mock.app on
          tap Fight
          wait Seek
          tap Seek
          wait DialogAction
          tap DialogAction
          wait "Allow"
          tap "Allow"
          wait 1
          tap Seek
          wait "Mock location"
          expect "Please turn off mock locations"
          key Escape
          wait not "Mock location"
          expect screen fightTypeSelect)");
  EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(Warnings, APurchaseBeyondItsLimitSaysSo) {
  Play(R"(tap AddMutagens
          wait SpecialTab
          tap SpecialTab
          wait Offer1/Card/Buy)");
  // Bought meanwhile, on another device of the same account.
  store().userInfo->storeOffers_maxPurchases[kStarterPack] = 1;
  // The offer was drawn before the limit changed, so Buy can still be tapped. The player sees a
  // general message without the server's own wording, and the store stays open beneath it.
  Play(R"(tap Offer1/Card/Buy
          wait "Something went wrong"
          expect "could not be completed"
          expect not "Local stand-in"
          tap DialogCancel
          wait not "Something went wrong")");
  EXPECT_TRUE(dialogs().IsDialogStoreVisible());
}

}  // namespace
}  // namespace fk
