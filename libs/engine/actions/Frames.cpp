/*
 * Passes each name to the one installed finder. With none installed, a lookup ends like one for an
 * unknown name: null and a complaint.
 */
#include "engine/actions/Frames.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

std::function<Ref<Object>(std::string_view)> gFinder;

}  // namespace

void setFrameFinder(std::function<Ref<Object>(std::string_view)> finder) {
    gFinder = std::move(finder);
}

Ref<Object> findFrame(std::string_view name) {
    Ref<Object> frame = gFinder ? gFinder(name) : nullptr;
    if (!frame) complain("no frame named {}", name);
    return frame;
}

}  // namespace engine
