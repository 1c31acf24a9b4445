/*
 * Gives the polled input interface its single out-of-line destructor definition.
 */
#include "platform/input/InputSource.h"

namespace platform {

InputSource::~InputSource() = default;

}  // namespace platform
