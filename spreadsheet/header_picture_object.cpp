/*
 * Reads and writes the file name of one header picture, which lives in the sheet's page settings
 * and not in this object.
 */
#include "spreadsheet/header_picture_object.h"

#include "platform/automation/picture_file.h"
#include "platform/fs/path.h"

namespace tavro::spreadsheet::excel {

Value HeaderPictureObject::read(const std::string& n) {
  if (n == "FILENAME") return Value(sheet_->page().headerPicture[part_]);
  unknown(n);
}

void HeaderPictureObject::write(const std::string& n, const Value& v) {
  if (n != "FILENAME") unknown(n);
  std::string path = fs::mapPath(text(v));
  // Checked before the store, so a refused file leaves the earlier picture in place. The message
  // shows the path as the caller gave it.
  if (auto why = automation::pictureProblem(path)) automation::refuse(*why + ": " + text(v));
  sheet_->page().headerPicture[part_] = path;
}

}  // namespace tavro::spreadsheet::excel
