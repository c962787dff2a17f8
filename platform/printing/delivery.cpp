/*
 * Composes the notice for a written document in code page 850.
 */
#include "platform/printing/delivery.h"

#include "platform/codepage/cp850.h"

namespace tavro::printing {

std::string deliveryText(const Delivery& delivery) {
  std::string text = "documento gravado em " + cp850::shownFileName(delivery.written);
  // The escape ends at "p", which is no hex digit; a letter a to f would extend it.
  if (delivery.copies > 1) text += " (" + std::to_string(delivery.copies) + " c\xA2pias)";
  return text;
}

}  // namespace tavro::printing
