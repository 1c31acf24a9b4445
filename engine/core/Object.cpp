/*
 * Numbers objects from 1 and gives each its own life token, copies included; destroying null does
 * nothing.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
int nextInstanceId = 0;
}

Object::Object() : id_(++nextInstanceId), life_(std::make_shared<char>(0)) {}

Object::Object(const Object& other)
    : name_(other.name_), id_(++nextInstanceId), life_(std::make_shared<char>(0)) {}

void Object::Destroy(Object* obj) {
    if (obj) obj->RequestDestroy();
}

}  // namespace engine
