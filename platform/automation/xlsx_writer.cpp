/*
 * Turns sheets into an xlsx file with libxlsxwriter and puts it in place of the target in one
 * step. saveWorkbook makes a private folder beside the target and has writeXlsx build the file
 * there; writeXlsx calls writeRaw for the library's own output and, where a sheet needs what the
 * library cannot write, passes that through patchWorkbook. The finished file is synced and renamed
 * over the target. Within a sheet the order is cells, columns, page, and styles become library
 * formats through Formats. Errors from the library and the system both end as a refusal.
 */
#include "platform/automation/xlsx_writer.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>

#include "platform/automation/number_format.h"
#include "platform/automation/palette.h"
#include "platform/automation/refusal.h"
#include "platform/automation/scratch_folder.h"
#include "platform/automation/xlsx_patch.h"
#include "platform/codepage/cp850.h"
#include "platform/fs/files.h"

namespace tavro::automation {
namespace {


// `what` says which part of the work failed, in front of the library's own text.
void check(lxw_error err, const char* what) {
  if (err != LXW_NO_ERROR) refuseSave(std::string(what) + ": " + lxw_strerror(err));
}

// A line style without a counterpart here gives no border.
std::uint8_t borderStyle(int line) {
  switch (line) {
    case xl::kContinuous: return LXW_BORDER_THIN;
    case xl::kDash: return LXW_BORDER_DASHED;
    case xl::kDot: return LXW_BORDER_DOTTED;
    case xl::kDouble: return LXW_BORDER_DOUBLE;
    default: return LXW_BORDER_NONE;
  }
}

// LXW_ALIGN_NONE is 0, which the caller takes as "set nothing", so an unlisted value keeps the
// library's default.
std::uint8_t horizontal(int a) {
  switch (a) {
    case xl::kLeft: return LXW_ALIGN_LEFT;
    case xl::kCenter: return LXW_ALIGN_CENTER;
    case xl::kRight: return LXW_ALIGN_RIGHT;
    case xl::kJustify: return LXW_ALIGN_JUSTIFY;
    case xl::kDistributed: return LXW_ALIGN_DISTRIBUTED;
    case xl::kCenterAcross: return LXW_ALIGN_CENTER_ACROSS;
    case xl::kFill: return LXW_ALIGN_FILL;
    default: return LXW_ALIGN_NONE;
  }
}

// Shares some input values with horizontal, such as kCenter, but the library has separate
// constants for the two directions, so the functions cannot be merged.
std::uint8_t vertical(int a) {
  switch (a) {
    case xl::kTop: return LXW_ALIGN_VERTICAL_TOP;
    case xl::kCenter: return LXW_ALIGN_VERTICAL_CENTER;
    case xl::kJustify: return LXW_ALIGN_VERTICAL_JUSTIFY;
    case xl::kDistributed: return LXW_ALIGN_VERTICAL_DISTRIBUTED;
    default: return LXW_ALIGN_NONE;  // bottom, the default
  }
}

// The writer takes a colour of 0 for "automatic": black has its own value.
lxw_color_t writerColour(std::uint32_t rgb) { return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb; }

// One format per style actually used, made on first use.
class Formats {
 public:
  Formats(lxw_workbook* book, const StyleTable& styles) : book_(book), styles_(styles), made_(styles.size()) {}

  // The id must be below the size the style table had when this object was made, as made_ does not
  // grow. The formats belong to the workbook, so the pointers are valid until it is closed and are
  // not freed here.
  lxw_format* operator[](std::uint32_t id) {
    if (made_[id]) return made_[id];
    const Style& s = styles_[id];
    lxw_format* f = workbook_add_format(book_);
    format_set_font_name(f, cp850::toUtf8(styles_.textAt(s.font)).c_str());
    format_set_font_size(f, s.size);
    if (s.bold) format_set_bold(f);
    if (s.italic) format_set_italic(f);
    if (s.underline == xl::kUnderlineSingle) format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (s.underline == xl::kUnderlineDouble) format_set_underline(f, LXW_UNDERLINE_DOUBLE);
    if (s.strikethrough) format_set_font_strikeout(f);
    if (s.superscript) format_set_font_script(f, LXW_FONT_SUPERSCRIPT);
    if (s.subscript) format_set_font_script(f, LXW_FONT_SUBSCRIPT);
    if (s.shadow) format_set_font_shadow(f);
    if (s.outline) format_set_font_outline(f);
    // A colour without a palette value is left unset, which keeps the library's automatic colour.
    if (auto rgb = paletteRgb(s.fontColour)) format_set_font_color(f, writerColour(*rgb));
    if (auto rgb = paletteRgb(s.fill)) {
      // A background colour shows only under a pattern, so a fill needs the solid one as well.
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, writerColour(*rgb));
    }
    format_set_left(f, borderStyle(s.border[kEdgeLeft]));
    format_set_right(f, borderStyle(s.border[kEdgeRight]));
    format_set_top(f, borderStyle(s.border[kEdgeTop]));
    format_set_bottom(f, borderStyle(s.border[kEdgeBottom]));
    if (auto h = horizontal(s.horizontal)) format_set_align(f, h);
    if (auto v = vertical(s.vertical)) format_set_align(f, v);
    if (s.wrap) format_set_text_wrap(f);
    if (s.numberFormat != 0) format_set_num_format(f, cp850::toUtf8(fileNumberFormat(styles_.textAt(s.numberFormat))).c_str());
    return made_[id] = f;
  }

 private:
  lxw_workbook* book_;
  const StyleTable& styles_;
  std::vector<lxw_format*> made_;
};

void writeColumns(lxw_worksheet* ws, const Sheet& sheet, Formats& formats) {
  // Every column carries the sheet's default look: cells typed in later take it.
  lxw_format* plain = formats[sheet.defaultStyleId()];
  double standard = sheet.standardWidth();
  // `next` is the first column, counted from 1, that has not been written yet. Columns must come
  // in ascending order. With entries for 3 and 5 the calls cover A:B, C, D, E and then F to the
  // last column, so no column is left out or set twice.
  int next = 1;
  for (const auto& [col, c] : sheet.columns()) {
    if (col > next) check(worksheet_set_column(ws, next - 1, col - 2, standard, plain), "colunas");
    // A negative width means the column has none of its own and takes the sheet's standard width.
    check(worksheet_set_column(ws, col - 1, col - 1, c.width >= 0 ? c.width : standard,
                               c.styled ? formats[c.style] : plain),
          "colunas");
    next = col + 1;
  }
  if (next <= kMaxColumn) check(worksheet_set_column(ws, next - 1, kMaxColumn - 1, standard, plain), "colunas");
}

// Gives whether a formula was written.
bool writeCells(lxw_worksheet* ws, const Sheet& sheet, Formats& formats, const std::string& shown) {
  bool formulas = false;
  std::string utf8;
  // With constant_memory on, the library flushes a row once a later one begins, so rows must come
  // in ascending order.
  for (const auto& [row, cells] : sheet.rows()) {
    for (const SheetCell& c : cells) {
      // The library counts rows and columns from 0, the sheet from 1.
      lxw_row_t r = row - 1;
      lxw_col_t col = c.col - 1;
      lxw_format* f = formats[c.style];
      lxw_error err = LXW_NO_ERROR;
      switch (c.kind) {
        // An empty cell is still written, because its format would otherwise be lost.
        case CellKind::Blank: err = worksheet_write_blank(ws, r, col, f); break;
        case CellKind::Number:
        case CellKind::Date: err = worksheet_write_number(ws, r, col, c.number, f); break;
        case CellKind::Logical: err = worksheet_write_boolean(ws, r, col, c.number != 0, f); break;
        case CellKind::Text:
          utf8 = cp850::dataToUtf8(sheet.textOf(c));
          err = worksheet_write_string(ws, r, col, utf8.c_str(), f);
          break;
        case CellKind::Formula:
          // Formula text is kept without the leading "=", which is added for the library.
          utf8 = "=" + cp850::dataToUtf8(sheet.textOf(c));
          err = worksheet_write_formula(ws, r, col, utf8.c_str(), f);
          formulas = true;
          break;
      }
      // Checked here and not through check(), so that the refusal can name the cell, as in "B7",
      // after the workbook.
      if (err != LXW_NO_ERROR)
        refuseSave(shown + ": " + columnName(c.col) + std::to_string(row) + ": " + lxw_strerror(err));
    }
  }
  return formulas;
}

void writePage(lxw_worksheet* ws, const Sheet& sheet) {
  const PageSetup& p = sheet.page();
  if (p.orientation == xl::kLandscape) worksheet_set_landscape(ws);
  else worksheet_set_portrait(ws);
  worksheet_set_paper(ws, static_cast<std::uint8_t>(p.paperSize));
  // The library takes margins in inches, of which 72 points make one.
  worksheet_set_margins(ws, p.leftMargin / 72, p.rightMargin / 72, p.topMargin / 72, p.bottomMargin / 72);
  if (p.titleRows) check(worksheet_repeat_rows(ws, p.titleRows->first - 1, p.titleRows->second - 1), "t\xA1tulos");

  // A picture shows where its part of the header holds "&G"; the writer wants exactly
  // one picture per "&G".
  static constexpr const char* kCodes[] = {"&L", "&C", "&R"};
  std::string header;
  std::string pictures[kHeaderParts];
  for (int i = 0; i < kHeaderParts; ++i) {
    std::string part = cp850::toUtf8(p.header[i]);
    std::size_t g = part.find("&G");
    // Keeps the first "&G" only if the part has a picture, and drops the others. "A&GB&GC" becomes
    // "A&GBC" with a picture and "ABC" without one.
    if (g != std::string::npos) {
      std::string rest = part.substr(g + 2);
      for (std::size_t k; (k = rest.find("&G")) != std::string::npos;) rest.erase(k, 2);
      part = part.substr(0, g + (p.headerPicture[i].empty() ? 0 : 2)) + rest;
      if (!p.headerPicture[i].empty()) pictures[i] = p.headerPicture[i];
    }
    // Empty parts leave no code behind, so a header with nothing in it stays an empty string.
    if (!part.empty()) header += kCodes[i] + part;
  }
  if (header.size() > LXW_HEADER_FOOTER_MAX) refuseSave("cabe\x87" "alho maior que 255 caracteres");
  lxw_header_footer_options head{};
  head.margin = p.headerMargin / 72;
  // These point into `pictures`, which has to live until the call that sets the header has
  // returned.
  head.image_left = pictures[0].empty() ? nullptr : pictures[0].data();
  head.image_center = pictures[1].empty() ? nullptr : pictures[1].data();
  head.image_right = pictures[2].empty() ? nullptr : pictures[2].data();
  check(worksheet_set_header_opt(ws, header.c_str(), &head), "cabe\x87" "alho");
  lxw_header_footer_options foot{};
  foot.margin = p.footerMargin / 72;
  check(worksheet_set_footer_opt(ws, "", &foot), "rodap\x82");
  // The options take a margin of 0 for "the default"; the worksheet's own fields (its
  // structure is the library's public one) take it as given.
  ws->margin_header = p.headerMargin / 72;
  ws->margin_footer = p.footerMargin / 72;
}

// Gives "." for "a.xlsx", "/" for "/a.xlsx" and "/x" for "/x/a.xlsx".
std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The writer's own English lines about a failure (to stderr) stay off the terminal: the
// failure reaches the user as a refusal.
class QuietWriter {
 public:
  // stderr is swapped for the whole process, so lines from other code are lost too while this
  // object lives. If /dev/null cannot be opened, stderr stays as it was.
  QuietWriter() : shown_(stderr), sink_(std::fopen("/dev/null", "we")) {
    if (sink_) stderr = sink_;
  }
  ~QuietWriter() {
    // Put back before the sink is closed, so that stderr never names a closed stream.
    stderr = shown_;
    if (sink_) std::fclose(sink_);
  }
  QuietWriter(const QuietWriter&) = delete;
  QuietWriter& operator=(const QuietWriter&) = delete;

 private:
  FILE* shown_;
  FILE* sink_;
};

// Prefers the system's error and falls back on the library's text when `err` is 0. That works only
// because callers clear errno just before the call they report on.
[[noreturn]] void refuseWrite(int err, const std::string& shown, const std::string& why) {
  if (err != 0) refuseSave(Error::system(err, "", shown));
  refuseSave(shown + ": " + why);
}

// The sheets in rows written in order (the writer keeps one row in memory), into a
// file in `work`; gives the patches the writer's file still needs.
std::vector<SheetPatch> writeRaw(const std::vector<const Sheet*>& sheets, const std::string& raw,
                                 const std::string& work, const std::string& shown) {
  QuietWriter quiet;
  lxw_workbook_options options{};
  // Rows in order, one in memory; the writer keeps the scratch file of a sheet without
  // cells open, so that one (which needs no memory) is written the usual way.
  bool cells = true;
  // One sheet without cells is enough to turn constant memory off for the whole workbook, as the
  // option is not per sheet.
  for (const Sheet* sheet : sheets) cells = cells && !sheet->rows().empty();
  options.constant_memory = cells ? LXW_TRUE : LXW_FALSE;
  options.tmpdir = const_cast<char*>(work.c_str());
  errno = 0;
  lxw_workbook* book = workbook_new_opt(raw.c_str(), &options);
  if (!book) refuseWrite(errno, shown, "sem mem\xA2ria");
  std::vector<SheetPatch> patches;
  try {
    for (const Sheet* sheet : sheets) {
      lxw_worksheet* ws = workbook_add_worksheet(book, cp850::toUtf8(sheet->name()).c_str());
      if (!ws) refuseSave("planilha " + sheet->name());
      // Made anew for each sheet, because style ids are indexes into that sheet's own table.
      Formats formats(book, sheet->styles());
      SheetPatch patch;
      patch.formulas = writeCells(ws, *sheet, formats, shown);
      // After the cells: a styled column widens the writer's row to every column.
      writeColumns(ws, *sheet, formats);
      writePage(ws, *sheet);
      // Sheets are numbered by position from 1, which is how patchWorkbook finds their entries in
      // the archive.
      patch.sheet = static_cast<int>(patches.size()) + 1;
      patch.draft = sheet->page().draft;
      patch.merges = sheet->merges();
      patches.push_back(std::move(patch));
    }
  } catch (...) {
    // Closing is also what frees the book. It may leave a file behind, which writeXlsx removes.
    workbook_close(book);
    throw;
  }
  errno = 0;
  // Assembles and writes the file, and frees the book even if it fails. It stands outside the try
  // block, whose handler would close the book a second time.
  lxw_error err = workbook_close(book);
  if (err != LXW_NO_ERROR) refuseWrite(errno, shown, lxw_strerror(err));
  return patches;
}

}  // namespace

void writeXlsx(const std::vector<const Sheet*>& sheets, const std::string& path, const std::string& shown) {
  ScratchFolder work(systemScratchFolder(), "tavroxl-w");  // the writer's own scratch files
  if (!work.ok()) refuseSave(Error::system(errno, "pasta tempor\xA0ria", systemScratchFolder()));
  const std::string raw = path + ".raw";
  // -1 means not open, which tells the handler below what it still has to close.
  int in = -1, out = -1;
  try {
    std::vector<SheetPatch> patches = writeRaw(sheets, raw, work.path(), shown);
    std::erase_if(patches, [](const SheetPatch& p) { return !p.needed(); });
    // Most sheets need no patch: the writer's file is the workbook.
    if (patches.empty()) {
      // Both names are in the same folder, so this is a plain rename without a copy.
      if (::rename(raw.c_str(), path.c_str()) != 0) refuseSave(Error::system(errno, "", shown));
      return;
    }
    in = ::open(raw.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) refuseSave(Error::system(errno, "", shown));
    // O_EXCL makes an existing file an error: patchWorkbook counts its offsets from 0 and needs an
    // empty output.
    out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) refuseSave(Error::system(errno, "", shown));
    patchWorkbook(in, out, patches, shown);
    ::close(in);
    in = -1;
    // Some write errors are reported only at close, so the result counts. `out` is cleared before
    // the refusal, or the handler would close the descriptor twice.
    const int closed = ::close(out);
    out = -1;
    if (closed != 0) refuseSave(Error::system(errno, "", shown));
    ::unlink(raw.c_str());
  } catch (...) {
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    ::unlink(raw.c_str());
    ::unlink(path.c_str());
    throw;
  }
}

void saveWorkbook(const Workbook& book, const std::string& path) {
  // A read-only file is never replaced, as a spreadsheet program keeps a read-only
  // document; judged by its mode bits, so that root is refused too.
  if (fs::isReadOnlyFile(path)) refuseSave(Error::refused("arquivo somente para leitura", path));
  std::string folder = folderOf(path);
  // A folder beside the target is on the same file system, which the final rename needs to replace
  // the file in one step.
  ScratchFolder beside(folder, ".tavroxl-");
  if (!beside.ok()) refuseSave(Error::system(errno, "", folder));
  std::string fresh = beside.path() + "/book.xlsx";
  std::vector<const Sheet*> sheets;
  for (const auto& s : book.sheets()) sheets.push_back(s.get());
  writeXlsx(sheets, fresh, path);
  // The data must be on disk before the rename; otherwise a crash could leave the target's name on
  // an incomplete file. On Linux fsync works on a descriptor opened for reading.
  int fd = ::open(fresh.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    // Saved first, because close may change errno.
    int err = errno;
    if (fd >= 0) ::close(fd);
    refuseSave(Error::system(err, "", path));
  }
  ::close(fd);
  if (::rename(fresh.c_str(), path.c_str()) != 0) refuseSave(Error::system(errno, "", path));
}

}  // namespace tavro::automation
