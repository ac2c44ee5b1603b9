#ifndef LODRA_TESTS_STATIC_EARLY_H
#define LODRA_TESTS_STATIC_EARLY_H

#include <lodra/GUI.h>

// Loaded during static initialisation.
extern lodra::GUI early;
bool earlyTagDefined();

#endif
