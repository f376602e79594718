/*
 * Steps one object toward another's current position and replays the animator of the object
 * reached; neither function keeps state between calls.
 */
#include "puzzle/Flight.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace velkora {

using engine::kWorldUnit;

bool Flight::Step(engine::Transform& mover, const engine::Transform& target, float speed) {
  engine::Vec2 to = target.world_position();
  mover.set_world_position(engine::MoveTowards(mover.world_position(), to, speed * kWorldUnit));
  // Measured after the move: from 0.25 units away, a step of 0.2 leaves 0.05, so the same call
  // reports arrival.
  return engine::Distance(mover.world_position(), to) < 0.1f * kWorldUnit;
}

void Flight::Bump(const engine::Transform* target, std::string_view state) {
  if (!target) return;
  engine::GameObject* o = &target->gameObject();
  if (auto* a = o->GetComponent<engine::Animator>()) {
    a->set_enabled(true);
    if (state.empty())
      a->PlayCurrent();
    else
      a->Play(state);
  }
}

}  // namespace velkora
