// The JSON forms of the standard types and of records. Include engine/json.h, not this.
#pragma once

#include "engine/json.h"

namespace fk {
namespace json_formats {

// Enums count as integers, so they are stored by number and not by name. bool is left out because
// it has its own true and false form.
template <class T>
concept Integer = (std::integral<T> && !std::same_as<T, bool>) || std::is_enum_v<T>;

// Asking for mapped_type and insert_or_assign admits std::map and std::unordered_map alike, and
// keeps out sets and lists.
template <class T>
concept Map = requires(T map, typename T::key_type key, typename T::mapped_type value) {
  map.insert_or_assign(key, std::move(value));
};

template <class T>
concept MapsItself = requires(T record, JsonMapper& json) { record.MapJson(json); };

template <class T>
concept Record = MapsItself<T> || boost::describe::has_describe_members<T>::value;

// The limits that AsInteger and KeyAsInteger check before a cast to T; an enum takes those of its
// underlying type. For std::uint8_t they are 0 and 255, so 256 is refused instead of wrapping to
// 0.
template <Integer T>
struct Range {
  using Number = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
  // An unsigned 64-bit type stops the build here, since its largest value does not fit in
  // std::int64_t.
  static_assert(std::in_range<std::int64_t>(std::numeric_limits<Number>::max()), "JSON integers are signed 64-bit");
  static constexpr std::int64_t kMin = std::numeric_limits<Number>::min();
  static constexpr std::int64_t kMax = std::numeric_limits<Number>::max();
};

template <class T>
constexpr bool kIsPointer = false;
template <class T>
constexpr bool kIsPointer<std::shared_ptr<T>> = true;

// Lists and maps never hold a null record, so that their users need not check for one.
template <class T>
T ReadElement(const Json& json) {
  // Only std::shared_ptr is refused a null. An std::optional element accepts one, so [1, null] can
  // be read into a vector of optional integers.
  if constexpr (kIsPointer<T>) {
    if (json_reader::IsNull(json)) throw JsonError("expected a record, found null");
  }
  // Starts from a fresh value, so T must be default constructible, and members missing from the
  // JSON keep the defaults of T.
  T element{};
  ReadJson(json, element);
  return element;
}

// What std::optional and std::shared_ptr have in common.
template <class Holder>
struct Nullable {
  // JsonMapper::WriteOnly looks for this function by name and leaves the whole member out when it
  // returns true. Formats without it are always written.
  static bool IsAbsent(const Holder& value) { return !value; }
  // The null is reached where there is no member to leave out, such as an empty optional inside a
  // list or map, or at the top level.
  static void Write(JsonWriter& writer, const Holder& value) { value ? WriteJson(writer, *value) : writer.Null(); }
};

}  // namespace json_formats

template <>
struct JsonFormat<bool> {
  static void Write(JsonWriter& writer, bool value) { writer.Bool(value); }
  static void Read(const Json& json, bool& value) { value = json_reader::AsBool(json); }
};

template <json_formats::Integer T>
struct JsonFormat<T> {
  using Range = json_formats::Range<T>;
  static void Write(JsonWriter& writer, T value) { writer.Integer(static_cast<std::int64_t>(value)); }
  static void Read(const Json& json, T& value) {
    // The range is checked before the cast, so the cast cannot change the number. For an enum, a
    // number without an enumerator of its own passes too.
    value = static_cast<T>(json_reader::AsInteger(json, Range::kMin, Range::kMax));
  }
};

template <>
struct JsonFormat<float> {
  static void Write(JsonWriter& writer, float value) { writer.Number(value); }
  static void Read(const Json& json, float& value) { value = json_reader::AsFloat(json); }
};

template <>
struct JsonFormat<double> {
  static void Write(JsonWriter& writer, double value) { writer.Number(value); }
  static void Read(const Json& json, double& value) { value = json_reader::AsDouble(json); }
};

template <>
struct JsonFormat<std::string> {
  static void Write(JsonWriter& writer, const std::string& value) { writer.String(value); }
  static void Read(const Json& json, std::string& value);
};

// ISO 8601 text, in UTC. A text without a zone is taken as UTC.
template <>
struct JsonFormat<DateTime> {
  static void Write(JsonWriter& writer, const DateTime& value);
  static void Read(const Json& json, DateTime& value);
};

template <>
struct JsonFormat<Json> {
  static void Write(JsonWriter& writer, const Json& value) { writer.Document(value); }
  static void Read(const Json& json, Json& value) { json_reader::Copy(json, value); }
};

template <class T>
struct JsonFormat<std::optional<T>> : json_formats::Nullable<std::optional<T>> {
  static void Read(const Json& json, std::optional<T>& value) {
    // The old content is dropped first and not merged: a record inside starts again from its
    // defaults. If reading then throws, the optional stays empty.
    value.reset();
    if (!json_reader::IsNull(json)) value = json_formats::ReadElement<T>(json);
  }
};

template <class T>
struct JsonFormat<std::shared_ptr<T>> : json_formats::Nullable<std::shared_ptr<T>> {
  static void Read(const Json& json, std::shared_ptr<T>& value) {
    // Makes a new object rather than filling the old one, so others who share the old pointer see
    // no change. The object is exactly a T, never a class derived from it.
    value = json_reader::IsNull(json) ? nullptr : std::make_shared<T>();
    if (value) ReadJson(json, *value);
  }
};

template <class T>
struct JsonFormat<std::vector<T>> {
  static void Write(JsonWriter& writer, const std::vector<T>& list) {
    writer.BeginArray();
    for (const T& element : list) WriteJson(writer, element);
    writer.EndArray();
  }
  static void Read(const Json& json, std::vector<T>& list) {
    // The new elements replace the old ones. If one of them throws, the list holds those read
    // before it.
    list.clear();
    if (json_reader::IsNull(json)) return;
    json_reader::ForEachElement(json, [&](const Json& item) { list.push_back(json_formats::ReadElement<T>(item)); });
  }
};

template <json_formats::Map T>
struct JsonFormat<T> {
  using Key = typename T::key_type;

  static void Write(JsonWriter& writer, const T& map) {
    writer.BeginObject();
    for (const auto& [key, value] : map) {
      // JSON keys are strings, so an integer or enum key becomes decimal text: 7 is written as
      // "7", and Read turns it back with KeyAsInteger.
      if constexpr (json_formats::Integer<Key>) {
        writer.Key(std::to_string(static_cast<std::int64_t>(key)));
      } else {
        writer.Key(key);
      }
      WriteJson(writer, value);
    }
    writer.EndObject();
  }

  static void Read(const Json& json, T& map) {
    map.clear();
    if (json_reader::IsNull(json)) return;
    json_reader::ForEachMember(json, [&](const std::string& key, const Json& member) {
      // Read before the insertion, so a member that throws adds no entry.
      auto value = json_formats::ReadElement<typename T::mapped_type>(member);
      if constexpr (json_formats::Integer<Key>) {
        using Range = json_formats::Range<Key>;
        // Where a key comes twice, the later member wins. This also holds for different spellings
        // of one number, such as "1" and "01".
        map.insert_or_assign(static_cast<Key>(json_reader::KeyAsInteger(key, Range::kMin, Range::kMax)),
                             std::move(value));
      } else {
        map.insert_or_assign(key, std::move(value));
      }
    });
  }
};

// Integer, Map and Record do not refine one another, so a type that met two of them would make the
// choice of JsonFormat ambiguous and fail to compile.
template <json_formats::Record T>
struct JsonFormat<T> {
  static void Write(JsonWriter& writer, const T& record) {
    writer.BeginObject();
    // The mapper writes keys and values but no braces, which is why the object is opened and
    // closed around it.
    JsonMapper json(writer);
    // The one list of members serves both directions, so it cannot be const; a writing mapper assigns nothing.
    Map(json, const_cast<T&>(record));
    writer.EndObject();
  }

  static void Read(const Json& object, T& record) {
    // This constructor throws unless it is given an object, so a null is an error for a plain
    // record, unlike for an optional or a pointer.
    JsonMapper json(object);
    Map(json, record);
  }

 private:
  static void Map(JsonMapper& json, T& record) {
    // A type that has MapJson and is also described goes through MapJson alone.
    if constexpr (json_formats::MapsItself<T>) {
      record.MapJson(json);
    } else {
      using namespace boost::describe;
      // Takes the described public members, those of described base classes included. Protected
      // and private ones are not mapped this way and need MapJson.
      boost::mp11::mp_for_each<describe_members<T, mod_public | mod_inherited>>(
          [&](auto member) { json.Member(member.name, record.*member.pointer); });
    }
  }
};

}  // namespace fk
