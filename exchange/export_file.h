#pragma once
// The files the exports write: the content goes to a new temporary file
// beside the target, under a fresh hidden name that no file had, which
// takes the target's name only once it is complete. So a failure leaves an
// existing file as it was, and no other file is touched. No backup is kept.

#include <functional>
#include <string>

class TStream;

// Writes FileName through Write. When the temporary cannot be created,
// raises Exception with the system's words for the cause, before Write
// runs; a failure of Write or of writing the file passes on.
void WriteExportFile(const std::string& FileName, const std::function<void(TStream&)>& Write);
