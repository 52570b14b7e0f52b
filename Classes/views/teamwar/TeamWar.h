// The team war (entry, dungeons, teams, own team, shop) and the alliance shop, which shares its goods.
#pragma once

class ScreenRegistry;

void registerTeamWar(ScreenRegistry& registry);
