#include "app/run_sequence.h"

int runSequence(int, char**) { return 0; }
