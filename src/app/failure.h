#pragma once
// How a step of the run fails: one result type for every step, holding either the step's value or
// a Failure. The messages are worded here in src/app, where the user's view of the run is known;
// the run writes them on standard error and ends with the failure's status. Text of an exception
// never reaches the user: where a lower layer throws, the step catches it and words the failure.
#include <string>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

struct Failure {
  std::vector<std::string> lines;  // the message, one line each, for standard error
  // An unknown or incomplete option: the line " --help, -h" follows the message (on standard
  // output, or on standard error with --json, whose standard output holds the document alone).
  bool pointToHelp = false;
  int status = 1;  // the exit status (every failure is status 1)
};

template <class T = void>
using Result = tl::expected<T, Failure>;

// A failure with these message lines, to return from a function that gives a Result.
inline tl::unexpected<Failure> fail(std::vector<std::string> lines) {
  return tl::unexpected<Failure>(Failure{std::move(lines)});
}
