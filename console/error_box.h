// The default error handler's box on the console.
#pragma once

namespace tavro::console {

// Makes the console's box the run-time's error presenter (done by install()).
void installErrorBox();

}  // namespace tavro::console
