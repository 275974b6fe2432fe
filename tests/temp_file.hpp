// TempFile: a file of its own for one test, in $TMPDIR (or /tmp where TMPDIR
// is unset or empty), removed with the object. Its descriptor is
// close-on-exec: only a dup2 copy reaches a program the test starts. A file
// that cannot be made leaves fd() at -1; the test asserts on it.
#ifndef SHAPES_TESTS_TEMP_FILE_HPP_
#define SHAPES_TESTS_TEMP_FILE_HPP_

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

class TempFile {
 public:
  TempFile() {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = dir != nullptr && *dir != '\0' ? dir : "/tmp";
    pattern += "/shapes-test-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    path_ = name.data();
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd_ >= 0) {
      close(fd_);
      unlink(path_.c_str());
    }
  }
  [[nodiscard]] int fd() const { return fd_; }
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  int fd_ = -1;
  std::string path_;
};

#endif  // SHAPES_TESTS_TEMP_FILE_HPP_
