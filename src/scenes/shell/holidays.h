#pragma once

namespace fk {

// The overlays that lie over the menus during a holiday, and the buttons that the title screen gets.
void RegisterHolidayTemplates();

}  // namespace fk
