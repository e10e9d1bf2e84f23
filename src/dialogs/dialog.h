#pragma once

namespace fk {

// What stands on the dialog stack. Keep one as a Ref<IDialog>.
// TODO: the dialog contract.
class IDialog {
 public:
  virtual ~IDialog() = default;
};

}  // namespace fk
