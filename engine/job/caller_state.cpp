/*
 * Captures the work area, colour and, on request, the screen when built; restore writes them back
 * and can run more than once.
 */
#include "engine/job/caller_state.h"

namespace tavro::engine {

CallerState::CallerState(console::Console& con, dbf::WorkAreas& areas, Screen screen)
    : con_(con), areas_(areas), colour_(con.colour()), area_(areas.current()) {
  if (screen == Screen::Restored) screen_ = con.save();
}

CallerState::~CallerState() {
  try {
    // An exception escaping a destructor would terminate the program.
    restore();
  } catch (...) {
  }
}

void CallerState::restore() {
  areas_.select(area_);
  con_.setColour(colour_);
  if (screen_) con_.restore(*screen_);
}

}  // namespace tavro::engine
