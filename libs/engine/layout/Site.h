#pragma once

#include <string>

#include "engine/layout/Layout.h"

namespace engine {

/// Where a value of a layout stands: the file, the line, the node it is for and the file's root, which resolves
/// handlers.
struct LayoutValue::Site {
    std::string file;
    int line = 0;
    std::string className;
    Size parentSize;
    LayoutOwner* owner = nullptr;
    std::string ownerName;
};

}  // namespace engine
