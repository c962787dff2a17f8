/*
 * Places a picture file on the page and afterwards deletes it if it was a throw-away one. BMP
 * finds the job's surface and hands over to drawPicture, which loads the file before it looks at
 * the other arguments, so an unreadable file prints the placeholder even when the rectangle is
 * bad. Deletion comes last and is reached only once the picture has been loaded and drawn.
 */
#include "engine/function_tags/picture.h"

#include <filesystem>
#include <optional>

#include "engine/function_tags/printer_limits.h"
#include "engine/job/job_surface.h"
#include "platform/codepage/cp850.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/printing/image.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro::engine {
namespace {

constexpr std::string_view kRoutine = "BMP";

std::string withoutDrive(std::string folder) {
  if (folder.size() >= 2 && folder[1] == ':') folder.erase(0, 2);
  return folder;
}

// Cuts at the last dot only: "SUB\a.b.bmp" gives "a.b".
std::string baseName(std::string_view name) {
  std::string rest = fs::splitFolder(name).second;
  if (const auto dot = rest.rfind('.'); dot != std::string::npos) rest.erase(dot);
  return rest;
}

// Compares the folders themselves, not their spelling. An empty name means the current folder, and
// a folder that does not exist gives false through `ec` instead of throwing.
bool sameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(fs::mapPath(a.empty() ? "." : a), fs::mapPath(b.empty() ? "." : b), ec);
}

// The scratch folders report files and their pictures are made in: the caller's
// XTEMP, and the report output dialog's (TAVROTMP, else "TEMP\").
bool inScratchFolder(const std::string& folder) {
  // XTEMP is a prefix for file names, so only its folder part is compared.
  if (auto prefix = vars::lookup("XTEMP"); prefix && prefix->isText() && !prefix->asText().empty())
    if (sameFolder(folder, withoutDrive(fs::splitFolder(prefix->asText()).first))) return true;
  std::string dialog = fs::getEnv("TAVROTMP");
  if (dialog.empty()) dialog = "TEMP\\";
  return sameFolder(folder, withoutDrive(dialog));
}

// Read-only files stay; a missing one is no error.
void deleteIfPicture(const std::string& name) {
  if (printing::loadImage(fs::mapPath(name))) (void)fs::remove(name);
}

// The value of a rectangle element in pixels; an empty one (NIL or 0) gives none.
std::optional<double> position(const Value& v, const printing::PrintSurface& s, bool mm, std::string_view axis) {
  if (v.isNil()) return std::nullopt;
  const double n = numberArg(v, kRoutine);
  if (n == 0) return std::nullopt;
  return mm ? mmToPixels(s, axis, n) : n;
}

// A width or height; NIL is a failure when it has to be measured or scaled.
double extent(const Value& v, const printing::PrintSurface& s, bool mm, double scale, std::string_view axis) {
  // Millimetres win over a scale, and a scale of 0 means none. With neither, NIL becomes 0, a size
  // that shows nothing.
  if (v.isNil() && (mm || scale != 0)) argumentFailure(kRoutine);
  const double n = v.isNil() ? 0 : numberArg(v, kRoutine);
  if (mm) return mmToPixels(s, axis, n);
  return scale != 0 ? n * scale : n;
}

}  // namespace

bool deletedAfterUse(std::string_view name) {
  if (cp850::upper(baseName(name)).rfind("CB0", 0) != 0) return false;
  const std::string folder = withoutDrive(fs::splitFolder(name).first);
  return folder.empty() || inScratchFolder(folder);
}

void drawPicture(printing::PrintSurface& s, std::vector<Value>& args) {
  const Value& file = argAt(args, 0);
  const std::string name = file.isText() ? file.asText() : std::string();
  if (text::isBlank(name)) {
    s.TextOut(kNoPicture);
    return;
  }
  const Outcome<printing::Image> picture = printing::loadImage(fs::mapPath(name));
  if (!picture) {
    s.TextOut(kNoPicture);
    return;
  }
  const Value& scaleArg = argAt(args, 2);
  const double scale = scaleArg.isNil() ? 0 : numberArg(scaleArg, kRoutine);
  const Value& mmArg = argAt(args, 3);
  if (!mmArg.isNil() && !mmArg.isLogical()) argumentFailure(kRoutine);
  const bool mm = mmArg.asBool();
  const Value& rectArg = argAt(args, 1);
  if (!rectArg.isArray() || rectArg.asArray()->size() < 4) argumentFailure(kRoutine);
  Array& rect = *rectArg.asArray();

  const double x = position(rect[0], s, mm, "X").value_or(s.PosX());
  const double y = position(rect[1], s, mm, "Y").value_or(s.PosY() - s.CharHeight());
  const double w = extent(rect[2], s, mm, scale, "X");
  const double h = extent(rect[3], s, mm, scale, "Y");
  // Written back only after all four values are known, so a failing element leaves the caller's
  // array as it was. The values stay unrounded: 41 scaled by 0.5 is stored as 20.5 but drawn as
  // 20.
  rect[0] = Value(x), rect[1] = Value(y), rect[2] = Value(w), rect[3] = Value(h);
  s.DrawBitmap(picture.value(), whole(x), whole(y), whole(w), whole(h));

  if (deletedAfterUse(name)) {
    (void)fs::remove(name);
    // "TEMP\cb0500.bmp" leads to "TEMP\cb0500.PNG". When the picture was itself that file it is
    // already gone, and the load in deleteIfPicture fails without harm.
    deleteIfPicture(fs::splitFolder(name).first + baseName(name) + ".PNG");
  }
}

Value BMP(std::vector<Value>& args) {
  drawPicture(requireJobSurface(kRoutine), args);
  return Value();
}

}  // namespace tavro::engine
