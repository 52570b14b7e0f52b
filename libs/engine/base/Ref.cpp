#include "engine/base/Ref.h"

namespace engine {

void Object::release() {
    if (--mCount > 0) return;
    if (mWatchCell) *mWatchCell = nullptr;
    mCount = 1;  // a handle taken and dropped by a destructor must not destroy the object again
    delete this;
}

const std::shared_ptr<Object*>& Object::watchCell() {
    if (!mWatchCell) mWatchCell = std::make_shared<Object*>(this);
    return mWatchCell;
}

}  // namespace engine
