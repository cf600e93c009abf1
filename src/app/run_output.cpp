/*
 * Gathers standard output in memory until flush() hands it to the platform layer. Echo lines join
 * that text or wait in their own buffer until placeEcho() picks their stream, and prompts and
 * messages flush first to keep the order.
 */
#include "app/run_output.h"

#include <iostream>
#include <utility>

#include "platform/platform.h"

std::ostream& RunOutput::echo() {
  if (!echoPlaced_) return json_ ? static_cast<std::ostream&>(heldEcho_) : static_cast<std::ostream&>(text_);
  switch (echoPlace_) {
    case EchoPlace::StandardOutput: return text_;
    case EchoPlace::StandardError: return std::cerr;
    case EchoPlace::Nowhere: break;
  }
  return nowhere_;
}

void RunOutput::placeEcho(EchoPlace place) {
  // Emptied before writing, so a second call cannot repeat the held lines.
  const std::string held = heldEcho_.str();
  heldEcho_.str({});
  echoPlaced_ = true;
  echoPlace_ = place;
  if (held.empty()) return;
  if (place == EchoPlace::StandardOutput) {
    text_ << held;
  } else if (place == EchoPlace::StandardError) {
    flush();
    std::cerr << held << std::flush;
  }
}

std::ostream& RunOutput::prompts() {
  flush();
  return json_ ? std::cerr : std::cout;
}

void RunOutput::message(const std::vector<std::string>& lines) {
  flush();
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  std::cerr << text << std::flush;
}

void RunOutput::gather(std::string text) {
  // The stream's ate mode puts the write position at the end of the new text, so later output
  // appends instead of overwriting it.
  if (text_.tellp() == 0) {
    text_.str(std::move(text));
  } else {
    text_ << text;
  }
}

bool RunOutput::flush() {
  const std::string gathered = std::move(text_).str();
  text_.str({});
  // A failure sticks: later successful writes still return false.
  if (!platform::writeStandardOutput(gathered)) writeFailed_ = true;
  return !writeFailed_;
}

void RunOutput::report(const Failure& failure) {
  // Must come first, since placeEcho() and message() may flush the gathered text.
  if (json_) text_.str({});
  if (!echoPlaced_) placeEcho(quiet_ ? EchoPlace::Nowhere : EchoPlace::StandardError);
  message(failure.lines);
  if (!failure.pointToHelp) return;
  if (json_) {
    std::cerr << " --help, -h\n" << std::flush;
  } else {
    text_ << " --help, -h\n";
    flush();
  }
}
