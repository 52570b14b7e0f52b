// The country choice and the countries' buildings.
#pragma once

#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Country.h"

struct SCmd641 : Result<641> {};  ///< choosing a country

/// The buildings of all countries (request 650).
struct SCmd650 : Message<650> {
    std::vector<countryBuild> countryBuildRow;
    WIRE_FIELDS(countryBuildRow)
};

struct SCmd651 : Result<651> {};  ///< donating country money
