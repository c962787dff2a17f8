// One dBASE III table (.DBF, version 0x03) on disk, with xBase record navigation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/field.h"
#include "platform/fs/file.h"
#include "platform/outcome/outcome.h"

namespace tavro::dbf {

// Shared opens read and may be held by many (flock LOCK_SH); exclusive opens may
// write and refuse every other open (LOCK_EX). A refused lock is a SharingViolation.
enum class OpenMode { Shared, Exclusive };

class Table {
 public:
  Table() = default;
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Writes an empty table. With mustBeNew an existing file fails with code EEXIST
  // (scratch tables: draw a new number). A table that another open holds is refused.
  static Status create(std::string_view path, const std::vector<Field>& fields,
                       bool mustBeNew = false);

  // A new scratch table, open exclusive from the moment it exists (so no clean-up can
  // take it for a leftover) and used through that descriptor only. Code EEXIST
  // when the name is taken.
  Status createNew(std::string_view path, const std::vector<Field>& fields);
  // Deletes the file while the lock is still held, then closes.
  Status closeAndRemove();

  Status open(std::string_view path, OpenMode mode);
  Status flush();  // header (date, record count) and end mark written
  Status close();  // flushes; a closed table can be opened again
  bool isOpen() const { return fd_ >= 0; }
  bool exclusive() const { return mode_ == OpenMode::Exclusive; }
  const std::string& path() const { return path_; }

  const std::vector<Field>& fields() const { return fields_; }
  int fieldIndex(std::string_view name) const;  // -1 when the table has no such field

  // Navigation. An empty table stands at record 1 with BOF and EOF both set.
  std::uint32_t recordCount() const { return count_; }  // deleted records included
  std::uint32_t recno() const { return recno_; }        // count + 1 on the phantom record
  bool bof() const { return bof_; }
  bool eof() const { return eof_; }
  Status goTop();
  Status goBottom();
  Status goTo(std::uint32_t recno);  // out of range: the phantom record, EOF
  // Forward past the last record: the phantom record (count + 1) with EOF.
  // Back past the first: stays on the first with BOF.
  Status skip(long count = 1);
  // The current record read again where a move's read failed; BOF and EOF stay.
  Status reread();

  // Reads records ahead in large blocks while the table is open exclusive (nothing else
  // can change it), for a walk through a table this process owns, and writes changed
  // records back a block at a time: when the walk leaves the block, and at every flush.
  // A record already read is not read again, so a read failure shows only at the block
  // that meets it; a write failure shows at the move or flush that writes the block.
  Status setReadAhead(bool on);

  // Raw field bytes of the current record, exactly as stored; blanks on the phantom.
  std::string field(int index) const;
  // The same bytes, valid until the next move or change.
  std::string_view fieldView(int index) const;
  std::string field(std::string_view name) const;  // "" for an unknown name
  // Stores the bytes cut or blank-padded to the field's width.
  Status replace(int index, std::string_view bytes);
  Status replace(std::string_view name, std::string_view bytes);

  // Typed views: numbers parsed from the trimmed text (blank is 0), logicals T/t/Y/y.
  double number(int index) const;
  bool logical(int index) const;
  Status setNumber(int index, double value);  // right-aligned; too wide gives asterisks
  Status setLogical(int index, bool value);

  bool deleted() const;
  Status markDeleted();
  Status recall();

  Status appendBlank();  // the new record becomes current
  Status pack();         // drops deleted records; goes to the top
  Status zap();          // drops all records

  // Fixed-width text import: CR LF, CR, LF and LF CR each end a record, 0x1A is dropped,
  // the line's bytes fill the fields in order (short lines blank-padded, long ones cut),
  // an empty line gives a blank record, an unterminated last line gives one too.
  // The last record appended becomes current.
  Status appendFrom(std::string_view path);
  Status appendFrom(fs::File& source);  // from its current position
  // Fixed-width text export: every record as all fields at full width and CR LF, then
  // one 0x1A. The record pointer is left where it was.
  Status copyTo(std::string_view path);
  Status copyTo(fs::File& target);  // at its current position

 private:
  Status attach(int fd, OpenMode mode, const std::string& path);  // reads the header
  Status load();                       // reads the current record into record_
  Status store();                      // writes record_ back when changed
  Status writable() const;
  Error invalidHere(std::string why) const;  // an Invalid failure naming this table
  Status moveTo(std::uint32_t recno);  // store, then position
  std::uint64_t recordOffset(std::uint32_t recno) const;

  int fd_ = -1;
  OpenMode mode_ = OpenMode::Shared;
  std::string path_;
  std::vector<Field> fields_;
  std::uint16_t headerLength_ = 0;
  std::uint16_t recordLength_ = 0;
  std::uint32_t count_ = 0;
  std::uint32_t recno_ = 1;
  bool bof_ = true;
  bool eof_ = true;
  bool headerDirty_ = false;

  std::string record_;  // current record, deletion flag first
  bool dirty_ = false;

  // The read-ahead block: a record stored while it is in the block goes into the block;
  // other changes of the file write the block back first, or drop it.
  bool loadFromBlock(Status& written);
  Status writeBlock();  // the block's changed records into the file
  Status settleBlock();  // written back, then dropped
  void dropBlock() {
    blockCount_ = 0;
    blockDirty_ = false;
  }
  bool holds(std::uint32_t recno) const {
    return blockCount_ > 0 && recno >= blockFirst_ && recno - blockFirst_ < blockCount_;
  }
  bool readAhead_ = false;
  bool blockDirty_ = false;
  std::string block_;
  std::uint32_t blockFirst_ = 0;
  std::uint32_t blockCount_ = 0;
};

}  // namespace tavro::dbf
