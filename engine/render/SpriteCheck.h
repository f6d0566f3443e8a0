// The data check for pictures: every Sprite asset names a PNG file that exists and reads as one.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/DataValidator.h"

namespace engine {

// For DataValidator::Options::checks: one error per Sprite asset whose picture would not draw.
void CheckSpritePictures(ResourceCache& cache, const std::vector<std::string>& paths, DataValidator::Report& report);

}  // namespace engine
