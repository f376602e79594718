#include "rewards/ChaleshTime.h"

namespace velkora {

bool ChaleshTime::wait = false;

}  // namespace velkora
