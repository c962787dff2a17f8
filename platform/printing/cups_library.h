// libcups, loaded on first use: a process that prints to the built-in printer with no
// CUPS server to ask never maps it, nor the dozens of libraries it brings.
#pragma once

#include <cups/cups.h>

namespace tavro::printing {

struct CupsLibrary {
  decltype(&::cupsGetDests2) getDests2;
  decltype(&::cupsFreeDests) freeDests;
  decltype(&::cupsGetOption) getOption;
  decltype(&::cupsGetNamedDest) getNamedDest;
  decltype(&::cupsCopyDestInfo) copyDestInfo;
  decltype(&::cupsFreeDestInfo) freeDestInfo;
  decltype(&::cupsGetDestMediaDefault) getDestMediaDefault;
  decltype(&::cupsGetDestMediaByName) getDestMediaByName;
  decltype(&::cupsLastErrorString) lastErrorString;
  decltype(&::cupsCreateJob) createJob;
  decltype(&::cupsStartDocument) startDocument;
  decltype(&::cupsWriteRequestData) writeRequestData;
  decltype(&::cupsFinishDocument) finishDocument;
  decltype(&::cupsCancelJob2) cancelJob2;
  decltype(&::cupsAddOption) addOption;
  decltype(&::cupsFreeOptions) freeOptions;
};

// The library, loaded now if it is not yet; nullptr when it cannot be loaded.
const CupsLibrary* cupsLibrary();

// The library when a CUPS server may answer; nullptr when none can (no queue exists
// then), so that asking costs no loading.
const CupsLibrary* cupsLibraryIfServer();

}  // namespace tavro::printing
