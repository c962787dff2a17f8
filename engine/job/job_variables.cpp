#include "engine/job/job_variables.h"

#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro::engine::jobvar {

void declare(const JobSettings& s) {
  vars::declarePrivate(kLandscape, Value(s.landscape));
  vars::declarePrivate(kLineSpacing, Value(s.lineSpacing));
  vars::declarePrivate(kQuality, Value(s.quality));
  vars::declarePrivate(kPitch, Value(s.pitch));
  vars::declarePrivate(kPaper, Value(s.paper));
  vars::declarePrivate(kTop, Value(s.top));
  vars::declarePrivate(kBottom, Value(s.bottom));
  vars::declarePrivate(kLeft, Value(s.left));
  vars::declarePrivate(kRight, Value(s.right));
  vars::declarePrivate(kAlign, Value(0));
  vars::declarePrivate(kMaxRow, Value(0));
  vars::declarePrivate(kPrinter, Value());
}

double number(std::string_view name) {
  auto v = vars::lookup(name);
  return v ? v->asNumber() : 0;
}

int integer(std::string_view name) { return text::toInt(number(name)); }

bool logical(std::string_view name) {
  auto v = vars::lookup(name);
  return v && v->asBool();
}

void set(std::string_view name, double value) { vars::assign(name, Value(value)); }

}  // namespace tavro::engine::jobvar
