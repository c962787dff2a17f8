#include "platform/automation/xlsx_patch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>

#include "platform/automation/refusal.h"
#include "platform/fs/retried_io.h"

namespace tavro::automation {
namespace {


std::uint32_t get(const std::string& b, std::size_t at, int bytes) {
  if (at + bytes > b.size()) refuseSave("arquivo ZIP truncado");
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

void put(std::string& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

std::string inflateRaw(const std::string& data, std::size_t size) {
  std::string out(size, '\0');
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) refuseSave("zlib");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  if (rc != Z_STREAM_END || z.total_out != size) refuseSave("entrada ZIP ileg\xA1vel");
  return out;
}

std::string deflateRaw(const std::string& data) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) refuseSave("zlib");
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) refuseSave("zlib");
  out.resize(z.total_out);
  return out;
}

// Sets attribute `name` of the first `element` to `value`.
void setAttribute(std::string& xml, const std::string& element, const std::string& name, const std::string& value) {
  std::size_t at = xml.find("<" + element + " ");
  std::size_t end = at == std::string::npos ? at : xml.find('>', at);
  if (end == std::string::npos) refuseSave("planilha sem " + element);
  std::size_t attr = xml.find(" " + name + "=\"", at);
  if (attr != std::string::npos && attr < end) {
    std::size_t from = attr + name.size() + 3, to = xml.find('"', from);
    xml.replace(from, to - from, value);
  } else {
    xml.insert(at + element.size() + 1, " " + name + "=\"" + value + "\"");
  }
}

std::string patched(std::string xml, const PagePatch& p) {
  if (p.noHeaderMargin) setAttribute(xml, "pageMargins", "header", "0");
  if (p.noFooterMargin) setAttribute(xml, "pageMargins", "footer", "0");
  if (!p.draft) return xml;
  std::size_t at = xml.find("<pageSetup");
  if (at != std::string::npos) return xml.insert(at + 10, " draft=\"1\"");
  // No page setup written: it follows the margins.
  std::size_t margins = xml.find("<pageMargins");
  std::size_t end = margins == std::string::npos ? margins : xml.find("/>", margins);
  if (end == std::string::npos) refuseSave("planilha sem margens");
  return xml.insert(end + 2, "<pageSetup draft=\"1\"/>");
}

const PagePatch* patchFor(const std::string& name, const std::vector<PagePatch>& patches) {
  for (const PagePatch& p : patches)
    if (name == "xl/worksheets/sheet" + std::to_string(p.sheet) + ".xml") return &p;
  return nullptr;
}

std::string readAll(int fd) {
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t got = fs::readSome(fd, buf, sizeof buf);
    if (got < 0) refuseSave(Error::system(errno, ""));
    if (got == 0) return out;
    out.append(buf, static_cast<std::size_t>(got));
  }
}

}  // namespace

std::string patchPagesInZip(const std::string& zip, const std::vector<PagePatch>& patches) {
  if (zip.size() < 22) refuseSave("arquivo ZIP truncado");
  // The end record sits in the last 64 KiB (its comment is at most that long).
  std::size_t end = std::string::npos;
  for (std::size_t i = zip.size() - 22 + 1; i-- > 0 && zip.size() - i <= 22 + 65535;)
    if (get(zip, i, 4) == 0x06054b50) {
      end = i;
      break;
    }
  if (end == std::string::npos) refuseSave("arquivo ZIP sem diret\xA2rio");
  std::uint32_t count = get(zip, end + 10, 2);
  std::size_t dir = get(zip, end + 16, 4);

  std::string body, central;
  for (std::uint32_t e = 0; e < count; ++e) {
    if (get(zip, dir, 4) != 0x02014b50) refuseSave("diret\xA2rio ZIP corrompido");
    std::uint16_t method = get(zip, dir + 10, 2);
    std::uint32_t crc = get(zip, dir + 16, 4), csize = get(zip, dir + 20, 4), usize = get(zip, dir + 24, 4);
    std::uint32_t nlen = get(zip, dir + 28, 2), xlen = get(zip, dir + 30, 2), clen = get(zip, dir + 32, 2);
    std::size_t local = get(zip, dir + 42, 4);
    if (dir + 46 + nlen > zip.size()) refuseSave("diret\xA2rio ZIP corrompido");
    std::string name = zip.substr(dir + 46, nlen);
    if (get(zip, local, 4) != 0x04034b50) refuseSave("entrada ZIP corrompida");
    std::size_t data = local + 30 + get(zip, local + 26, 2) + get(zip, local + 28, 2);
    if (data + csize > zip.size()) refuseSave("entrada ZIP truncada");
    std::string bytes = zip.substr(data, csize);
    if (const PagePatch* patch = patchFor(name, patches)) {
      std::string xml = method == 8 ? inflateRaw(bytes, usize) : bytes;
      xml = patched(std::move(xml), *patch);
      crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(xml.data()), static_cast<uInt>(xml.size())));
      usize = static_cast<std::uint32_t>(xml.size());
      bytes = deflateRaw(xml);
      method = 8;
      csize = static_cast<std::uint32_t>(bytes.size());
    }
    std::uint32_t offset = static_cast<std::uint32_t>(body.size());
    std::uint32_t time = get(zip, dir + 12, 2), date = get(zip, dir + 14, 2);
    // What the local and the central header share: version needed, flags (none: the
    // sizes stand here), method, time, date, CRC, sizes, name length, no extra field.
    auto shared = [&](std::string& out) {
      for (auto [value, bytes] : {std::pair<std::uint32_t, int>{20, 2}, {0, 2}, {method, 2}, {time, 2}, {date, 2},
                                  {crc, 4}, {csize, 4}, {usize, 4}, {nlen, 2}, {0, 2}})
        put(out, value, bytes);
    };
    put(body, 0x04034b50, 4);
    shared(body);
    body += name;
    body += bytes;

    put(central, 0x02014b50, 4);
    put(central, get(zip, dir + 4, 2), 2);
    shared(central);
    put(central, 0, 2);
    put(central, 0, 2);
    put(central, get(zip, dir + 36, 2), 2);
    put(central, get(zip, dir + 38, 4), 4);
    put(central, offset, 4);
    central += name;
    dir += 46 + nlen + xlen + clen;
  }
  std::uint32_t centralAt = static_cast<std::uint32_t>(body.size());
  body += central;
  put(body, 0x06054b50, 4);
  put(body, 0, 2);
  put(body, 0, 2);
  put(body, count, 2);
  put(body, count, 2);
  put(body, static_cast<std::uint32_t>(central.size()), 4);
  put(body, centralAt, 4);
  put(body, 0, 2);
  return body;
}

void patchPages(const std::string& path, const std::vector<PagePatch>& patches) {
  int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) refuseSave(Error::system(errno, "", path));
  std::string zip;
  try {
    zip = readAll(in);
  } catch (...) {
    ::close(in);
    throw;
  }
  ::close(in);
  std::string patched = patchPagesInZip(zip, patches);
  std::string fresh = path + ".page";
  int out = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) refuseSave(Error::system(errno, "", fresh));
  fs::IoCount put = fs::writeAll(out, patched.data(), patched.size());
  if (put.error) {
    ::close(out);
    ::unlink(fresh.c_str());
    refuseSave(Error::system(put.error, "", fresh));
  }
  if (::close(out) != 0 || ::rename(fresh.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(fresh.c_str());
    refuseSave(Error::system(err, "", path));
  }
}

}  // namespace tavro::automation
