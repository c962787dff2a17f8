/*
 * Passes a file name, or none, to the current sound player, with a wait flag that is the inverse
 * of bit 0.
 */
#include "frontend/sound.h"

#include "platform/sound/wave_player.h"
#include "runtime/text.h"

namespace tavro {

double SNDPLAYSOUND(const Value& file, const Value& flags) {
  constexpr long kAsync = 1;
  const long bits = flags.isNumber() ? static_cast<long>(text::toInt64(flags.asNumber())) : 0;
  std::optional<std::string> name;
  if (file.isText()) name = file.asText();
  return sound::current().play(name, (bits & kAsync) == 0) ? 1 : 0;
}

}  // namespace tavro
