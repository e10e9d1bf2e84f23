#pragma once

namespace fk {

// Any but None indexes DialogGreetingCardActions::holidayParameters.
enum class HolidayType { None = -1, Christmas, Easter, Halloween };

}  // namespace fk
