#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kerfline {

// Writes `contents` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a crash or a full disk leaves either the old file or the new one, never half a file.
// Returns an empty text on success, otherwise the reason.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// Reads a whole file. Returns false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& contents);

} // namespace kerfline
