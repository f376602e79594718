/*
 * Restores a resting scale on update, but only while the animator is set and switched off, so a
 * running clip keeps control of the scale.
 */
#include "scenes/RestPose.h"

#include "engine/Animator.h"
#include "engine/Transform.h"

namespace velkora::scenes {

void RestPose::Update() {
  if (!animator || animator->enabled()) return;
  if (!(transform().local_scale() == scale)) transform().set_local_scale(scale);
}

}  // namespace velkora::scenes
