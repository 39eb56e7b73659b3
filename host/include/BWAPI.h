#pragma once
// The host interface that plug-ins are written against.
#include <BWAPI/AIModule.h>
#include <BWAPI/Color.h>
#include <BWAPI/DamageType.h>
#include <BWAPI/Flag.h>
#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/Position.h>
#include <BWAPI/Race.h>
#include <BWAPI/Sets.h>
#include <BWAPI/TechType.h>
#include <BWAPI/Unit.h>
#include <BWAPI/UnitSizeType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
