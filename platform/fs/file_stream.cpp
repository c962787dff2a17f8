/*
 * Connects std::streambuf to a File through one fixed buffer per direction. Reading refills the
 * buffer in underflow and writing empties it in drain. Both keep a File error in status_ and move
 * no more data after it, so callers must look there to tell a failure from a plain end of file.
 */
#include "platform/fs/file_stream.h"

#include <string_view>

namespace tavro::fs {

FileReadBuf::int_type FileReadBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (!status_) return traits_type::eof();
  Outcome<std::size_t> got = file_.read(buffer_.data(), buffer_.size());
  if (!got) {
    status_ = got.error();
    return traits_type::eof();
  }
  if (got.value() == 0) return traits_type::eof();
  end_ += got.value();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got.value());
  return traits_type::to_int_type(*gptr());
}

FileReadBuf::pos_type FileReadBuf::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) {
  if (dir != std::ios_base::cur || !(which & std::ios_base::in)) return pos_type(off_type(-1));
  // end_ belongs to the end of the buffer, so the unread characters are taken off. With start_ 10,
  // end_ 110 and 70 characters unread, the stream stands at 30.
  const std::uint64_t here = end_ - static_cast<std::uint64_t>(egptr() - gptr()) - start_;
  if (off == 0) return pos_type(static_cast<off_type>(here));
  return seekpos(pos_type(static_cast<off_type>(here) + off), which);
}

FileReadBuf::pos_type FileReadBuf::seekpos(pos_type pos, std::ios_base::openmode which) {
  if (!(which & std::ios_base::in) || off_type(pos) < 0) return pos_type(off_type(-1));
  const std::uint64_t target = start_ + static_cast<std::uint64_t>(off_type(pos));
  if (Status s = file_.seek(target); !s) {
    status_ = s;
    return pos_type(off_type(-1));
  }
  end_ = target;
  // An empty get area forces the next read into underflow, which refills from the new position
  // instead of serving old bytes.
  setg(buffer_.data(), buffer_.data(), buffer_.data());
  return pos;
}

bool FileWriteBuf::drain() {
  if (pbase() == pptr()) return status_.ok();
  if (status_) status_ = file_.write(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return status_.ok();
}

FileWriteBuf::int_type FileWriteBuf::overflow(int_type c) {
  // After a successful drain the buffer is empty, so the character below is sure to fit; an eof
  // argument only flushes.
  if (!drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int FileWriteBuf::sync() { return drain() ? 0 : -1; }

}  // namespace tavro::fs
