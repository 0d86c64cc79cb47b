// Cost and heap allocations of one physics step in a harbour of about 300 colliders.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// Counting replacements of the global allocation functions; GCC cannot see that they pair up.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}
#pragma GCC diagnostic pop

namespace {

using platform::GameObject;
using platform::Vector3;

GameObject& boxAt(platform::World& world, const char* name, Vector3 position, Vector3 size,
                  bool trigger, platform::Transform* parent = nullptr) {
  GameObject& object = world.createObject(name, parent);
  object.transform().setPosition(position);
  auto& collider = object.addComponent<platform::BoxCollider>();
  collider.setSize(size);
  collider.setIsTrigger(trigger);
  return object;
}

platform::Rigidbody& bodyOn(GameObject& object, bool kinematic) {
  auto& body = object.addComponent<platform::Rigidbody>();
  body.setIsKinematic(kinematic);
  return body;
}

// 150 walls and buoys, 80 trigger volumes, 30 AI ships each with a crash trigger, a boat with its
// bow and stern sensors, a ground and 8 crates resting on it: 302 colliders.
struct Harbour {
  platform::World world;
  platform::PhysicsWorld physics{world};
  std::vector<GameObject*> ships;
  GameObject* boat = nullptr;

  Harbour() {
    boxAt(world, "Ground", Vector3(0.0f, -1.5f, 0.0f), Vector3(400.0f, 1.0f, 400.0f), false);
    for (int i = 0; i < 150; ++i) {
      boxAt(world, "Wall", Vector3(-150.0f + 20.0f * (i % 15), 0.5f, -150.0f + 30.0f * (i / 15)),
            Vector3(4.0f, 2.0f, 1.0f), false);
    }
    for (int i = 0; i < 80; ++i) {
      boxAt(world, "Ring", Vector3(-140.0f + 35.0f * (i % 8), 2.0f, -140.0f + 30.0f * (i / 8)),
            Vector3(3.0f, 3.0f, 0.5f), true);
    }
    for (int i = 0; i < 30; ++i) {
      GameObject& ship = boxAt(world, "AI_SHIP", Vector3(0.0f), Vector3(3.0f, 2.0f, 8.0f), false);
      bodyOn(ship, true);
      boxAt(world, "Crash", Vector3(0.0f, 0.0f, 4.5f), Vector3(3.0f, 2.0f, 1.0f), true,
            &ship.transform());
      ships.push_back(&ship);
    }
    boat = &boxAt(world, "Vehicle", Vector3(0.0f, 0.5f, 0.0f), Vector3(2.0f, 1.0f, 5.0f), false);
    auto& boatBody = bodyOn(*boat, false);
    boatBody.setUseGravity(false);
    boatBody.setConstraints(platform::RigidbodyConstraints::FreezePositionY |
                            platform::RigidbodyConstraints::FreezeRotationX |
                            platform::RigidbodyConstraints::FreezeRotationZ);
    boxAt(world, "ShipFront", Vector3(0.0f, 0.5f, 2.5f), Vector3(0.5f), true, &boat->transform());
    boxAt(world, "ShipBack", Vector3(0.0f, 0.5f, -2.5f), Vector3(0.5f), true, &boat->transform());
    for (int i = 0; i < 8; ++i) {
      GameObject& crate = world.createObject("Crate");
      crate.transform().setPosition(Vector3(100.0f + 3.0f * i, 0.0f, 100.0f));
      crate.addComponent<platform::SphereCollider>();
      bodyOn(crate, false);
    }
  }

  // The ships sail circles, the boat drives a slow lap through walls and rings.
  void move(int step) {
    const float t = 0.02f * static_cast<float>(step);
    for (std::size_t i = 0; i < ships.size(); ++i) {
      const float phase = t * 0.2f + static_cast<float>(i);
      ships[i]->transform().setPosition(
          Vector3(120.0f * std::cos(phase), 0.5f, 120.0f * std::sin(phase)));
    }
    boat->transform().setPosition(
        Vector3(140.0f * std::cos(t * 0.05f), 0.5f, 140.0f * std::sin(t * 0.05f)));
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  Harbour harbour;
  int step = 0;
  // Warm up: every pair the lap meets has been seen once.
  for (; step < 2000; ++step) {
    harbour.move(step);
    harbour.physics.fixedStep(platform::Time::kFixedDeltaTime);
  }
  const long before = gAllocations.load();
  for (auto _ : state) {
    harbour.move(step++);
    harbour.physics.fixedStep(platform::Time::kFixedDeltaTime);
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
