#pragma once
// The graphics library's notices (its error stream) in the window program. Most of them are noise
// for the user (for instance that the display cannot set vertical synchronisation, which a
// virtual framebuffer never can), so they are collected instead of printed, and shown only after
// a message of the program's own that they explain.

// Sends the library's error stream into a buffer that keeps the last 4 KiB, and reports an abort
// (the library ends the process with abort() when it cannot reach the display) as a failure: a
// message, the collected notices, and exit status 255 instead of the abort's 134. Called once,
// before anything else of the library is used.
void collectGraphicsNotices();

// Writes the notices collected so far to standard error and forgets them.
void printGraphicsNotices();

// Forgets the notices collected so far.
void forgetGraphicsNotices();
