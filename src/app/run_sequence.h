#pragma once
// The whole program's control flow: one pass from the clock capture to the exit status.
int runSequence(int argc, char** argv);
