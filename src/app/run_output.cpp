#include "app/run_output.h"

#include <iostream>

#include "platform/platform.h"

std::ostream& RunOutput::echo() { return json_ ? std::cerr : static_cast<std::ostream&>(text_); }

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

bool RunOutput::flush() {
  const std::string gathered = text_.str();
  text_.str({});
  if (!platform::writeStandardOutput(gathered)) writeFailed_ = true;
  return !writeFailed_;
}

void RunOutput::report(const Failure& failure) {
  if (json_) text_.str({});
  message(failure.lines);
  if (!failure.pointToHelp) return;
  if (json_) {
    std::cerr << " --help, -h\n" << std::flush;
  } else {
    text_ << " --help, -h\n";
    flush();
  }
}
