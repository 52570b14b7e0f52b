// What most handlers of the models do with the rows of a message: store them by key, replace a list, or erase by id.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Payload.h"
#include "services/core/Clock.h"

namespace model {

/// Stores every row under its key, replacing what the key held; rows of other keys stay.
template <class Map, class Rows, class Key>
void storeEach(Map& map, const Rows& rows, Key&& keyOf) {
    for (const auto& row : rows) map.insert_or_assign(keyOf(row), row);
}

/// Removes every listed key that the map holds.
template <class Map, class Ids>
void eraseEach(Map& map, const Ids& ids) {
    for (const auto& id : ids) map.erase(id);
}

/// Replaces the first listed row that `same` matches, or appends the row when none does.
template <class List, class Row, class Same>
void replaceOrAppend(List& list, const Row& row, Same&& same) {
    for (auto& listed : list) {
        if (same(listed, row)) {
            listed = row;
            return;
        }
    }
    list.push_back(row);
}

/// Removes the first listed row that `matches`; says whether there was one.
template <class List, class Matches>
bool eraseFirst(List& list, Matches&& matches) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (matches(*it)) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

/// The device's time in whole seconds, from the one clock.
inline uint32_t nowSeconds() {
    return static_cast<uint32_t>(gameclock::wallSeconds());
}

}  // namespace model

/// A field of a model with its get/set pair: `getStem` hands out the stored member, `setStem` replaces it.
#define YAV_MODEL_FIELD(Type, Stem, ...) \
public:                                  \
    Type& get##Stem() {                  \
        return m##Stem;                  \
    }                                    \
    const Type& get##Stem() const {      \
        return m##Stem;                  \
    }                                    \
    void set##Stem(Type value) {         \
        m##Stem = std::move(value);      \
    }                                    \
                                         \
protected:                               \
    Type m##Stem{__VA_ARGS__};
