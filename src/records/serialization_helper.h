// JSON for members whose record class is known only at run time: each record travels as {"type": its full class name,
// "info": its own JSON as a string}.
//
// A family of such records declares, beside its base class, the function that lists its classes:
//
//   void RegisterRecordTypes(RecordTypes<Goods>& types) { types.Add<Coins>("PersistentDataStructures.Coins"); }
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "records/record_map.h"

namespace fk {
namespace SerializationHelper {

struct TupleTypeAndInfo {
  std::string type;
  std::string info;

  void MapJson(JsonMapper& json) { JSON_MEMBERS(json, type, info); }
};

}  // namespace SerializationHelper

// The classes derived from Base, by full class name.
template <class Base>
class RecordTypes {
 public:
  RecordTypes() { RegisterRecordTypes(*this); }

  template <class T>
  void Add(std::string fullName) {
    types_.push_back({std::move(fullName), typeid(T),
                      [](const Base& record) { return ToJson(dynamic_cast<const T&>(record)); },
                      [](std::string_view info) -> std::shared_ptr<Base> {
                        const auto record = std::make_shared<T>();
                        FromJson(info, *record);
                        return record;
                      }});
  }

  SerializationHelper::TupleTypeAndInfo Wrap(const Base& record) const {
    for (const Type& type : types_) {
      if (type.index == typeid(record)) return {type.name, type.write(record)};
    }
    throw std::logic_error(std::string("this record class is not registered: ") + typeid(record).name());
  }

  std::shared_ptr<Base> Unwrap(const SerializationHelper::TupleTypeAndInfo& wrapped) const {
    for (const Type& type : types_) {
      if (type.name == wrapped.type) return type.read(wrapped.info);
    }
    if (!skipsUnknownTypes) throw JsonError("the type names no record class of the expected family");
    LogWarning("Unknown record type: {}", wrapped.type);
    return nullptr;
  }

  // Whether an unknown type name reads as no record, in place of failing the read.
  bool skipsUnknownTypes = false;

 private:
  struct Type {
    std::string name;
    std::type_index index;
    std::string (*write)(const Base&);
    std::shared_ptr<Base> (*read)(std::string_view);
  };

  std::vector<Type> types_;
};

// The readers throw JsonError.
namespace SerializationHelper {

template <class T>
std::string SerializeObject(const T& record) {
  return ToJson(record);
}

template <class T>
T DeserializeObject(std::string_view data) {
  return FromJson<T>(data);
}

// No record is the empty text, in both directions.
template <class Base>
std::string SerializeObjectWithType(const std::shared_ptr<Base>& record) {
  return record ? ToJson(Singleton<RecordTypes<Base>>().Wrap(*record)) : "";
}

template <class Base>
std::shared_ptr<Base> DeserializeObjectWithType(std::string_view jsonData) {
  return jsonData.empty() ? nullptr : Singleton<RecordTypes<Base>>().Unwrap(FromJson<TupleTypeAndInfo>(jsonData));
}

template <class Base>
std::string SerializeList(const RecordList<Base>& list) {
  std::vector<TupleTypeAndInfo> wrapped;
  for (const auto& record : list) wrapped.push_back(Singleton<RecordTypes<Base>>().Wrap(*record));
  return ToJson(wrapped);
}

// The empty text is an empty list. After an error the list holds the elements before the failing one.
template <class Base>
void DeserializeList(std::string_view jsonData, RecordList<Base>& list) {
  list.clear();
  if (jsonData.empty()) return;
  const auto wrapped = FromJson<std::vector<TupleTypeAndInfo>>(jsonData);
  list.reserve(wrapped.size());
  for (const TupleTypeAndInfo& element : wrapped) {
    if (auto record = Singleton<RecordTypes<Base>>().Unwrap(element)) list.push_back(std::move(record));
  }
}

// For MapJson: a member, or a list, that travels as a string holding its typed text.
template <class Base>
void MapTyped(JsonMapper& json, std::string_view name, std::shared_ptr<Base>& record) {
  json.Property(
      name, [&] { return SerializeObjectWithType(record); },
      [&](const std::string& text) { record = DeserializeObjectWithType<Base>(text); });
}

template <class Base>
void MapTyped(JsonMapper& json, std::string_view name, RecordList<Base>& list) {
  json.Property(
      name, [&] { return SerializeList(list); }, [&](const std::string& text) { DeserializeList(text, list); });
}

}  // namespace SerializationHelper
}  // namespace fk
