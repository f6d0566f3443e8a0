// Must not compile with the engine's include root alone: the engine cannot reach game headers.
#include "core/ListExtension.h"
