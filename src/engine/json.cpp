/*
 * Supplies the non-template parts of the JSON mapping: it splits the name list of JSON_MEMBERS,
 * adds member names to errors, and converts strings and times. Failures leave as JsonError, and
 * pick up a name in each mapper they pass through.
 */
#include "engine/json.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/clock.h"

namespace fk {

void JsonMapper::LocalTimeMember(std::string_view name, DateTime& local) {
  if (reading()) {
    if (DateTime utc; ReadOnly(name, utc)) local = WallClock::ToLocal(utc);
    return;
  }
  const Ticks offset = local - WallClock::ToUtc(local);
  const Ticks minutes = std::abs(offset) / kTicksPerMinute;
  // Local time five and a half hours behind UTC has 330 minutes, so the text ends in "-05:30". The
  // sign comes from offset, since minutes is absolute.
  WriteOnly(name, fmt::format("{}{}{:02}:{:02}", local.ToIso(), offset < 0 ? '-' : '+', minutes / 60, minutes % 60));
}

// From "age, tricks" this returns "age" and leaves ", tricks"; the next call skips the comma and
// blank first.
std::string_view JsonMapper::TakeName(std::string_view& names) {
  names.remove_prefix(names.find_first_not_of(", "));
  const std::string_view name = names.substr(0, names.find(','));
  names.remove_prefix(name.size());
  return name;
}

// Each enclosing member prepends its name, so an error in b inside a reads "a: b: ...".
void JsonMapper::RethrowWithin(std::string_view name, const JsonError& error) {
  throw JsonError(fmt::format("{}: {}", name, error.what()));
}

void JsonFormat<std::string>::Read(const Json& json, std::string& value) {
  if (json_reader::IsNull(json)) {
    value.clear();
  } else {
    value = json_reader::AsString(json);
  }
}

void JsonFormat<DateTime>::Write(JsonWriter& writer, const DateTime& value) { writer.String(value.ToIso() + 'Z'); }

void JsonFormat<DateTime>::Read(const Json& json, DateTime& value) {
  const std::optional<DateTime> time = DateTime::ParseIso(json_reader::AsString(json));
  if (!time) throw JsonError("expected an ISO 8601 time");
  value = *time;
}

}  // namespace fk
