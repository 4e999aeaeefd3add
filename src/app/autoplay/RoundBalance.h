#pragma once
// The balancing values of the test courses: the round's parameters, its words and the movement
// records of the test NPCs. Real stages read these from the master data; a headless round, the
// tests and the benchmark use this one table so that they all play the same game.

#include <string>
#include <vector>

#include "master/entities/ParameterEntity.h"
#include "master/entities/ParkourNpcChaseEntity.h"
#include "master/entities/ParkourNpcEntity.h"
#include "master/entities/ParkourNpcEscapeEntity.h"
#include "master/entities/ParkourNpcNameEntity.h"
#include "master/entities/WordEntity.h"

namespace quill::RoundBalance {

std::vector<ParameterEntity> Parameters();
std::vector<WordEntity> Words();
// NPC 1: its chase record 1 and escape record 1.
std::vector<ParkourNpcEntity> Npcs();
std::vector<ParkourNpcChaseEntity> ChaseRecords();
std::vector<ParkourNpcEscapeEntity> EscapeRecords();
std::vector<ParkourNpcNameEntity> Names();

}  // namespace quill::RoundBalance
