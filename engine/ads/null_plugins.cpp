// The null plug-ins are header-only; this unit keeps their vtables in one place.
#include "engine/ads/null_plugins.hpp"
