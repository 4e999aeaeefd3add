#pragma once
// The balancing values of the built-in arena rounds: the round's parameters, its words and the
// movement records of the arena's NPC. Real stages read these from the master data; the arena
// rounds of the headless driver, the tests and the benchmarks use these tables (Tables(), the
// master tables of a BootlessGame) so that they all play the same game.

#include <string>
#include <vector>

#include "master/VelDataManagerModel.h"
#include "master/entities/ParameterEntity.h"
#include "master/entities/ParkourNpcChaseEntity.h"
#include "master/entities/ParkourNpcEntity.h"
#include "master/entities/ParkourNpcEscapeEntity.h"
#include "master/entities/ParkourNpcNameEntity.h"
#include "master/entities/StageOrderEntity.h"
#include "master/entities/WordEntity.h"

namespace quill::RoundBalance {

std::vector<ParameterEntity> Parameters();
std::vector<WordEntity> Words();
// NPC 1: its chase record 1 and escape record 1.
std::vector<ParkourNpcEntity> Npcs();
std::vector<ParkourNpcChaseEntity> ChaseRecords();
std::vector<ParkourNpcEscapeEntity> EscapeRecords();
std::vector<ParkourNpcNameEntity> Names();

// The master tables of an arena round: the lists above (no line-up: BootlessGame::SetLineUp).
VelDataManagerModel Tables();
// The stage-order record of an arena round: order 1 of stage 1, 45 s, the NPCs' touch time 1 s.
StageOrderEntity Order();

}  // namespace quill::RoundBalance
