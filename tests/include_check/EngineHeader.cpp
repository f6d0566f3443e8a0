// Compiles with the engine's include root alone: the control case of the include check.
#include "engine/core/Math.h"
