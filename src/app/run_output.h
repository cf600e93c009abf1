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

// Where the lines that echo a value ("Lat: ..", "Place: ..", "Arg: ..") go once the request is
// settled: with the text on standard output, on standard error (standard output holds a document
// for a program), or nowhere (a script's quiet success).
enum class EchoPlace { StandardOutput, StandardError, Nowhere };

class RunOutput {
 public:
  // With a document for a program on standard output (--json, --events, --wait, --is, a document
  // alone through standard output), the echo lines are held until the request says where they go
  // (placeEcho), the prompts go to standard error, and a failure leaves standard output empty.
  void setJson(bool json) { json_ = json; }
  // A script's run without --debug: the echo lines held are dropped when the run fails before the
  // request says where they go, as they are when it succeeds.
  void setQuiet(bool quiet) { quiet_ = quiet; }

  // Standard output, gathered.
  std::ostream& text() { return text_; }
  // Adds a whole text to what is gathered for standard output, taken over without a copy when
  // nothing is gathered yet (a table of days as JSON is over half a megabyte).
  void gather(std::string text);
  // The lines that echo a value: standard output; with setJson(true) held until placeEcho, then
  // where it says.
  std::ostream& echo();
  // Writes the echo lines held so far where they go, and sends the later ones there.
  void placeEcho(EchoPlace place);
  // The stream of the interactive prompts, once what is gathered is written: standard output, or
  // standard error with setJson(true).
  std::ostream& prompts();
  // Message lines on standard error.
  void message(const std::vector<std::string>& lines);
  // Writes what is gathered. False when standard output could not be written, now or before.
  bool flush();
  // The end of a failed run: with setJson(true) nothing on standard output and the echo lines held
  // on standard error; otherwise what is gathered. Then the failure's lines on standard error, and
  // " --help, -h" when the failure points to it.
  void report(const Failure& failure);

 private:
  std::ostringstream text_{std::ios_base::ate};  // ate: str() hands over text that writing goes on after
  std::ostringstream heldEcho_;
  std::ostream nowhere_{nullptr};
  bool json_ = false;
  bool quiet_ = false;
  bool echoPlaced_ = false;
  EchoPlace echoPlace_ = EchoPlace::StandardOutput;
  bool writeFailed_ = false;
};
