/*
 * Keeps one unowned pointer, which Use overwrites and Current returns without any fallback.
 */
#include "master/MasterLists.h"

namespace quill::MasterLists {
namespace {

const VelDataManagerModel* current = nullptr;

}  // namespace

const VelDataManagerModel* Current() { return current; }

void Use(const VelDataManagerModel* model) { current = model; }

}  // namespace quill::MasterLists
