// The country feature: the country scene and its pages, the country choice and the donation ranking.
#pragma once

class ScreenRegistry;

void registerCountry(ScreenRegistry& registry);
