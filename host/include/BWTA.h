#pragma once
// The terrain analysis that plug-ins are written against.
#include <BWTA/BaseLocation.h>
#include <BWTA/Chokepoint.h>
#include <BWTA/Region.h>
#include <BWTA/Report.h>
#include <BWTA/Sets.h>
#include <BWTA/Terrain.h>
