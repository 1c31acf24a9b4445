/*
 * Defines the interface's destructor, which lets servers be deleted through it.
 */
#include "platform/audio/AudioServer.h"

namespace platform {

AudioServer::~AudioServer() = default;

}  // namespace platform
