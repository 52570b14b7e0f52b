// Each feature adds the handlers of its requests; `addFeatures` is the one list of them.
#pragma once

#include "devserver/Handlers.h"

namespace devserver {

void addLogin(Handlers& handlers);

inline void addFeatures(Handlers& handlers) {
    addLogin(handlers);
}

}  // namespace devserver
