// Windows implementation of the operating-system layer. Texts are UTF-8 inside the program and
// UTF-16 at the Windows API (code page 65001 conversions).
#include "platform/platform.h"
#include "platform/output_file.h"
#include "platform/generated/windows_zones.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <iterator>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace platform {

namespace {

std::string toUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

std::wstring toWide(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

// A UTF-8 path as the wide file functions take it. A path of MAX_PATH characters or more is given
// in the extended-length form (\\?\C:\... or \\?\UNC\server\share\...), which lifts the MAX_PATH
// limit of the file functions without the system-wide long-path setting; that form must be a full
// path with backslashes, so the path is completed first.
std::wstring widePath(const std::string& path) {
  std::wstring wide = toWide(path);
  if (wide.size() < MAX_PATH || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return wide;
  full.resize(length);
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// One argument quoted for a command line that the child splits back with the usual rules
// (CommandLineToArgvW and the C runtime): backslashes count only before a quote, where they and
// the quote are escaped.
std::wstring quotedArgument(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring result = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    result.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    result.push_back(c);
  }
  result.append(backslashes * 2, L'\\');  // they precede the closing quote
  result.push_back(L'"');
  return result;
}

// Keyboard input of a console, read as UTF-16 with ReadConsoleW and handed on as UTF-8. Byte reads
// from a console in code page 65001 lose every character outside ASCII on many Windows versions,
// so the wide call is the one that reads "réunion" as typed. Line ends become "\n", as in text
// mode; Ctrl+Z at the start of a read ends the input.
class ConsoleInput : public std::streambuf {
 public:
  explicit ConsoleInput(HANDLE console) : console_(console) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    std::wstring wide = pendingSurrogate_;
    pendingSurrogate_.clear();
    while (wide.empty() || IS_HIGH_SURROGATE(wide.back())) {
      wchar_t chunk[256];
      DWORD read = 0;
      if (!ReadConsoleW(console_, chunk, 256, &read, nullptr) || read == 0) break;
      wide.append(chunk, read);
    }
    if (!wide.empty() && IS_HIGH_SURROGATE(wide.back())) {  // its partner comes with the next read
      pendingSurrogate_ = wide.back();
      wide.pop_back();
    }
    if (wide.empty() || wide.front() == L'\x1a') return traits_type::eof();
    for (std::size_t at = wide.find(L"\r\n"); at != std::wstring::npos; at = wide.find(L"\r\n", at)) wide.erase(at, 1);
    bytes_ = toUtf8(wide);
    if (bytes_.empty()) return traits_type::eof();
    setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  HANDLE console_;
  std::wstring pendingSurrogate_;
  std::string bytes_;
};

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

UINT originalOutputCodePage = 0;

void restoreOutputCodePage() {
  std::fflush(nullptr);  // what is still buffered is written in the code page it was meant for
  SetConsoleOutputCP(originalOutputCodePage);
}

}  // namespace

void prepareConsole() {
  // Console output: the program writes UTF-8 bytes, and the console shows them in code page
  // 65001. The C runtime's text mode would re-encode the bytes of a console stream from its own
  // locale, and its unbuffered writes can split a character between two calls, so a console
  // stream is switched to binary mode (the console itself ends lines on "\n") with a full buffer;
  // the program flushes before each prompt. The console outlives the program and may be shared
  // with the shell, so its code page comes back at exit. Redirected output keeps text mode.
  bool consoleOutput = false;
  const std::pair<DWORD, FILE*> outputs[] = {{STD_OUTPUT_HANDLE, stdout}, {STD_ERROR_HANDLE, stderr}};
  for (const auto& [handle, stream] : outputs) {
    if (!isConsole(GetStdHandle(handle))) continue;
    consoleOutput = true;
    _setmode(_fileno(stream), _O_BINARY);
    std::setvbuf(stream, nullptr, _IOFBF, 4096);
  }
  originalOutputCodePage = GetConsoleOutputCP();
  if (consoleOutput && originalOutputCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    std::atexit(restoreOutputCodePage);
  }
  // Console input: read wide (see ConsoleInput). Redirected input is read as it is, UTF-8.
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (isConsole(input)) {
    static ConsoleInput consoleInput(input);
    std::cin.rdbuf(&consoleInput);
  }
}

// Through the C runtime's stdout, which keeps the text mode of redirected output ("\n" written as
// "\r\n") and the console set-up of prepareConsole.
bool writeStandardOutput(std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(toUtf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::string executablePath() {
  const HMODULE module = GetModuleHandleW(nullptr);
  if (module == nullptr) return {};
  // The name may be longer than MAX_PATH; a name that fills the buffer was cut, so the buffer
  // grows until the whole name fits (Windows paths end at 32767 wide characters).
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return toUtf8(name);
    }
    if (name.size() > 32768) return {};
    name.resize(name.size() * 2);
  }
}

std::string currentDirectory() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return ".";
  std::wstring directory(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, directory.data());
  if (length == 0 || length >= size) return ".";
  directory.resize(length);
  return toUtf8(directory);
}

const char* pathSeparator() { return "\\"; }

const char* lineEnd() { return "\r\n"; }

bool fileExists(const std::string& path) {
  return GetFileAttributesW(widePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool sameFile(const std::string& first, const std::string& second) {
  if (first == second) return true;
  std::error_code error;
  return std::filesystem::equivalent(widePath(first), widePath(second), error) && !error;
}

bool directoryExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::ifstream openForReading(const std::string& path) { return std::ifstream(std::filesystem::path(widePath(path))); }

std::ofstream openForWriting(const std::string& path) {
  return std::ofstream(std::filesystem::path(widePath(path)), std::ios::trunc);
}

bool localTime(std::int64_t moment, std::tm& out) {
  const std::time_t t = static_cast<std::time_t>(moment);
  return localtime_s(&out, &t) == 0;
}

// No IANA database on Windows: the program's own copy serves (location/zone_database.h).
std::optional<std::string> findDatabaseZone(const std::string&) { return std::nullopt; }

std::vector<std::string> listDatabaseZones() { return {}; }

std::string zoneDatabaseDirectory() { return {}; }

std::optional<std::string> databaseVersion() { return std::nullopt; }

std::optional<std::string> readDatabaseZoneFile(const std::string&) { return std::nullopt; }

std::optional<std::string> machineZoneKey() {
  DYNAMIC_TIME_ZONE_INFORMATION information{};
  if (GetDynamicTimeZoneInformation(&information) == TIME_ZONE_ID_INVALID) return std::nullopt;
  const std::wstring key(information.TimeZoneKeyName, wcsnlen(information.TimeZoneKeyName, std::size(information.TimeZoneKeyName)));
  if (key.empty()) return std::nullopt;
  return toUtf8(key);
}

std::optional<std::string> machineZoneName() {
  const auto key = machineZoneKey();
  if (!key) return std::nullopt;
  const auto row = std::lower_bound(std::begin(kWindowsZoneRows), std::end(kWindowsZoneRows), *key,
                                    [](const WindowsZoneRow& r, const std::string& k) { return std::string_view(r.windowsKey) < k; });
  if (row == std::end(kWindowsZoneRows) || *key != row->windowsKey) return std::nullopt;
  return std::string(row->ianaZone);
}

std::optional<std::string> machineZoneRuleText() { return std::nullopt; }

std::optional<std::string> machineZoneFile() { return std::nullopt; }

std::optional<ZoneState> zoneStateAt(std::int64_t unixSeconds) {
  const __time64_t moment = unixSeconds;
  std::tm local{};
  if (_localtime64_s(&local, &moment) != 0) return std::nullopt;
  std::tm asUtc = local;
  const __time64_t wall = _mkgmtime64(&asUtc);  // the local record read as UTC
  if (wall == -1) return std::nullopt;
  return ZoneState{static_cast<int>(wall - moment), local.tm_isdst > 0, std::string()};
}

std::optional<std::string> environmentVariable(const char* name) {
  const std::wstring wideName = toWide(name);
  DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  for (;;) {  // the value may change between the calls; a larger one asks again
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    if (length < size) {
      value.resize(length);
      return toUtf8(value);
    }
    size = length;
  }
}

int runAndWait(const std::string& program, const std::vector<std::string>& arguments) {
  const std::wstring application = widePath(program);
  std::wstring commandLine = quotedArgument(toWide(program));
  for (const auto& argument : arguments) commandLine += L" " + quotedArgument(toWide(argument));

  // The child shares this process's standard streams.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  std::fflush(nullptr);  // what this process has written comes before the child's output
  if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return -1;
  }
  CloseHandle(process.hThread);
  DWORD code = 0;
  const bool finished = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                        GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  // Status 255 counts as a failure, as on POSIX; codes beyond INT_MAX are exception codes
  // (0xC0000005, ...) of a process that crashed instead of exiting.
  if (!finished || code == 255 || code > static_cast<DWORD>(INT_MAX)) return -1;
  return static_cast<int>(code);
}

namespace {

// The system's wording of a Windows error code, in the user's language, without the period and
// line end that FormatMessage puts after it.
std::string systemMessage(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  std::string message = length > 0 ? toUtf8(std::wstring_view(buffer, length)) : "Windows error " + std::to_string(error);
  if (buffer != nullptr) LocalFree(buffer);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' ||
                              message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

// WriteFile until every byte is out; one call takes at most a DWORD's worth.
bool writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

namespace {

FileErrorKind kindOfError(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileErrorKind::PermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileErrorKind::NoSpace;
    case ERROR_FILENAME_EXCED_RANGE: return FileErrorKind::NameTooLong;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY: return FileErrorKind::NoSuchDirectory;
    case ERROR_WRITE_PROTECT: return FileErrorKind::NotWritable;
    default: return FileErrorKind::Other;
  }
}

tl::unexpected<FileError> failed(const std::string& path, DWORD error) {
  return tl::unexpected(FileError{kindOfError(error), path, systemMessage(error), static_cast<int>(error)});
}

// Whether two paths name the same existing file.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(std::filesystem::path(widePath(a)), std::filesystem::path(widePath(b)), error) &&
         !error;
}

// The program's refusals: a folder, the program itself, an avoided file.
std::optional<FileError> refusal(const std::string& path, const OutputFileOptions& options) {
  const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return FileError{FileErrorKind::IsADirectory, path, {}, 0};
  }
  const std::string self = executablePath();
  if (!self.empty() && sameFile(path, self)) return FileError{FileErrorKind::IsTheProgramItself, path, {}, 0};
  for (const std::string& avoided : options.avoid) {
    if (sameFile(path, avoided)) return FileError{FileErrorKind::IsAvoided, path, {}, 0};
  }
  return std::nullopt;
}

// The folder part of a path with its separator (C:\data\ for C:\data\out.ics), or nothing.
std::string directoryPart(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace

// The new contents go to ".velkaris-<process>-<n>.tmp" in the target's folder (a short name of
// its own, so a long target name still leaves room), created with CREATE_NEW (another name is
// tried when one exists), are flushed to the disk before the file is closed, and then MoveFileExW
// replaces the target with it; MOVEFILE_WRITE_THROUGH returns only once the move is on the disk.
// Each name is widened on its own, so a temporary name that passes MAX_PATH takes the
// extended-length form even when the target's name does not.
tl::expected<void, FileError> writeOutputFile(const std::string& path, std::string_view contents,
                                              const OutputFileOptions& options) {
  if (auto refused = refusal(path, options)) return tl::unexpected(*refused);
  const std::string prefix = directoryPart(path) + std::string(kTemporaryFilePrefix);
  std::wstring temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = widePath(prefix + std::to_string(GetCurrentProcessId()) + "-" +
                         std::to_string(GetTickCount64() + attempt) + ".tmp");
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = GetLastError();
    if (file == INVALID_HANDLE_VALUE && (error != ERROR_FILE_EXISTS || attempt == 99)) return failed(path, error);
  }
  DWORD error = 0;
  if (!writeAll(file, contents) || !FlushFileBuffers(file)) error = GetLastError();
  if (!CloseHandle(file) && error == 0) error = GetLastError();
  if (error == 0 && !MoveFileExW(temporary.c_str(), widePath(path).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
  }
  if (error == 0) return {};
  DeleteFileW(temporary.c_str());
  return failed(path, error);
}

// The console, NUL and pipes are written through writeOutputFile's temporary file as well; only
// POSIX tells them apart.
OutputTarget outputTarget(const std::string&) { return OutputTarget::File; }

FileText readRegularFile(const std::string& path, std::size_t maxBytes) {
  const HANDLE file = CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {std::nullopt, systemMessage(GetLastError())};
  FileText result;
  BY_HANDLE_FILE_INFORMATION info;
  LARGE_INTEGER size;
  if (!GetFileInformationByHandle(file, &info)) {
    result.reason = systemMessage(GetLastError());
  } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    result.reason = "Is a directory";
  } else if (GetFileType(file) != FILE_TYPE_DISK) {
    result.reason = "Not a regular file";
  } else if (!GetFileSizeEx(file, &size)) {
    result.reason = systemMessage(GetLastError());
  } else if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
    result.reason = "Larger than " + std::to_string(maxBytes / 1024) + " KiB";
  } else {
    std::string text(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!text.empty() && !ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr)) {
      result.reason = systemMessage(GetLastError());
    } else {
      text.resize(read);
      result.text = std::move(text);
    }
  }
  CloseHandle(file);
  return result;
}

// Windows has no simple permission test for a directory: a file is created there and removed.
bool directoryWritable(const std::string& directory) {
  const std::wstring probe = widePath(directory + "\\.velkaris-write-test-" + std::to_string(GetCurrentProcessId()));
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

namespace {

// A path made comparable: ASCII letters in lower case (Windows ignores their case), '/' as '\\'.
std::string comparablePath(std::string path) {
  for (char& c : path) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/') c = '\\';
  }
  return path;
}

}  // namespace

bool isSystemDirectory(const std::string& directory) {
  const std::string path = comparablePath(directory);
  for (const char* name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "SystemRoot"}) {
    const auto value = environmentVariable(name);
    if (!value || value->empty()) continue;
    std::string system = comparablePath(*value);
    while (system.size() > 1 && system.back() == '\\') system.pop_back();
    if (path.starts_with(system) && (path.size() == system.size() || path[system.size()] == '\\')) return true;
  }
  return false;
}

bool isUsersOwnDirectory(const std::string& directory) {
  return !isSystemDirectory(directory) && directoryWritable(directory);
}

std::optional<std::string> userConfigurationDirectory() {
  auto appData = environmentVariable("APPDATA");
  if (!appData || appData->empty()) return std::nullopt;
  return appData;
}

std::optional<std::string> createDirectories(const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(widePath(directory)), error);
  if (error) return error.message();
  return std::nullopt;
}

}  // namespace platform
