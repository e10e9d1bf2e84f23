/*
 * Holds the rules by which an account changes in memory: paying, receiving goods, crediting the
 * daily reward, and keeping items and monsters. Goods enter through Grant, which passes each item
 * on to AddItems, and both cut amounts at their limits instead of failing. Pay and RequireRoomFor
 * refuse by throwing before they change anything. Of the changes here, only crediting the pending
 * reward moves the stamp; after the others the caller has to call Touch.
 */
#include "server/account.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>
#include <openssl/rand.h>

#include "protocol/formulas.h"
#include "protocol/hash_text.h"
#include "server/content.h"

namespace fk::server {
namespace {

// Sixteen random bytes become 32 hexadecimal digits, two for each byte, so 0x0a gives "0a". When
// the generator fails it throws, so no account gets a guessable id.
std::string NewDeviceId() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw std::runtime_error("no random bytes for an account id");
  return fmt::format("{:02x}", fmt::join(bytes, ""));
}

// Adds in 64 bits and then clamps, so a sum past the range of int stops at the limit instead of
// overflowing, and 3 less 5 gives 0. A total already above the limit is cut down to it.
void AddUpTo(int& total, int amount, int most = std::numeric_limits<int>::max()) {
  total = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{total} + amount, 0, most));
}

auto IsItem(int itemType, int itemId) {
  return [=](const ItemStack& stack) { return stack.itemType == itemType && stack.itemId == itemId; };
}

}  // namespace

std::string ShownAccountId(const std::string& deviceId) {
  constexpr std::size_t kShownCharacters = 8;
  // An id of up to eight characters is returned whole; a longer one, such as "abcdefghij", becomes
  // "abcdefgh...".
  return deviceId.size() <= kShownCharacters ? deviceId : deviceId.substr(0, kShownCharacters) + "...";
}

OwnedMonster OwnedMonster::Create(const Monster& species, std::string name, int experience, Ticks now) {
  return {.monsterId = species.id,
          .displayName = std::move(name),
          .experience = experience,
          .currentHealth = static_cast<double>(protocol::MaxHealth(species.health, species.healthIncrease, experience)),
          .currentHealthSetTime = {now - protocol::kTicksPerDay}};
}

std::string UserChallenges::ToString() const {
  // Only the version, the update time and the two active texts enter the result; a change to the
  // other members does not alter it.
  return protocol::HashText(challengesVersion, prevUpdateTimestamp, activeChallengesId, activeChallengesProgress);
}

Account Account::Create(const Content& content, std::string region, Ticks now) {
  Account account;
  account.info.deviceId = NewDeviceId();
  account.info.region = std::move(region);
  account.daily.lastAnnounced = now;
  account.discovered.assign(kStarterIds.begin(), kStarterIds.end());
  account.Grant({.items = content.TutorialRecipe()->Inputs()});
  account.AddItems({kDrink, kHealthDrinkId, 1});
  return account;
}

// With a stamp of 100, a clock at 150 gives 150, but a clock that fell back to 90 gives 101, so
// the stamp still rises.
void Account::Touch(Ticks now) { stamp = std::max(now, stamp + 1); }

void Account::Pay(Currencies price) {
  // Both checks come before either subtraction, so a refusal leaves the balances whole. An account
  // short of both hears about currency2.
  if (currencies.currency2 < price.currency2) throw Refusal{"not enough hard"};
  if (currencies.currency1 < price.currency1) throw Refusal{"not enough"};
  currencies.currency1 -= price.currency1;
  currencies.currency2 -= price.currency2;
}

void Account::RequireRoomFor(const Goods& goods) const {
  // Compares with the room left instead of adding, so a huge amount cannot overflow. An account
  // already over the cap has negative room and is refused any further slot.
  if (goods.monsterSlots > 0 && goods.monsterSlots > protocol::kMaxMonsterSlots - info.monsterSlots) {
    throw Refusal{"slots full"};
  }
  // A pack may hold the same item twice.
  std::map<std::pair<int, int>, std::int64_t> added;
  for (const auto& [itemType, itemId, amount] : goods.items) {
    if (itemType == kIngredient || amount <= 0) continue;
    // Keeps a running sum for each item: with a capacity of 10 and 4 held, two entries of 4 pass
    // at 8 and are refused at 12, though each would fit alone.
    const std::int64_t total = added[{itemType, itemId}] += amount;
    if (ItemCount(itemType, itemId) + total > protocol::kStackCapacity) throw Refusal{"stack full"};
  }
}

void Account::Grant(const Goods& goods) {
  AddUpTo(currencies.currency1, goods.currencies.currency1);
  AddUpTo(currencies.currency2, goods.currencies.currency2);
  // An account that has more from before the cap keeps them.
  AddUpTo(info.monsterSlots, goods.monsterSlots, std::max(info.monsterSlots, protocol::kMaxMonsterSlots));
  for (const ItemStack& stack : goods.items) AddItems(stack);
}

void Account::CreditPendingReward(Ticks now) {
  if (!daily.pending) return;
  daily.announcement.reset();
  daily.awaitsFetch.reset();
  // The exchange empties the pending reward as it takes it, so a second call returns at the top
  // and the reward is credited once.
  Grant(*std::exchange(daily.pending, std::nullopt));
  Touch(now);
}

void Account::CreditPendingRewardUnlessAwaitingFetch(Ticks now) {
  // An absent flag counts as not waiting, so the reward is credited.
  if (!daily.awaitsFetch.value_or(false)) CreditPendingReward(now);
}

int Account::ItemCount(int itemType, int itemId) const {
  const auto stack = std::ranges::find_if(items, IsItem(itemType, itemId));
  return stack == items.end() ? 0 : stack->amount;
}

// Counts stacks, not units: a stack of five cookies uses one slot.
int Account::UsedSlots(int itemType) const {
  return static_cast<int>(std::ranges::count(items, itemType, &ItemStack::itemType));
}

void Account::AddItems(const ItemStack& stack) {
  auto owned = std::ranges::find_if(items, IsItem(stack.itemType, stack.itemId));
  // A new item starts as a stack of 0 at the end, which keeps the order of arrival. If the amount
  // is still 0 after the addition, the stack is erased below, so taking away from an item that is
  // not owned leaves no trace.
  if (owned == items.end()) owned = items.insert(owned, {stack.itemType, stack.itemId, 0});
  AddUpTo(owned->amount, stack.amount,
          stack.itemType == kIngredient ? std::numeric_limits<int>::max() : protocol::kStackCapacity);
  if (owned->amount == 0) items.erase(owned);
}

// The pointer leads into the vector, so adding or removing monsters can invalidate it. It is null
// when the account does not own the species.
OwnedMonster* Account::FindMonster(int monsterId) {
  const auto found = std::ranges::find(monsters, monsterId, &OwnedMonster::monsterId);
  return found == monsters.end() ? nullptr : &*found;
}

bool Account::HasDiscovered(int monsterId) const { return std::ranges::count(discovered, monsterId) > 0; }

void Account::Discover(int monsterId) {
  // Checked first, so that each id is listed once.
  if (!HasDiscovered(monsterId)) discovered.push_back(monsterId);
}

}  // namespace fk::server
