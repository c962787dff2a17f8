#include "platform/printing/cups_library.h"

#include <dlfcn.h>

#include "platform/printing/cups_server.h"

namespace tavro::printing {
namespace {

constexpr const char* kSoname = "libcups.so.2";

template <typename F>
bool resolve(void* handle, const char* name, F& out) {
  out = reinterpret_cast<F>(::dlsym(handle, name));
  return out != nullptr;
}

bool resolveAll(void* handle, CupsLibrary& c) {
  return resolve(handle, "cupsGetDests2", c.getDests2) && resolve(handle, "cupsFreeDests", c.freeDests) &&
         resolve(handle, "cupsGetOption", c.getOption) && resolve(handle, "cupsGetNamedDest", c.getNamedDest) &&
         resolve(handle, "cupsCopyDestInfo", c.copyDestInfo) && resolve(handle, "cupsFreeDestInfo", c.freeDestInfo) &&
         resolve(handle, "cupsGetDestMediaDefault", c.getDestMediaDefault) &&
         resolve(handle, "cupsGetDestMediaByName", c.getDestMediaByName) &&
         resolve(handle, "cupsLastErrorString", c.lastErrorString) && resolve(handle, "cupsCreateJob", c.createJob) &&
         resolve(handle, "cupsStartDocument", c.startDocument) &&
         resolve(handle, "cupsWriteRequestData", c.writeRequestData) &&
         resolve(handle, "cupsFinishDocument", c.finishDocument) && resolve(handle, "cupsCancelJob2", c.cancelJob2) &&
         resolve(handle, "cupsAddOption", c.addOption) && resolve(handle, "cupsFreeOptions", c.freeOptions);
}

const CupsLibrary* load(int mode) {
  // Never unloaded: libcups keeps per-thread state and the handlers it installs.
  void* handle = ::dlopen(kSoname, mode);
  static CupsLibrary library{};
  if (!handle || !resolveAll(handle, library)) return nullptr;
  return &library;
}

}  // namespace

const CupsLibrary* cupsLibrary() {
  static const CupsLibrary* library = load(RTLD_NOW | RTLD_LOCAL);
  return library;
}

const CupsLibrary* cupsLibraryIfServer() {
  // A process that has libcups mapped already (it may have chosen its server in code)
  // asks it; otherwise the server is looked for at each call, as libcups would.
  static const bool linked = ::dlopen(kSoname, RTLD_NOW | RTLD_NOLOAD) != nullptr;
  if (linked || cupsServerMayAnswer()) return cupsLibrary();
  return nullptr;
}

}  // namespace tavro::printing
