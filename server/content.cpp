/*
 * Loads a folder of JSON files into one Content and answers lookups in it. Each catalogue is kept
 * in two forms: typed records for the server's own rules, and the JSON that is served. For most
 * catalogues the two differ only in type, but offers are rewritten while they are read, because
 * their nested goods are served as strings. Load throws on the first file that cannot be read, and
 * then checks the pack as a whole, so a Content that it returns has passed both steps. The
 * pointers that lookups return point into the Content and last no longer than it does.
 */
#include "server/content.h"

#include <fstream>

#include <fmt/format.h>

namespace fk::server {
namespace {

constexpr std::string_view kGoodsTypePrefix = "PersistentDataStructures.StoreGoods";
// Small enough that no pack's sum can overflow.
constexpr int kMaxGoodsAmount = 10'000'000;

// Runs `read` on a file's JSON, and adds the file's name to whatever goes wrong.
template <typename Read>
void ReadFile(const std::filesystem::path& path, Read read) {
  try {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot be read");
    read(Json::parse(file));
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("The content pack is broken: {}: {}", path.string(), error.what()));
  }
}

// In the pack, goods are nested objects that people can read: {"type": "...StoreGoodsCurrency1", "info": {...}}.
struct TypedGoods {
  std::string type;
  Json info;

  // "PersistentDataStructures.StoreGoodsCurrency1" gives "Currency1". A type without the prefix
  // gives an empty kind, which Unpack and ReadPrice refuse like any unknown one. The view points
  // into `type`, so it must not outlive this object.
  std::string_view Kind() const {
    return type.starts_with(kGoodsTypePrefix) ? std::string_view(type).substr(kGoodsTypePrefix.size()) : "";
  }
  std::vector<TypedGoods> Contents() const;
};
BOOST_DESCRIBE_STRUCT(TypedGoods, (), (type, info))

std::vector<TypedGoods> TypedGoods::Contents() const {
  return ReadMember<std::vector<TypedGoods>>(info, "listOfItems");
}

// On the wire, each level of that nesting is JSON inside a string.
Json ServedGoods(const TypedGoods& goods) {
  Json info = goods.info;
  // Works from the inside out: each part has its info turned into a string first, then the list of
  // parts becomes a string within the pack's info, and last that info becomes one too. A part with
  // the info {"amount": 5} thus ends up escaped once more for each level around it.
  if (goods.Kind() == "Pack") {
    Json contents = Json::array();
    for (const TypedGoods& part : goods.Contents()) contents.push_back(ServedGoods(part));
    info["listOfItems"] = contents.dump();
  }
  return {{"type", goods.type}, {"info", info.dump()}};
}

void AddAmount(const TypedGoods& source, int& total) {
  const int amount = ReadMember<int>(source.info, "amount");
  // Compares with the room that is left instead of adding first, so the int cannot overflow. With
  // a total of 9,999,990, an amount of 10 still fits and 11 is refused.
  if (amount < 1 || amount > kMaxGoodsAmount - total) throw ShapeError("an amount is out of range");
  total += amount;
}

// Flattens nested packs by recursion into one Goods: parts of 100 and 50 Currency1 add up to 150,
// and share one limit.
void Unpack(const TypedGoods& source, Goods& goods) {
  const std::string_view kind = source.Kind();
  if (kind == "Currency1") {
    AddAmount(source, goods.currencies.currency1);
  } else if (kind == "Currency2") {
    AddAmount(source, goods.currencies.currency2);
  } else if (kind == "MonsterSlot") {
    AddAmount(source, goods.monsterSlots);
  } else if (kind == "CraftingItem") {
    // Each entry becomes a stack of its own, with its own limit, even if the same item is listed
    // twice.
    goods.items.push_back({ReadMember<int>(source.info, "itemType"), ReadMember<int>(source.info, "itemId")});
    AddAmount(source, goods.items.back().amount);
  } else if (kind == "Pack") {
    for (const TypedGoods& part : source.Contents()) Unpack(part, goods);
  } else {
    throw ShapeError(source.type + " is not a kind of goods");
  }
}

// Unlike goods, a price is a single entry: a Pack is refused here.
void ReadPrice(const TypedGoods& source, Offer& offer) {
  const std::string_view kind = source.Kind();
  if (kind == "Currency1" || kind == "Currency2") {
    offer.payment = Payment::Currencies;
    AddAmount(source, kind == "Currency1" ? offer.price.currency1 : offer.price.currency2);
  } else if (kind == "IAP") {
    offer.payment = Payment::RealMoney;
    // The product id is checked but not copied into the offer; it stays in the served JSON.
    if (ReadMember<std::string>(source.info, "productId").empty()) throw ShapeError("productId: empty");
  } else if (kind == "RewardedAd") {
    offer.payment = Payment::Advert;
  } else {
    throw ShapeError(source.type + " is not a kind of price");
  }
}

// Also turns `json` into the form that is served.
Offer ReadOffer(Json& json) {
  // Read outside the try block, because the message built in the handler needs the id.
  Offer offer{.id = ReadMember<int>(json, "id")};
  try {
    offer.maxPurchases = ReadMember<int>(json, "maxPurchases");
    // A typed copy, taken before the member it came from is overwritten with its served string.
    const auto goods = ReadMember<TypedGoods>(json, "getStoreGoods");
    Unpack(goods, offer.goods);
    json["getStoreGoods"] = ServedGoods(goods).dump();

    // operator[] adds a null member if there is none, so a missing, null or empty price all end up
    // served as "", and the offer keeps its default payment.
    Json& price = json["forStoreGoods"];
    if (price.is_null() || price == "") {
      price = "";
    } else {
      const auto typedPrice = FromJson<TypedGoods>(price);
      ReadPrice(typedPrice, offer);
      price = ServedGoods(typedPrice).dump();
    }
  } catch (const ShapeError& error) {
    throw ShapeError(fmt::format("offer {}: {}", offer.id, error.what()));
  }
  return offer;
}

template <typename Record>
void ReadCatalogue(const std::filesystem::path& path, Catalogue<Record>& catalogue) {
  ReadFile(path, [&](const Json& json) {
    catalogue.version = ReadMember<int>(json, "version");
    catalogue.served = ReadMember<Json>(json, "items");
    if constexpr (std::same_as<Record, OfferList>) {
      // Goes over the served copy by reference, so that ReadOffer rewrites that copy in place
      // while it returns the typed offer.
      for (Json& list : catalogue.served) {
        catalogue.items.push_back({ReadMember<int>(list, "offersListType"), ReadMember<Texts>(list, "captions")});
        for (Json& offer : list.at("items")) catalogue.items.back().offers.push_back(ReadOffer(offer));
      }
    } else {
      catalogue.items = FromJson<std::vector<Record>>(catalogue.served);
    }
  });
}

// The one list of catalogue files, used by Load to fill them and by Versions to read them, so a
// catalogue added here is covered by both. Pack is a template parameter so that it can be Content
// or const Content.
template <typename Pack, typename Visit>
void ForEachCatalogue(Pack& content, Visit visit) {
  visit("monsters.json", content.monsters);
  visit("abilities.json", content.abilities);
  visit("other_items.json", content.otherItems);
  visit("ingredients.json", content.ingredients);
  visit("cookies.json", content.cookies);
  visit("drinks.json", content.drinks);
  visit("recipes.json", content.recipes);
  visit("store_offers.json", content.storeOffers);
  visit("daily_offers.json", content.dailyOffers);
}

constexpr char kChallengesFile[] = "challenges.json";

}  // namespace

std::vector<ItemStack> Recipe::Inputs() const {
  std::vector<ItemStack> inputs{
      {from1_type, from1_id, from1_count}, {from2_type, from2_id, from2_count}, {from3_type, from3_id, from3_count}};
  // An unused input has -1 for both type and id. A recipe whose third input is so marked yields
  // two stacks, in their original order; -1 in just one of the two fields does not remove an
  // input.
  std::erase_if(inputs, [](const ItemStack& input) { return input.itemType == -1 && input.itemId == -1; });
  return inputs;
}

Content Content::Load(const std::filesystem::path& folder) {
  Content content;
  ForEachCatalogue(content, [&](const char* file, auto& catalogue) { ReadCatalogue(folder / file, catalogue); });
  ReadFile(folder / "slot_prices.json", [&](const Json& json) {
    content.cookieSlotPrices = ReadMember<std::vector<Currencies>>(json, "cookieSlotPrices");
    content.drinkSlotPrices = ReadMember<std::vector<Currencies>>(json, "drinkSlotPrices");
  });
  // This file may be absent; the challenges then keep their default values, and Versions still
  // lists their version.
  if (std::filesystem::exists(folder / kChallengesFile)) {
    ReadFile(folder / kChallengesFile, [&](const Json& json) {
      content.challengesVersion = ReadMember<int>(json, "version");
      content.challengesJSON = ReadMember<std::string>(json, "challengesJSON");
      // The list is itself JSON inside a string. It is parsed just to check it, and the text is
      // kept as it was written.
      if (!Json::parse(content.challengesJSON).is_array()) throw ShapeError("challengesJSON: expected a list");
    });
  }

  // Runs once everything is loaded, and puts all the problems it gets into one message.
  if (const auto problems = CheckContent(content); !problems.empty()) {
    throw std::runtime_error(
        fmt::format("The content pack in {} is broken:\n  {}", folder.string(), fmt::join(problems, "\n  ")));
  }
  return content;
}

const Item* Content::FindItem(int itemType, int id) const {
  switch (itemType) {
    case kIngredient: return ingredients.Find(id);
    case kCookie: return cookies.Find(id);
    case kDrink: return drinks.Find(id);
    default: return nullptr;
  }
}

const Offer* Content::FindStoreOffer(int id) const {
  // Searches the store's lists in file order, and the first match wins; daily offers are not
  // looked at.
  for (const OfferList& list : storeOffers.items) {
    const auto found = std::ranges::find(list.offers, id, &Offer::id);
    if (found != list.offers.end()) return &*found;
  }
  return nullptr;
}

const Recipe* Content::TutorialRecipe() const {
  // A multimap, so that recipes with equal sorting orders all stay visible to the count below.
  // Orders 3, 5, 5 give the recipe with 3; orders 3, 3, 5 give null, since the first place is
  // tied. No candidate gives null too.
  std::multimap<int, const Recipe*> byOrder;
  for (const Recipe& recipe : recipes.items) {
    if (recipe.to_type == kCookie && recipe.availableFromLevel <= 1) byOrder.emplace(recipe.sortingOrder, &recipe);
  }
  return !byOrder.empty() && byOrder.count(byOrder.begin()->first) == 1 ? byOrder.begin()->second : nullptr;
}

std::map<std::string, int> Content::Versions() const {
  std::map<std::string, int> versions{{kChallengesFile, challengesVersion}};
  ForEachCatalogue(*this, [&](const char* file, const auto& catalogue) { versions[file] = catalogue.version; });
  return versions;
}

}  // namespace fk::server
