// Whether a CUPS server may answer this process, told without libcups. It errs on
// "may": only when nothing libcups would try to reach is there is the answer no.
#pragma once

namespace tavro::printing {

bool cupsServerMayAnswer();

}  // namespace tavro::printing
