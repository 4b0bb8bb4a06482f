#include "runtime/text_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "runtime/cp860.h"
#include "runtime/dos_path.h"
#include "runtime/numbers.h"
#include "runtime/run_error.h"

namespace fs = std::filesystem;

namespace korvato {

namespace {

constexpr char kCtrlZ = 0x1A;

// The report code and Portuguese words for a failed open of hostPath.
std::pair<int, std::string> OpenFailure(int error, const std::string& hostPath) {
  if (error == ENOENT || error == ENOTDIR) {
    std::error_code ec;
    const fs::path parent = fs::path(hostPath).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) return {kPathNotFound, "o caminho não existe"};
    return {kFileNotFound, "o ficheiro não existe"};
  }
  if (error == ENOSPC) return {kDiskWriteError, "o disco está cheio"};
  return {kAccessDenied, "acesso negado"};
}

}  // namespace

TextReader::TextReader(std::string_view dosPath) : name_(dosPath) {
  const std::string host = ToHostPath(dosPath);
  std::error_code ec;
  if (fs::is_directory(host, ec))
    RaiseRunError(kAccessDenied, "Não foi possível abrir o ficheiro " + Cp860ToUtf8(name_) + ": é um directório.");
  std::FILE* file = std::fopen(host.c_str(), "rb");
  if (!file) {
    const auto [code, words] = OpenFailure(errno, host);
    RaiseRunError(code, "Não foi possível abrir o ficheiro " + Cp860ToUtf8(name_) + ": " + words + ".");
  }
  // One sized read: recordings run to hundreds of thousands of lines.
  char chunk[1 << 16];
  std::size_t got = 0;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    if (size > 0) data_.reserve(static_cast<std::size_t>(size));
    std::rewind(file);
  }
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) data_.append(chunk, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) RaiseRunError(kAccessDenied, "Não foi possível ler o ficheiro " + Cp860ToUtf8(name_) + ".");
  const auto ctrlZ = data_.find(kCtrlZ);
  end_ = ctrlZ == std::string::npos ? data_.size() : ctrlZ;
  open_ = true;
}

TextReader TextReader::FromText(std::string text, std::string name) {
  TextReader reader;
  reader.name_ = std::move(name);
  reader.data_ = std::move(text);
  const auto ctrlZ = reader.data_.find(kCtrlZ);
  reader.end_ = ctrlZ == std::string::npos ? reader.data_.size() : ctrlZ;
  reader.open_ = true;
  return reader;
}

void TextReader::ConsumeLineEnd() {
  if (Eof()) return;
  if (data_[pos_] == '\r') {
    ++pos_;
    if (pos_ < end_ && data_[pos_] == '\n') ++pos_;
    ++line_;
  } else if (data_[pos_] == '\n') {
    ++pos_;
    ++line_;
  }
}

std::size_t TextReader::LineEnd() const {
  std::size_t p = pos_;
  while (p < end_ && data_[p] != '\r' && data_[p] != '\n') ++p;
  return p;
}

std::string TextReader::ReadLine(std::size_t maxLength) {
  const std::size_t start = pos_;
  pos_ = LineEnd();
  std::string line = data_.substr(start, std::min(pos_ - start, maxLength));
  ConsumeLineEnd();
  return line;
}

std::string TextReader::ReadChars(std::size_t count) {
  const std::size_t start = pos_;
  while (pos_ - start < count && !Eoln()) ++pos_;
  return data_.substr(start, pos_ - start);
}

char TextReader::ReadChar() {
  if (Eoln()) return ' ';
  return data_[pos_++];
}

void TextReader::SkipLine() {
  pos_ = LineEnd();
  ConsumeLineEnd();
}

void TextReader::SkipSeparators() {
  while (!Eof()) {
    const char c = data_[pos_];
    if (IsBlank(c)) {
      ++pos_;
    } else if (c == '\r' || c == '\n') {
      ConsumeLineEnd();
    } else {
      break;
    }
  }
}

std::string TextReader::NextToken() {
  SkipSeparators();
  const std::size_t start = pos_;
  while (!Eoln() && !IsBlank(data_[pos_])) ++pos_;
  return data_.substr(start, pos_ - start);
}

[[noreturn]] void TextReader::Fail(int code, std::string_view problem) const {
  RaiseRunError(code, "Ficheiro " + Cp860ToUtf8(name_) + ", linha " + std::to_string(line_) + ": " +
                          std::string(problem) + ".");
}

namespace {
std::string Described(std::string_view what, std::string_view kind, const std::string& token) {
  std::string text = std::string(kind) + " inválido";
  if (!what.empty()) text += " em " + std::string(what);
  text += " (\"" + Cp860ToUtf8(token) + "\")";
  return text;
}
std::string Missing(std::string_view what) {
  std::string text = "o ficheiro terminou antes do fim dos dados";
  if (!what.empty()) text += " (falta " + std::string(what) + ")";
  return text;
}
}  // namespace

double TextReader::ReadReal(std::string_view what) {
  const std::string token = NextToken();
  if (token.empty()) return 0.0;
  const auto value = ParseReal(token);
  if (!value) Fail(kInvalidNumber, Described(what, "número", token));
  return *value;
}

long TextReader::ReadInteger(std::string_view what) {
  const std::string token = NextToken();
  if (token.empty()) return 0;
  const auto value = ParseInteger(token);
  if (!value) Fail(kInvalidNumber, Described(what, "número inteiro", token));
  return *value;
}

double TextReader::ReadRequiredReal(std::string_view what) {
  SkipSeparators();
  if (Eof()) Fail(kReadPastEnd, Missing(what));
  return ReadReal(what);
}

long TextReader::ReadRequiredInteger(std::string_view what) {
  SkipSeparators();
  if (Eof()) Fail(kReadPastEnd, Missing(what));
  return ReadInteger(what);
}

// ---------------------------------------------------------------------------------------

TextWriter::TextWriter(std::string_view dosPath, Mode mode) : name_(dosPath) {
  OpenHost(ToHostPath(dosPath), mode);
}

TextWriter TextWriter::OpenHostPath(const std::string& hostPath, std::string displayName, Mode mode) {
  TextWriter writer;
  writer.name_ = std::move(displayName);
  writer.OpenHost(hostPath, mode);
  return writer;
}

void TextWriter::OpenHost(const std::string& hostPath, Mode mode) {
  hostPath_ = hostPath;
  std::string target = hostPath;
  if (mode == Mode::kReplaceAtomically) {
    temporaryPath_ = hostPath + ".tmp";
    target = temporaryPath_;
  }
  file_ = std::fopen(target.c_str(), mode == Mode::kAppend ? "ab" : "wb");
  if (!file_) {
    const auto [code, words] = OpenFailure(errno, target);
    RaiseRunError(code == kFileNotFound ? kPathNotFound : code,
                  "Não foi possível criar o ficheiro " + Cp860ToUtf8(name_) + ": " + words + ".");
  }
}

TextWriter::~TextWriter() {
  if (file_) {
    std::fclose(file_);
    if (!temporaryPath_.empty()) std::remove(temporaryPath_.c_str());
  }
}

TextWriter::TextWriter(TextWriter&& other) noexcept { *this = std::move(other); }

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
  if (this != &other) {
    if (file_) std::fclose(file_);
    file_ = std::exchange(other.file_, nullptr);
    name_ = std::move(other.name_);
    hostPath_ = std::move(other.hostPath_);
    temporaryPath_ = std::move(other.temporaryPath_);
  }
  return *this;
}

[[noreturn]] void TextWriter::FailWrite() {
  const int error = errno;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temporaryPath_.empty()) std::remove(temporaryPath_.c_str());
  RaiseRunError(kDiskWriteError, "Erro de escrita no ficheiro " + Cp860ToUtf8(name_) + " (" +
                                     (error == ENOSPC ? std::string("disco cheio") : std::string("falha de escrita")) +
                                     ").");
}

void TextWriter::Write(std::string_view text) {
  if (!file_) RaiseRunError(kDiskWriteError, "Escrita num ficheiro fechado: " + Cp860ToUtf8(name_) + ".");
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) FailWrite();
}

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextWriter::Close() {
  if (!file_) return;
  if (std::fflush(file_) != 0 || std::ferror(file_)) FailWrite();
  std::FILE* file = std::exchange(file_, nullptr);
  if (std::fclose(file) != 0) {
    errno = EIO;
    FailWrite();
  }
  if (!temporaryPath_.empty()) {
    std::error_code ec;
    fs::rename(temporaryPath_, hostPath_, ec);
    if (ec) {
      std::remove(temporaryPath_.c_str());
      RaiseRunError(kDiskWriteError, "Não foi possível substituir o ficheiro " + Cp860ToUtf8(name_) + ".");
    }
    temporaryPath_.clear();
  }
}

}  // namespace korvato
