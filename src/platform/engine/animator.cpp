// Reading and writing animator parameters.
#include "platform/engine/animator.h"

namespace platform {

namespace {

// Integers and bools live in separate maps, so one name can hold a value of each kind. Both
// getters read through lookUp and both setters write through store.
template <class Map>
typename Map::mapped_type lookUp(const Map& parameters, std::string_view name) {
  const auto found = parameters.find(name);
  // A missing name yields the type's zero value without being inserted, which keeps the getters
  // const.
  return found == parameters.end() ? typename Map::mapped_type{} : found->second;
}

template <class Map>
void store(Map& parameters, std::string_view name, typename Map::mapped_type value) {
  if (const auto found = parameters.find(name); found != parameters.end()) {
    found->second = value;
  } else {
    // Only a name's first write builds a std::string key.
    parameters.emplace(std::string(name), value);
  }
}

}  // namespace

int Animator::getInteger(std::string_view name) const {
  return lookUp(integers_, name);
}

void Animator::setInteger(std::string_view name, int value) {
  store(integers_, name, value);
}

bool Animator::getBool(std::string_view name) const {
  return lookUp(bools_, name);
}

void Animator::setBool(std::string_view name, bool value) {
  store(bools_, name, value);
}

}  // namespace platform
