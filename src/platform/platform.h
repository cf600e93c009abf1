#pragma once
// The operating-system layer: everything that differs between Linux and Windows lives behind
// these few functions. Texts and paths are UTF-8 throughout.
#include <cstdint>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Start-up of the console program, called once at the top of main: the console, when there is
// one, reads and writes UTF-8 (Windows: console code page 65001 for output, restored at exit, and
// keyboard input read as UTF-16 and handed to std::cin as UTF-8). Nothing to do elsewhere.
void prepareConsole();

// Writes the bytes on standard output in one go, after what the C library's stdout still holds: a
// run gathers its text and writes it with one system call instead of one per line. False when
// standard output cannot be written (a full disk), now or by an earlier write through stdout.
bool writeStandardOutput(std::string_view bytes);

// The command-line arguments after the program name, as UTF-8 texts. Windows takes them from the
// process's wide command line, since argv holds them in the ANSI code page; elsewhere argv is
// already UTF-8.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Full path of the running executable, or an empty text when the system cannot tell.
// Linux reads /proc/self/exe; Windows asks for the module file name with a buffer that grows
// until the whole name fits (no 260-character cut).
std::string executablePath();

// The process's current directory.
std::string currentDirectory();

// The separator between path components: "\\" on Windows, "/" elsewhere.
const char* pathSeparator();

// The line end of the system's text files: "\r\n" on Windows, "\n" elsewhere.
const char* lineEnd();

bool fileExists(const std::string& path);

// Whether two paths name one file: the same text, or (POSIX) the same device and inode after
// links, (Windows) the same file as the system identifies it. Paths that do not exist are one
// file only when they are the same text.
bool sameFile(const std::string& first, const std::string& second);

// True when the path names a directory (a symbolic link to one included).
bool directoryExists(const std::string& path);

// Text-mode streams on a UTF-8 path (wide paths on Windows).
std::ifstream openForReading(const std::string& path);
std::ofstream openForWriting(const std::string& path);

// Civil time of a moment (seconds since 1970-01-01 00:00:00 UTC) in the machine's own zone,
// with its daylight-saving rules. False when the runtime library cannot convert the moment.
bool localTime(std::int64_t moment, std::tm& out);

// The system's IANA time zone database: the zoneinfo directory of the C library, $TZDIR when it
// is set and not empty, else /usr/share/zoneinfo. The Windows build has no such database (nothing
// found, listed or read; it uses the program's own copy, see location/zone_database.h).

// The database's directory (empty on Windows).
std::string zoneDatabaseDirectory();

// The version of the database, from the first line of its tzdata.zi ("# version 2025b" ->
// "2025b"); nothing when it has none (no tzdata.zi, not a regular file, another first line).
std::optional<std::string> databaseVersion();

// The bytes of a zone file of the database, named as findDatabaseZone spells it: a regular file
// of at most 1 MiB, opened without waiting; nothing otherwise.
std::optional<std::string> readDatabaseZoneFile(const std::string& canonicalName);

// The database's own spelling of a zone name given in any letter case: "asia/kolkata" ->
// "Asia/Kolkata", "asia/calcutta" -> "Asia/Calcutta" (a link keeps its own name), "utc" -> "UTC",
// "etc/gmt-5" -> "Etc/GMT-5". Each '/'-separated component is matched against one directory
// listing (an exact match first, else the first case-insensitive one in byte order), so a lookup
// reads a few directories and one file header, never the whole tree. Only a regular file that
// starts with the "TZif" magic is a zone. Nothing is found for an empty name or component, an
// absolute name, "." or "..", and for the database's non-zone entries "posix/...", "right/..."
// (leap-second-counting copies whose times are off by the leap seconds for a POSIX clock),
// "localtime" and "posixrules".
std::optional<std::string> findDatabaseZone(const std::string& name);

// The database's zone names, sorted byte by byte: the Zone and Link names of its tzdata.zi (the
// whole compiled source, backward-compatible links such as Asia/Calcutta included), or, when the
// database has no tzdata.zi, the zone column of its zone.tab. Reads one text file, a regular file of
// bounded size (tzdata.zi 4 MiB, zone.tab 1 MiB) opened without waiting; anything else counts as
// missing.
std::vector<std::string> listDatabaseZones();

// The civil-time state of a zone at one moment: its offset from UTC in seconds (local time = UTC +
// offset, to the second: Europe/Amsterdam kept +00:19:32 until 1937), whether daylight saving is in
// force, and its abbreviation ("BST", "AEDT", "+0545"; empty when the system gives none).
struct ZoneState {
  int offsetSeconds;
  bool daylightSaving;
  std::string abbreviation;
};

// The state of the machine's own zone as the C library (POSIX) or the system (Windows) sees it,
// at a moment given in seconds since 1970-01-01 00:00:00 UTC. POSIX: tm_gmtoff, tm_isdst and tm_zone of
// localtime_r. Windows: the local record read as UTC minus the moment, tm_isdst, and no
// abbreviation (Windows names its zones with long localized texts, not abbreviations). Nothing
// when the runtime library cannot convert the moment.
std::optional<ZoneState> zoneStateAt(std::int64_t unixSeconds);

// The IANA name of the machine's own zone, where the system tells it: POSIX, the TZ variable when it
// names a zone of the database (":Europe/Oslo", "Europe/Oslo", or a path under the database's
// directory), else the target of the /etc/localtime link below a "zoneinfo" directory, else the
// first line of /etc/timezone; the name as findDatabaseZone spells it. Windows: the IANA name of
// the zone key of GetDynamicTimeZoneInformation ("W. Europe Standard Time" -> "Europe/Berlin") by
// the Unicode CLDR mapping (windowsZones.xml, its world-wide "001" rows). Nothing when the system
// does not tell (a POSIX rule text such as "CET-1CEST" in TZ; a Windows key the mapping lacks).
std::optional<std::string> machineZoneName();

// POSIX: a TZ value that is a rule text ("CET-1CEST,M3.5.0,M10.5.0/3"). Nothing elsewhere.
std::optional<std::string> machineZoneRuleText();

// POSIX: the bytes of the machine's zone file (TZ naming a path, else /etc/localtime), of at
// most 1 MiB. Nothing elsewhere, or when there is none.
std::optional<std::string> machineZoneFile();

// Windows: the machine's zone key ("W. Europe Standard Time"). Nothing elsewhere.
std::optional<std::string> machineZoneKey();

// The value of an environment variable, if it is set.
std::optional<std::string> environmentVariable(const char* name);

// Starts an executable with the given arguments, sharing this process's standard streams, and
// waits for it. Returns its exit status, or -1 when it could not be started or did not exit.
int runAndWait(const std::string& program, const std::vector<std::string>& arguments);

// Writes `contents` to the file at `path` (UTF-8) by the rule of writeOutputFile (output_file.h):
// a new or regular file is replaced whole or not at all (a reader sees either the old file or the
// new one), keeping its permissions; a link is followed; a device or FIFO is written directly; a
// folder or the program itself is refused. On success nothing is returned; on failure the reason
// as the system words it ("No space left on device"), and the target is as it was.
std::optional<std::string> replaceFileAtomically(const std::string& path, std::string_view contents);

// The whole content of a regular file of at most `maxBytes` bytes, or the reason it cannot be
// had: not a regular file (a directory, a FIFO, a device, a link to one; opened without waiting
// for a writer), larger than the limit, or the system's error. POSIX reads under the file's
// shared advisory lock (flock), so a file that writeOutputFile writes in place is read whole.
struct FileText {
  std::optional<std::string> text;
  std::string reason;  // when there is no text
};
FileText readRegularFile(const std::string& path, std::size_t maxBytes);

// Whether this user may create files in the directory (a read-only file system counts as not).
bool directoryWritable(const std::string& directory);

// Whether a directory is a system folder, whose files belong to the system's packages, not to a
// user: POSIX, /usr and /opt and every folder below them (so /usr/local/bin too), the path taken
// as the system resolves it; Windows, the folders named by %ProgramFiles%, %ProgramFiles(x86)%,
// %ProgramW6432% and %SystemRoot% and those below them (letter case ignored).
bool isSystemDirectory(const std::string& directory);

// Whether the directory keeps this user's own files: it is not a system folder, the user may
// create files in it, and (POSIX) it belongs to the user who runs the program (its owner is the
// effective user: root's own folders for root, never another user's folder that happens to be
// writable). Windows has no owner test here; writability and the system folders decide.
bool isUsersOwnDirectory(const std::string& directory);

// The directory of the user's configuration files: $XDG_CONFIG_HOME when it is an absolute path,
// else $HOME/.config, else the home directory of the user's account (the password database) +
// "/.config" (POSIX); %APPDATA% (Windows). Nothing when none of them is known.
std::optional<std::string> userConfigurationDirectory();

// Creates a directory and its missing parents; the reason on failure.
std::optional<std::string> createDirectories(const std::string& directory);

}  // namespace platform
