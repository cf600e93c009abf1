// The output-file layer: the input's first byte chooses the target (a new file, a regular file, a
// symbolic link to one, a dangling link, a hard-linked file, a FIFO with a reader), the rest is
// the content. Each write succeeds, the target then holds exactly the content, links stay links,
// and no temporary file is left. Everything happens in the fuzzer's own scratch folder.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../platform/fifo_reader.h"
#include "fuzz_support.h"
#include "platform/output_file.h"

namespace {

namespace fs = std::filesystem;

fs::path folder() { return fs::path(scratchDirectory()) / "output"; }

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool temporaryLeft() {
  for (const auto& entry : fs::directory_iterator(folder())) {
    if (entry.path().filename().string().starts_with(platform::kTemporaryFilePrefix)) return true;
  }
  return false;
}

// Makes the target of one kind afresh and gives the path to write and the file that gets the bytes.
std::pair<fs::path, fs::path> makeTarget(unsigned kind) {
  fs::remove_all(folder());
  fs::create_directories(folder());
  const fs::path file = folder() / "calendar.ics";
  if (kind != 0 && kind != 3) std::ofstream(file) << "old";
  switch (kind) {
    case 2: fs::create_symlink("calendar.ics", folder() / "link.ics"); return {folder() / "link.ics", file};
    case 3: fs::create_symlink("calendar.ics", folder() / "dangling.ics"); return {folder() / "dangling.ics", file};
    case 4: fs::create_hard_link(file, folder() / "second.ics"); return {folder() / "second.ics", file};
    default: return {file, file};
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceStandardStreams();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string contents = inputText(data + 1, size - 1);
  const unsigned kind = data[0] % 6u;
  if (kind == 5) {
    fs::remove_all(folder());
    fs::create_directories(folder());
    const fs::path fifo = folder() / "pipe";
    FUZZ_EXPECT(::mkfifo(fifo.c_str(), 0600) == 0);
    FifoReader reader(fifo.string());
    FUZZ_EXPECT(platform::writeOutputFile(fifo.string(), contents).has_value());
    FUZZ_EXPECT(reader.finish() == contents);
    return 0;
  }
  const auto [path, file] = makeTarget(kind);
  FUZZ_EXPECT(platform::writeOutputFile(path.string(), contents).has_value());
  FUZZ_EXPECT(read(file) == contents);
  if (kind == 2 || kind == 3) FUZZ_EXPECT(fs::is_symlink(path));
  if (kind == 4) FUZZ_EXPECT(fs::hard_link_count(file) == 2 && read(path) == contents);
  FUZZ_EXPECT(!temporaryLeft());
  return 0;
}
