// The job's dynamic variables: how the tag actions, the function tags and the duplex
// tag reach the running job by name.
#pragma once

#include <string_view>

#include "engine/job/job_settings.h"

namespace tavro::engine::jobvar {

inline constexpr std::string_view kPrinter = "OPRINTER";
inline constexpr std::string_view kAlign = "NALIGN";
inline constexpr std::string_view kQuality = "NTINTA";
inline constexpr std::string_view kLineSpacing = "NLS";
inline constexpr std::string_view kPitch = "NCPI";
inline constexpr std::string_view kTop = "NCAB";
inline constexpr std::string_view kMaxRow = "NMAXPROW";
inline constexpr std::string_view kLandscape = "LPAISAGEM";
inline constexpr std::string_view kPaper = "NPAPEL";
inline constexpr std::string_view kBottom = "NRODAPE";
inline constexpr std::string_view kLeft = "NESQ";
inline constexpr std::string_view kRight = "NDIR";

// Privates of the innermost routine frame, one per setting (the pitch as given).
void declare(const JobSettings& settings);

// The visible value as a number (0 when it is none) or a whole number, saturating.
double number(std::string_view name);
int integer(std::string_view name);
bool logical(std::string_view name);
void set(std::string_view name, double value);

}  // namespace tavro::engine::jobvar
