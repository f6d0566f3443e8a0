// Must not compile with the engine's include root alone, not even through the project root.
#include "src/core/ListExtension.h"
