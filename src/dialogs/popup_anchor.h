// Which part of a popup lies at its anchor.
#pragma once

namespace fk {

enum class HorizontalAnchorPoint { Left, Center, Right };
enum class VerticalAnchorPoint { Top, Middle, Bottom };

}  // namespace fk
