#pragma once
// Where a run writes. Its standard output is gathered and written in one go (one system call for a
// whole report instead of one per line), so a run that fails with --json writes nothing there.
// What is gathered is written first before anything else can appear: a message on standard error,
// a prompt that waits for an answer, the sky view window; so the lines keep their order on a
// terminal that shows both streams.
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/failure.h"

class RunOutput {
 public:
  // With --json, standard output holds the document alone: the echo lines and the prompts go to
  // standard error, and a failure leaves standard output empty.
  void setJson(bool json) { json_ = json; }

  // Standard output, gathered.
  std::ostream& text() { return text_; }
  // The lines that echo a value ("Lat: ..", "Arg: .."): standard output, or standard error with --json.
  std::ostream& echo();
  // The stream of the interactive prompts, once what is gathered is written: standard output, or
  // standard error with --json.
  std::ostream& prompts();
  // Message lines on standard error.
  void message(const std::vector<std::string>& lines);
  // Writes what is gathered. False when standard output could not be written, now or before.
  bool flush();
  // The end of a failed run: with --json nothing on standard output; otherwise what is gathered.
  // Then the failure's lines on standard error, and " --help, -h" when the failure points to it.
  void report(const Failure& failure);

 private:
  std::ostringstream text_;
  bool json_ = false;
  bool writeFailed_ = false;
};
