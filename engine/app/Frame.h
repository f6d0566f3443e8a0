// The frame loop: one function that runs every phase of a frame in its fixed order.
#pragma once

namespace engine {

class World;

// Runs one frame of `world`. The platform layer has queued this frame's input beforehand.
void RunFrame(World& world);

}  // namespace engine
