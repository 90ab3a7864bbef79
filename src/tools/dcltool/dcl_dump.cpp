#include "tools/dcltool/dcl_dump.h"

#include <cstdio>
#include <map>
#include <string_view>

#include "base/convert_error.h"
#include "base/cp1251.h"
#include "format/field_io.h"
#include "model/declaration.h"
#include "storage/document_storage.h"

std::string PrintableText(const std::string& text) {
  std::string safe;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '\\' || c == '"') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", u);
      safe += buf;
    } else {
      safe += c;
    }
  }
  return cp1251::ToUtf8(safe);
}

namespace {
// A header field as far as the block holds it.
std::string HeaderPart(const std::vector<uint8_t>& b, size_t offset, size_t width) {
  if (offset >= b.size()) return std::string();
  size_t n = std::min(width, b.size() - offset);
  return std::string(reinterpret_cast<const char*>(b.data()) + offset, n);
}

void PrintHeader(const std::vector<uint8_t>& b, uint64_t notRead, std::ostream& out) {
  out << "size: " << b.size() + notRead << " bytes\n";
  out << "magic: \"" << PrintableText(HeaderPart(b, 0, 4)) << "\"\n";
  if (b.size() > 4) out << "name: \"" << PrintableText(HeaderPart(b, 4, 20)) << "\"\n";
  if (b.size() > 24)
    out << "version: \"" << PrintableText(HeaderPart(b, 24, 2)) << "\" \""
        << PrintableText(HeaderPart(b, 26, 2)) << "\"\n";
  if (b.size() > 28) out << "reserved: \"" << PrintableText(HeaderPart(b, 28, 32)) << "\"\n";
}

// The name of the field at each place of the block, as the declaration's
// reader meets it: the reader goes by the field lists, so the names are the
// lists' names, and a field is named wherever the reader's way through the
// document (flags, counts, nested streams) puts it. A damaged document is
// named as far as the reader got.
class FieldNames : public format::FieldTap {
 public:
  explicit FieldNames(const std::vector<uint8_t>& bytes) {
    try {
      mTDeclaration declaration(0);
      declaration.LoadFromBlock(bytes.data(), static_cast<uint32_t>(bytes.size()), this);
    } catch (...) {
      // Named as far as it could be read; the walk below reports the damage.
    }
  }
  void OnField(uint32_t position, const format::Field& field, int element) override {
    std::string name(field.name);
    if (element >= 0) name += "[" + std::to_string(element) + "]";
    names_.emplace(position, std::move(name));
  }
  const std::string* At(size_t position) const {
    auto it = names_.find(static_cast<uint32_t>(position));
    return it == names_.end() ? nullptr : &it->second;
  }

 private:
  std::map<uint32_t, std::string> names_;
};

bool AllZero(const std::vector<uint8_t>& b, size_t from) {
  for (size_t i = from; i < b.size(); ++i)
    if (b[i] != 0) return false;
  return true;
}
}  // namespace

bool DumpDocument(const std::vector<uint8_t>& bytes, std::ostream& out, uint64_t notRead) {
  PrintHeader(bytes, notRead, out);
  size_t offset = 0;
  try {
    if (bytes.empty()) throw mEBadStorage(storage_msg::kBadFormat, 0);
    mTStorageReader reader;
    reader.OpenHeader(bytes.data(), static_cast<uint32_t>(bytes.size()), true);
    out << "document: \"" << PrintableText(reader.DocumentName()) << "\" version "
        << reader.VersionMajor() << "." << reader.VersionMinor() << "\n";
    const FieldNames names(bytes);
    int field = 0;
    bool inStream = false;
    while ((offset = static_cast<size_t>(reader.Position())) < bytes.size()) {
      // Blocks are zero-filled: a block larger than its document ends in zeros.
      if (bytes[offset] == 0 && AllZero(bytes, offset)) {
        if (notRead == 0)
          out << "(" << bytes.size() - offset << " zero bytes to the end)\n";
        else  // the document ends at its first zero byte
          out << "(a zero byte, then " << notRead << " bytes to the end, not read)\n";
        break;
      }
      std::string text = reader.ReadString();
      if (!text.empty() && text[0] == '@') {
        out << "stream " << PrintableText(text) << " @" << offset << "\n";
        field = 0;
        inStream = true;
      } else {
        out << (inStream ? "  " : "") << "[" << field++ << "] ";
        if (const std::string* name = names.At(offset)) out << *name << " = ";
        out << "\"" << PrintableText(text) << "\"\n";
      }
    }
    return true;
  } catch (const mEPrivBase& e) {
    out << "error at offset " << offset << ": " << e.what() << " (code " << e.ErrorCode << ")\n";
  } catch (const EConvertError& e) {
    out << "error at offset " << offset << ": not a number: " << PrintableText(e.what()) << "\n";
  }
  return false;
}
