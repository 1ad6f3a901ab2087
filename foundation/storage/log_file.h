#pragma once
// The program's log: a text file named after the running module with the
// extension ".log", one line per message stamped "dd.mm.yyyy hh:nn:ss.zzz: ",
// windows-1251 text, lines ended by CR LF. A message repeated in a row
// rewrites its line with a repeat count instead of adding lines. Messages
// also go to an attached debugger. The log never raises: the first failure
// to write the file switches file logging off for the rest of the run.
// It may be written from any thread.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/text/format.h"

// The highest message level that is logged; 0 logs only level 0 messages.
extern std::atomic<std::uint8_t> LogLevel;

// The log file: the override when set, else the module's file name with its
// extension replaced by ".log". When the module's folder may not be written
// (the usual case for an installed program), the file of that name in the
// per-user state folder instead, which is created when missing.
std::string GetLogFileName();

// Logs Message when Level <= LogLevel.
void WriteLog(const std::string& message, std::uint8_t level = 0);

// Logs Format(pattern, args) when Level <= LogLevel. Like every log call it
// never raises: a pattern that does not fit its arguments logs the
// formatter's error text (which names the pattern) instead.
void WriteLogFmt(const std::string& pattern, std::initializer_list<FormatArg> args, std::uint8_t level = 0);

// Sets the log file's name (nullopt: the default name) and starts the log
// afresh there: file logging enabled again, no message remembered.
void SetLogFileNameOverride(std::optional<std::string> fileName);
