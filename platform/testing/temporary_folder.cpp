/*
 * Makes a folder under a random name, then redirects the temporary-folder setting to it; the
 * destructor undoes both, setting first.
 */
#include "temporary_folder.h"

#include <random>
#include <stdexcept>

#include "platform_support.h"

namespace {

std::filesystem::path freshFolder(const std::string& prefix) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (prefix + std::to_string(random() % 1000000000));
    // False means the folder already exists, so another name is tried; other failures throw at
    // once.
    if (std::filesystem::create_directory(folder)) return folder;
  }
  throw std::runtime_error("cannot create a private temporary folder");
}

}  // namespace

TemporaryFolder::TemporaryFolder(const std::string& prefix) : path_(freshFolder(prefix)) {
  // The old setting must be read before the next line overwrites it.
  hadSetting_ = readTemporaryFolderSetting(savedSetting_);
  setTemporaryFolderSetting(path_.string());
}

TemporaryFolder::~TemporaryFolder() {
  if (hadSetting_) {
    setTemporaryFolderSetting(savedSetting_);
  } else {
    clearTemporaryFolderSetting();
  }
  // With an error code remove_all reports failure without a filesystem exception, which must not
  // leave a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
