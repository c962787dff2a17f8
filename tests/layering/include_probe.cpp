// Stands in a layer (the library it links) and includes one header, named by the build.
#include PROBE_HEADER
