/*
 * Keeps the throw behind a failed Ref dereference out of the header template.
 */
#include "engine/object.h"

#include <stdexcept>

namespace fk {

void ThrowDeadRef() { throw std::logic_error("used a reference that is empty or whose object was destroyed"); }

}  // namespace fk
