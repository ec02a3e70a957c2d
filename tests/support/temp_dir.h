#pragma once

#include <filesystem>
#include <string>

namespace tri::test {

// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);

// The project's source folder (for the shipped data files), from TRI_SOURCE_DIR.
std::filesystem::path SourceDir();

}  // namespace tri::test
